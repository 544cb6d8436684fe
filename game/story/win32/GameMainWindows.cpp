// The message windows: their settings as the message text engine takes them, ending a page, the
// speaker's name plate, hiding, and the drawing of each window with its text reveal.
#include <algorithm>
#include <cstring>

#include "engine/app/core/StrLowerSjis.h"
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

// The name plate: 22-pixel glyphs from (0, 5) of its surface, drawn at one of two places of the
// stage by the window type, as a 296 x 42 piece at most.
constexpr int kPlateGlyph = 22;
constexpr int kPlateTop = 5;
constexpr int kPlateWidth = 296;
constexpr int kPlateHeight = 42;
constexpr int kIconSide = 40;
constexpr int kIconFrames = 5;
constexpr int kIconTicks = 4;
// The click-wait icon's distance from the bottom corner of its window's frame, and its place when
// the window has no frame.
constexpr int kIconRight = 16;
constexpr int kIconBottom = 8;
constexpr int kIconX = 744;
constexpr int kIconY = 552;

// The frame's opacity from the window transparency (settings int 30, 0..255): in the fading form
// 255 - t * 255 / 100, which the larger values would take below zero.
int FrameOpacity(int32_t transparency, bool fading) {
    const int t = std::clamp<int32_t>(transparency, 0, 255);
    return std::max(0, fading ? 255 - t * 255 / 100 : 255 - t);
}

}  // namespace

WindowSurfaces CGameMain::GetWindowSurfaces(int n) {
    if (n == -1) n = m_Windows.current;
    if (n < 0 || n >= StoryWindows::kCount) return {nullptr, nullptr};
    return {&m_Surfaces.windowFrame[n], &m_Surfaces.windowGlyphs[n]};
}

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
    // The area is the window's own: a window drawn while another is current must place its
    // glyphs where they were rendered. Records that are no window (the choice page) take the
    // current window's.
    int n = -1;
    for (int i = 0; i < StoryWindows::kCount; ++i)
        if (w == &m_Windows.window[i]) n = i;
    ApplyWindowArea(n);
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

void CGameMain::ClearWindow(int n) {
    MessageWindowState* w = m_Windows.Get(n);
    if (!w) return;
    if (w->page.cellCount > 0) AppendBacklog(w, 0);
    GetGameApp()->GetMessageText()->ClearPage(&w->page);
    RenderNamePlate("");
}

void CGameMain::RenderNamePlate(const char* name, size_t size) {
    ApplyWindowFont(m_Windows.Get(-1));
    CDirectDrawSurface& plate = m_Surfaces.stage[StageSurfaces::kNamePlate];
    if (!HasPixels(plate)) return;
    plate.FillRect(0, 0, plate.GetWidth(), plate.GetHeight(), 0, 0, 0);
    plate.GetAlphaMap()->FillRect(0, 0, plate.GetWidth(), plate.GetHeight(), 0);
    if (!name) return;
    // A double-byte character takes a 22-pixel place, a single-byte one half of it.
    if (strnlen(name, size) < 2) return;
    DrawGlyphRow(&plate, name, size, 0, kPlateTop, kPlateGlyph);
}

void CGameMain::SetWindowsHidden(int flag) {
    for (MessageWindowState& w : m_Windows.window)
        if (!w.frameOff) w.fadeLevel = 255;
    m_Windows.hidden = flag;
}

void CGameMain::ToggleWindows() {
    const int hide = m_Windows.hidden ? 0 : 1;
    SetWindowsHidden(hide);
    UpdateSystemButtonGroup(hide);
}

void CGameMain::OnToggleWindows() {
    StopSkip();
    StopAuto();
    ToggleWindows();
}

void CGameMain::UpdateSystemButtonGroup(int hide) {
    CSystemButtonManager* buttons = GetGameApp()->GetSystemButtons();
    if (hide != 0)
        buttons->SetGroupVisible(0, 0);
    else if (m_Flags.systemIcon)
        buttons->SetGroupVisible(0, 1);
}

void CGameMain::ResetMessageFont(int vertical) {
    CMessageText* text = GetGameApp()->GetMessageText();
    text->SetVertical(vertical);
    text->SelectFont(kMessageFace);
    text->SetAlign(0);
}

int CGameMain::DrawWindows(CDirectDrawSurface* target) {
    int result = 0;
    for (int n = StoryWindows::kCount - 1; n >= 0; --n) result = DrawWindow(target, n);
    if (!target) return result;
    DrawChoices(target);
    DrawZapPanel(target);
    return result;
}

int CGameMain::DrawWindow(CDirectDrawSurface* target, int n) {
    if (n == -1) n = m_Windows.current;
    MessageWindowState* w = m_Windows.Get(n);
    if (!w || !target) return 0;
    CMessageText* text = GetGameApp()->GetMessageText();
    CDirectDrawSurface* frame = &m_Surfaces.windowFrame[n];
    const bool hasFrame = HasPixels(*frame);
    const bool hidden = m_Windows.hidden != 0;
    const int x = w->x, y = w->y;
    const int32_t transparency = m_Settings[SystemSettings::kWindowTransparency];

    if (w->fadeLevel > 0) {
        w->fadeLevel = std::max(0, w->fadeLevel - 255);
        if (hasFrame)
            target->BitBltAlpha(x, y, frame->GetWidth(), frame->GetHeight(), frame, 0, 0,
                                FrameOpacity(transparency, true));
    } else if (!w->frameOff && !hidden && hasFrame) {
        target->BitBltAlpha(x, y, frame->GetWidth(), frame->GetHeight(), frame, 0, 0,
                            FrameOpacity(transparency, false));
    }

    MessagePage& page = w->page;
    const int32_t cells = std::clamp<int32_t>(page.cellCount, 0, MessagePage::kMaxCells);
    if (cells > 0) {
        ApplyWindowFont(w);
        text->DrawFade(&page, target, x, y, &m_Surfaces.windowGlyphs[n], hidden ? w->fadeLevel : 255);
        page.revealCount = std::clamp<int32_t>(page.revealCount, 0, cells);
        if (page.revealCount <= cells - 1) {
            const int speed = std::clamp<int32_t>(m_Settings[SystemSettings::kTextSpeed], 0, 10);
            bool next = false;
            if (speed == 10) {
                text->ShowAll(&page);
            } else if (speed == 9) {
                next = true;
            } else if (++m_Windows.revealCounter > 8 - speed) {
                m_Windows.revealCounter = 0;
                next = true;
            }
            if (next) text->SetFadeStep(&page, page.revealCount++, 1);
            if (page.revealCount >= cells) m_Settings[SystemSettings::kAutoTime] = int32_t(GetTimeMs());
        }
    }

    if (n == 0) {
        CDirectDrawSurface& plate = m_Surfaces.stage[StageSurfaces::kNamePlate];
        if (page.speaker[0] && HasPixels(plate)) {
            const int px = m_Windows.windowType == 1 ? 40 : 140;
            const int py = m_Windows.windowType == 1 ? 516 : 462;
            const int pw = std::min(kPlateWidth, plate.GetWidth());
            const int ph = std::min(kPlateHeight, plate.GetHeight());
            if (w->fadeLevel > 0 && hasFrame)
                target->BitBltAlpha(px, py, pw, ph, &plate, 0, 0,
                                    w->frameOff || hidden ? w->fadeLevel : 255 - w->fadeLevel);
            else if (hasFrame && !w->frameOff && !hidden)
                target->BitBlt(px, py, pw, ph, &plate, 0, 0, 2);
        }
    }

    // The click-wait icon belongs to the window the story waits on: at the bottom right of its
    // frame, or the bottom left for vertical writing, where the page ends.
    CDirectDrawSurface& icon = m_Surfaces.stage[StageSurfaces::kClickWaitIcon];
    if (n == m_Windows.current && m_Flags.clickWait && text->IsAllShown(page) && !IsSkipMode() &&
        !hidden && HasPixels(icon)) {
        if (++m_Windows.iconTick >= kIconTicks) {
            m_Windows.iconTick = 0;
            m_Windows.iconFrame = (m_Windows.iconFrame + 1) % kIconFrames;
        }
        int ix = kIconX, iy = kIconY;
        if (hasFrame) {
            ix = page.vertical == 1 ? x + kIconRight : x + frame->GetWidth() - kIconSide - kIconRight;
            iy = y + frame->GetHeight() - kIconSide - kIconBottom;
        }
        const int sx = std::clamp<int32_t>(m_Windows.iconFrame, 0, kIconFrames - 1) * kIconSide;
        if (w->fadeLevel > 0)
            target->BitBltAlpha(ix, iy, kIconSide, kIconSide, &icon, sx, 0, w->fadeLevel);
        else
            target->BitBlt(ix, iy, kIconSide, kIconSide, &icon, sx, 0, 2);
    }

    // The face is drawn with every window, so a partly transparent face builds up as before.
    CDirectDrawSurface& face = m_Surfaces.stage[StageSurfaces::kFace];
    if (!hidden && m_Windows.faceName[0] && m_Settings[SystemSettings::kShowFace] == 1 &&
        HasPixels(face)) {
        const int fy = kStageHeight - face.GetHeight();
        if (w->fadeLevel > 0)
            target->BitBltAlpha(0, fy, face.GetWidth(), face.GetHeight(), &face, 0, 0, w->fadeLevel);
        else
            target->BitBlt(0, fy, face.GetWidth(), face.GetHeight(), &face, 0, 0, 2);
    }
    return 1;
}

void CGameMain::RefreshButtonTexts() {
    char date[CSystemButtonManager::kTextSize] = {};
    Vars()->GetString("DATE", date, sizeof date);
    GetGameApp()->GetSystemButtons()->SetTexts(m_Script.sceneTitle, date);
}
