/*
 * Runs the configuration screen on a working copy of the settings. Open fills the copy and
 * prepares the pictures; clicks and released sliders change it, and ApplySettings writes it to the
 * game and redraws the sample line. Compose draws each frame from the copy, after matching its
 * window mode to the real display. Restoring the defaults takes two stages: OnClick opens the
 * question, and UpdateConfig acts on the answer once the box has closed.
 */
#include "screens/config/win32/Config.h"

#include <algorithm>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "game/story/win32/StageSurfaces.h"
#include "presentation/text/core/MessageText.h"
#include "presentation/transition/win32/TimedTask.h"
#include "screens/config/core/ConfigSlider.h"
#include "screens/yesno/win32/YesNoManager.h"

namespace {

using S = SystemSettings;

// The preview: the window's panel from the parts sheet and where the sample's cells go.
constexpr int kPanelSourceX = 0, kPanelSourceY = 110, kPanelWidth = 344, kPanelHeight = 53;
constexpr int kPanelX = 38, kPanelY = 442;
// The sample starts 22 pixels right of and 14 below the panel's corner; its eight cells of 22
// pixels take 176 of the panel's 344.
constexpr int kSampleX = 60, kSampleY = 456;
// The channel of the title's music, which the screen stops when it opens.
constexpr int kMusicChannel = 0;

void MousePos(int* x, int* y) { GetGameApp()->GetMouse()->GetPos(x, y); }

}  // namespace

CConfig::CConfig() {
    m_Name = "CConfig";
    CTask::SetCallback(TASK_PHASE_UPDATE, &CConfig::UpdateConfig);
}

int CConfig::Open(CTask* owner, TaskCallback callback) {
    // A refused opening leaves before anything is loaded, so the copy and pictures of a running
    // screen stay untouched.
    if (!OpenScreen(owner, callback, TASK_PRI_OVERLAY)) return 0;
    CGameApp* app = GetGameApp();
    CGameMain* game = Game();
    game->StopSystemSound(kMusicChannel);
    app->LoadImage(kBackground, &m_Background);
    app->LoadImage(kPartsSheet, &m_Parts);
    m_Copy.FillFrom(*game->GetSettings());
    m_Copy.SetTab(0);
    m_Dragged = 0;
    ReadLayout(kLayout, ConfigSettings::kRows, 0);
    CreateBlack(&m_Sample, kSampleWidth, kSampleHeight);
    // The sample needs its alpha map before DrawSample, which clears and fills it.
    m_Sample.GetAlphaMap()->Create(kSampleWidth, kSampleHeight);
    DrawSample();
    return 1;
}

void CConfig::ReleasePictures() {
    CScreenTask::ReleasePictures();
    m_Sample.Release();
}

void CConfig::ApplySettings() {
    CGameApp* app = GetGameApp();
    CGameMain* game = Game();
    // The copy goes into the settings first, so that the steps below work with the new values
    // already in place.
    m_Copy.WriteTo(game->GetSettings());
    // Only 1 means a window; any other value asks for full screen of the chosen kind.
    if (m_Copy[S::kWindowMode] == 1)
        app->SetScreenMode(0, 0, SIZE_MODE_GAME, 0);
    else
        app->SetScreenMode(1, m_Copy[S::kFullScreenKind], SIZE_MODE_GAME, 0);
    game->ApplyVolumes();
    DrawSample();
}

// The reveal restarts even when there is no sample surface to draw on.
void CConfig::DrawSample() {
    m_Reveal.Restart();
    if (!m_Sample.GetSurface()) return;
    m_Sample.FillRect(0, 0, kSampleWidth, kSampleHeight, 0, 0, 0);
    // The alpha map is cleared along with the picture, or the glyphs of the previous font would
    // remain in it.
    m_Sample.GetAlphaMap()->Fill(0);
    CMessageText* text = GetGameApp()->GetMessageText();
    text->SelectFont(m_Copy.FontFace());
    for (int i = 0; i < SampleReveal::kChars; ++i) {
        // Each character takes two bytes: for i = 3 these are bytes 6 and 7, drawn at x = 66.
        // Drawing them one by one puts each in a 22-pixel cell of its own, which DrawPreview can
        // copy separately.
        const char character[3] = {kSample[2 * i], kSample[2 * i + 1], 0};
        text->DrawOutlinedString(&m_Sample, character, kSampleGlyph * i, 0, kSampleGlyph);
    }
}

int CConfig::UpdateConfig() {
    CGameMain* game = Game();
    CYesNoManager* box = GetGameApp()->GetYesNoManager();
    UpdateTitleRequest();
    if (!m_bActive) return 0;  // back to the title: the story has closed the screen
    // The restore-defaults question borrows the story's quick-save request: the story's own
    // update, which would take it for a quick save, does not run while the screen is up.
    if (game->m_Confirm.quickSave == 1 && !box->IsOpen()) {
        // The request is cleared before the answer is looked at, so a refusal uses it up too and
        // the question is settled once.
        game->m_Confirm.quickSave = 0;
        if (box->GetAnswer() == YESNO_ANSWER_YES) {
            m_Copy.RestoreDefaults();
            ApplySettings();
        }
    }
    // While a knob is dragged the hovered row stays what it was.
    if (!m_Dragged) UpdateHover(ConfigSettings::kRows);
    return 0;
}

// The back row reacts to the mouse only when the screen was opened from the game; otherwise OnBack
// asks about the title instead of leaving.
int CConfig::IsHoverable(int row) const {
    return row != ConfigSettings::kRowBack || IsOpenedFromGame();
}

void CConfig::OnBack() {
    if (IsOpenedFromGame())
        m_State = SCREEN_LEAVE;
    else
        AskTitle();
}

void CConfig::Compose(CDirectDrawSurface* target) {
    target->BitBlt(0, 0, CGameMain::kStageWidth, CGameMain::kStageHeight, &m_Background, 0, 0, 0);
    // Rows 6 and 7 show the real display: a switch that failed is undone in the copy here.
    const int full = GetGameApp()->GetDraw()->IsFullScreen();
    if (m_Copy[S::kWindowMode] == 1 && full)
        m_Copy[S::kWindowMode] = 0;
    else if (m_Copy[S::kWindowMode] == 0 && !full)
        m_Copy[S::kWindowMode] = 1;
    DrawRows(target);
    DrawKnobs(target);
    // These five rows stand for no setting, so they are drawn here without the lit state that
    // DrawRows works out.
    for (int row : {ConfigSettings::kRowKeyList, ConfigSettings::kRowDefaults,
                    ConfigSettings::kRowQuit, ConfigSettings::kRowTitle, ConfigSettings::kRowBack})
        DrawButton(target, row, 0, 0);
    DrawPreview(target);
}

void CConfig::DrawRows(CDirectDrawSurface* target) {
    // Starts at row 6, after the plain buttons. A row drawn only when current is left out entirely
    // when it is not, so the background shows its off state.
    for (int row = ConfigSettings::kRowWindow; row <= ConfigSettings::kRows; ++row) {
        const bool current = m_Copy.IsCurrent(row);
        if (ConfigSettings::IsDrawnOnlyWhenCurrent(row) && !current) continue;
        DrawButton(target, row, current ? 1 : 0, 0);
    }
}

void CConfig::DrawKnobs(CDirectDrawSurface* target) {
    int mx = 0, my = 0;
    MousePos(&mx, &my);
    for (int n = 1; n <= ConfigSlider::kCount; ++n) {
        const ConfigSlider* s = ConfigSlider::Get(n);
        // During a drag the copy still holds the old value, so the dragged knob follows the mouse
        // while the others are placed from the copy.
        const int x = n == m_Dragged ? s->DragKnobX(mx) : s->KnobX(m_Copy[s->Field(m_Copy.Tab())]);
        target->BitBlt(x, s->y, ConfigSlider::kKnobWidth, ConfigSlider::kKnobHeight, &m_Parts,
                       ConfigSlider::kKnobSourceX, ConfigSlider::kKnobSourceY, 2);
    }
}

void CConfig::DrawPreview(CDirectDrawSurface* target) {
    // The setting counts transparency and the blit takes opacity: the default of 76 gives 179. The
    // clamp keeps a stored value outside 0 to 255 from giving an opacity out of range.
    const int opacity = 255 - std::clamp(m_Copy[S::kWindowTransparency], 0, 255);
    target->BitBltAlpha(kPanelX, kPanelY, kPanelWidth, kPanelHeight, &m_Parts, kPanelSourceX,
                        kPanelSourceY, opacity);
    for (int i = 0; i < m_Reveal.Shown(); ++i)
        target->BitBlt(kSampleX + kSampleGlyph * i, kSampleY, kSampleGlyph, kSampleGlyph, &m_Sample,
                       kSampleGlyph * i, 0, 2);
    // The step comes after the drawing, so its new count shows from the next frame on.
    m_Reveal.Step(m_Copy[S::kTextSpeed], m_Copy[S::kAutoSpeedVoiced], CTimedTask::Now());
}

void CConfig::OnClick(int row) {
    if (row && !m_Dragged) {
        PlayClickSound();
        CYesNoManager* box = GetGameApp()->GetYesNoManager();
        switch (m_Copy.Click(row)) {
        case CONFIG_ACTION_KEY_LIST:
            box->Open(YESNO_KEY_LIST);
            break;
        case CONFIG_ACTION_DEFAULTS:
            // The box is opened before the request is raised, because UpdateConfig takes a raised
            // request without an open box as an answered question.
            box->Open(YESNO_DEFAULTS);
            Game()->m_Confirm.quickSave = 1;
            break;
        case CONFIG_ACTION_BACK:
            m_State = SCREEN_LEAVE;
            break;
        case CONFIG_ACTION_TITLE:
            AskTitle();
            break;
        case CONFIG_ACTION_QUIT:
            GetGameApp()->RequestQuit();
            break;
        default:
            break;
        }
    }
    // This runs even when no row was hit, so a slider value that WndProc put into the copy is
    // applied as well.
    ApplySettings();
}

// The settings already hold the changes, since ApplySettings wrote them as they were made; here
// they only go to the file.
void CConfig::OnEnd() {
    CGameMain* game = Game();
    game->WriteSystemData(CGameMain::kSystemDataFile);
    game->ApplyVolumes();
}

LRESULT CConfig::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        // While a question is open, presses and releases are swallowed, so they can neither grab a
        // slider nor count as a click on the screen.
        if (Game()->IsYesNoOpen()) return 0;
        int mx = 0, my = 0;
        MousePos(&mx, &my);
        if (message == WM_LBUTTONDOWN) {
            m_bButtonDown = 1;
            // A press beside the sliders stores 0, for which Get returns null on release, and no
            // value is set.
            m_Dragged = ConfigSlider::At(mx, my);
            return 0;
        }
        m_bClick = 1;
        m_bButtonDown = 0;
        // The value is taken once, at release: the master volume slider starts at x = 546, so
        // letting go at 640 gives offset 94 and value 5. The drag is ended only afterwards, as its
        // number is needed here.
        if (const ConfigSlider* s = ConfigSlider::Get(m_Dragged))
            m_Copy[s->Field(m_Copy.Tab())] = s->ValueAt(mx);
        m_Dragged = 0;
        return 0;
    }
    return CScreenTask::WndProc(window, message, wParam, lParam);
}
