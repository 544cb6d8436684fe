// The message windows' settings as the message text engine takes them.
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

void CGameMain::ResetWindowFields(MessageWindowState* w) {
    std::memset(w->frame, 0, sizeof w->frame);
    w->frameOff = 1;
    const uint8_t* color = m_Settings.Color(SystemSettings::kTextColor);
    std::memcpy(w->color, color, 3);
    std::memcpy(w->defaultColor, color, 3);
    w->fontSize = w->fontSize2 = w->defaultFontSize = w->defaultFontSize2 = 20;
    w->vertical = 0;
    w->alignment = 0;
}

void CGameMain::ResetAllWindowFields() {
    for (MessageWindowState& w : m_Windows.window) ResetWindowFields(&w);
}

void CGameMain::ApplyWindowFont(const MessageWindowState* w) {
    if (!w) return;
    CMessageText* text = GetGameApp()->GetMessageText();
    text->SetColor(w->color[0], w->color[1], w->color[2]);
    text->SetFontSize(w->fontSize);
    text->SetVertical(w->vertical);
    text->SelectFont(m_Settings.FontFace());
    text->SetOrigin(w->originX, w->originY);
    ApplyWindowArea(-1);
}

void CGameMain::ApplyWindowArea(int n) {
    if (n == -1) n = m_Windows.current;
    MessageWindowState* w = m_Windows.Get(n);
    if (!w) return;
    CDirectDrawSurface& frame = m_Surfaces.windowFrame[n];
    const int width = HasPixels(frame) ? frame.GetWidth() : 0;
    const int height = HasPixels(frame) ? frame.GetHeight() : 0;
    GetGameApp()->GetMessageText()->SetAlignArea(w->alignment, width - 2 * w->originX,
                                                 height - w->originY);
}

void CGameMain::RefreshButtonTexts() {
    // The system buttons show the scene title and the string variable "DATE" once they exist.
}
