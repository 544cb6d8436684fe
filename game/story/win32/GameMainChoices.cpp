// The choice menu: its rows drawn as text into the choice layer, the row under the mouse or picked
// by the arrow keys, and the jump of the row taken.
#include <cstring>
#include <string>

#include "engine/app/core/StrLowerSjis.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

// Where the menu moves the cursor when the player wants it on the menu: from the main window's
// outer top-left corner.
constexpr int kCursorX = 166;
constexpr int kCursorY = 296;
// The row's text stands this far below the row's top.
constexpr int kTextTop = 8;

// Calls fn(character, bytes) for each character of the text, at most size bytes: a double-byte
// character is two bytes unless the text ends after its lead byte.
template <class Fn>
void ForCharacters(const char* text, size_t size, Fn fn) {
    const size_t length = strnlen(text, size);
    for (size_t i = 0; i < length;) {
        char character[3] = {text[i], 0, 0};
        size_t bytes = 1;
        if (IsSjisLeadByte(uint8_t(text[i])) && i + 1 < length) {
            character[1] = text[i + 1];
            bytes = 2;
        }
        fn(character, bytes);
        i += bytes;
    }
}

}  // namespace

void CGameMain::LoadChoiceParts() {
    GetGameApp()->LoadImage(m_Windows.windowType == 0 ? kChoiceParts : kChoicePartsAlt,
                            &m_Surfaces.stage[StageSurfaces::kChoiceRows]);
}

int CGameMain::GlyphRowWidth(const char* text, size_t size, int glyph) {
    int width = 0;
    ForCharacters(text, size, [&](const char*, size_t bytes) { width += bytes == 2 ? glyph : glyph / 2; });
    return width;
}

void CGameMain::DrawGlyphRow(CDirectDrawSurface* surface, const char* text, size_t size, int x,
                             int y, int glyph) {
    CMessageText* engine = GetGameApp()->GetMessageText();
    ForCharacters(text, size, [&](const char* character, size_t bytes) {
        engine->DrawOutlinedString(surface, character, x, y, glyph);
        x += bytes == 2 ? glyph : glyph / 2;
    });
}

void CGameMain::RenderChoices() {
    CDirectDrawSurface& layer = m_Surfaces.stage[StageSurfaces::kChoiceText];
    CreateBlack(&layer, kStageWidth, kStageHeight);
    if (HasPixels(layer)) {
        layer.GetAlphaMap()->Create(kStageWidth, kStageHeight);
        layer.GetAlphaMap()->Fill(0);
    }
    CMessageText* text = GetGameApp()->GetMessageText();
    MessagePage* page = &m_Windows.choicePage.page;
    for (int i = 0; i < ChoiceBlock::kRows; ++i) {
        const ChoiceSlot& row = m_Choice.row[i];
        if (!row.active) continue;
        const std::string face = text->GetFaceName();
        int32_t x, y;
        ChoiceBlock::RowPos(i, &x, &y);
        // Centred on x = 400.
        x = kStageWidth / 2 - GlyphRowWidth(row.text, sizeof row.text, kChoiceGlyph) / 2;
        DrawGlyphRow(&layer, row.text, sizeof row.text, x, y + kTextTop, kChoiceGlyph);
        text->SetFaceName(face.c_str());
        text->SetMarkStart(page, i, -1);
        text->SetMarkEnd(page, i, -1);
        char mark[sizeof row.text + 1] = {};
        std::memcpy(mark, row.text, strnlen(row.text, sizeof row.text));
        text->SetMarkText(page, i, mark);
    }
}

int CGameMain::JumpToTarget(const char* file, size_t fileSize, const char* label,
                            size_t labelSize) {
    // Copies, terminated: the fields may come from a save file, and a jump to another script
    // replaces what they point into.
    std::string f(file, strnlen(file, fileSize));
    std::string l(label, strnlen(label, labelSize));
    return f.empty() ? JumpToLabel(l.c_str()) : JumpToScript(f.c_str(), l.c_str());
}

int CGameMain::HitTestChoice() const {
    int x, y;
    GetMousePos(&x, &y);
    return m_Choice.HitTest(x, y);
}

int CGameMain::RunChoices() {
    CGameApp* app = GetGameApp();
    CMessageText* text = app->GetMessageText();
    MessageWindowState& page = m_Windows.choicePage;
    text->ClearPage(&page.page);
    RenderChoices();
    if (m_Choice.ActiveCount() == 0) return 0;
    text->Render(&page.page, &m_Surfaces.choiceGlyphs, 0, 1);
    const MessageWindowState* current = m_Windows.Get(-1);
    page.x = current->x;
    page.y = current->y;
    m_Choice.running = 1;
    m_Choice.hovered = HitTestChoice();
    // What the player did before the menu showed picks no row.
    m_Input.mouseMoved = 0;
    m_Input.keyDirection = KEY_DIR_NONE;
    if (m_Settings[SystemSettings::kMouseToBoxes] == 1) {
        RECT r;
        if (GetWindowRect(app->GetWindow()->GetHandle(), &r))
            SetCursorPos(r.left + kCursorX, r.top + kCursorY);
    }
    if (m_Settings[SystemSettings::kNoSkipAfterChoice] == 1)
        m_Flags.resumeSkipAfterChoice = 0;
    else if (IsSkipMode())
        m_Flags.resumeSkipAfterChoice = 1;
    if (m_ReturnMode == RETURN_STORY) SaveGame(kChoiceSaveFile);
    return 1;
}

void CGameMain::UpdateChoices() {
    if (m_Windows.hidden) return;
    if (m_Input.mouseMoved) {
        m_Input.mouseMoved = 0;
        m_Choice.hovered = HitTestChoice();
    }
    if (m_Input.keyDirection == KEY_DIR_UP) m_Choice.hovered = m_Choice.StepUp(m_Choice.hovered);
    if (m_Input.keyDirection == KEY_DIR_DOWN) m_Choice.hovered = m_Choice.StepDown(m_Choice.hovered);
    m_Input.keyDirection = KEY_DIR_NONE;
    if (m_Input.decide == CLICK_RELEASED && m_Choice.IsActive(m_Choice.hovered))
        TakeChoice(m_Choice.hovered);
}

int CGameMain::TakeChoice(int n) {
    const ChoiceSlot* row = m_Choice.Row(n);
    if (!row || !row->active) return 0;
    CGameApp* app = GetGameApp();
    app->GetReadFlags()->MarkChoiceSeen(row->ordinal);
    if (!JumpToTarget(row->file, sizeof row->file, row->label, sizeof row->label)) return 0;
    m_Choice.Clear();
    ClearWindow(-1);
    AppendBacklog(&m_Windows.choicePage, 0);
    app->GetMessageText()->ClearPage(&m_Windows.choicePage.page);
    if (m_Flags.resumeSkipAfterChoice) {
        SetSkipMode(1);
        m_Flags.resumeSkipAfterChoice = 0;
    }
    return 1;
}

int CGameMain::DrawChoices(CDirectDrawSurface* target) {
    if (m_Windows.hidden) return 1;
    if (!m_Choice.running) return 0;
    CDirectDrawSurface& sheet = m_Surfaces.stage[StageSurfaces::kChoiceRows];
    if (HasPixels(sheet)) {
        for (int n = 0; n < ChoiceBlock::kRows; ++n) {
            if (!m_Choice.row[n].active) continue;
            int32_t x, y;
            ChoiceBlock::RowPos(n, &x, &y);
            target->BitBlt(x, y, ChoiceBlock::kRowWidth, ChoiceBlock::kRowHeight, &sheet, 0,
                           n == m_Choice.hovered ? ChoiceBlock::kRowHeight : 0, 2);
        }
    }
    CDirectDrawSurface& layer = m_Surfaces.stage[StageSurfaces::kChoiceText];
    if (HasPixels(layer)) target->BitBlt(0, 0, kStageWidth, kStageHeight, &layer, 0, 0, 2);
    return 1;
}
