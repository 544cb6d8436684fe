/*
 * Runs a modal question as a task. Open either takes yes at once from the settings or builds the
 * layout, loads the pictures and starts the task. Draw then carries the box through fade-in,
 * listening and fade-out by the fade level and the closing flag, acting on the selection and
 * decision flags that WndProc records. Decide starts the fade-out, and Close ends the task once
 * the level falls below zero, leaving the selection as the answer.
 */
#include "screens/yesno/win32/YesNoManager.h"

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

namespace {

constexpr int kDialogChannel = 4;
constexpr int kHoverChannel = 2;
constexpr int kClickChannel = 3;
constexpr int kYesChannel = 4;
constexpr int kFullLevel = 255;

CGameMain* Game() { return GetGameApp()->GetGameMain(); }

}  // namespace

CYesNoManager::CYesNoManager() {
    SetName("CYesNoManager");
    CTask::SetCallback(TASK_PHASE_DRAW, &CYesNoManager::Draw);
}

CYesNoManager::~CYesNoManager() { CTask::SetCallback(TASK_PHASE_DRAW, &CTask::EmptyFunction); }

int CYesNoManager::IsListed() const {
    // A task marked to end counts as gone even while the list still holds it, so a new question
    // can open.
    return g_pApp && g_pApp->GetTaskList()->Exists(this) && !m_bKill;
}

int CYesNoManager::Open(int type) {
    const int32_t* settings = Game()->GetSettings()->value;
    if (YesNoAutoAnswer::Silent(type, settings)) {
        // A box that is up keeps its own selection: only a free box takes the quick answer.
        if (!IsListed()) m_Selection = YESNO_ANSWER_YES;
        return IsListed() ? 0 : 1;
    }
    Game()->PlaySystemSound(kDialogChannel, "dialog.ogg", 0);
    // A second question while a box is up is refused whole: the box on screen keeps its type, so
    // its sounds and its hit test stay those of the question the player sees.
    if (IsListed()) return 0;
    m_Type = type;
    if (YesNoAutoAnswer::AfterSound(type, settings)) {
        m_Selection = YESNO_ANSWER_YES;
        return 1;
    }
    // The first Hover compares with this, so it sounds only when the pointer is on an answer other
    // than the one left over.
    m_PrevSelection = m_Selection;
    m_Layout = YesNoLayout::For(type);
    if (type >= 0 && type <= 13 && settings[SystemSettings::kMouseToBoxes] == 1) {
        RECT r;
        if (GetWindowRect(g_pApp->GetWindow()->GetHandle(), &r)) SetCursorPos(r.left + 400, r.top + 400);
    }
    // Until Draw clears this at the full level, a left button release is not a decision; the
    // release of the click that opened the box may still arrive.
    m_bOpening = 1;
    Start(TASK_PRI_DIALOG);
    LoadPictures();
    m_bOpen = 1;
    m_bClosing = 0;
    m_bDecide = 0;
    // Forces one Hover in the first full frame, so a button under a resting pointer is selected
    // without a move.
    m_bMouseMoved = 1;
    m_FadeLevel = 0;
    return 1;
}

void CYesNoManager::LoadPictures() {
    CGameApp* app = GetGameApp();
    if (m_Type == YESNO_KEY_LIST) {
        app->LoadImage("config_s_cut.bmp", &m_Panel);
        return;
    }
    app->LoadImage("dia_parts1.bmp", &m_Panel);
    app->LoadImage("dia_parts2.bmp", &m_Buttons);
    app->LoadImage("dia_parts3.bmp", &m_Strips);
    const YesNoPart& s = m_Layout.strip;
    // The question is drawn into the panel once, so the fade blends one picture.
    if (s.enabled) m_Panel.BitBlt(s.x, s.y, s.width, s.height, &m_Strips, s.sx, s.sy, 2);
}

void CYesNoManager::Close() {
    End();
    m_Panel.Release();
    m_Buttons.Release();
    m_Strips.Release();
    m_bOpen = 0;
}

void CYesNoManager::DrawPanel(CDirectDrawSurface* back) {
    const YesNoPart& p = m_Layout.panel;
    back->BitBlt(p.x, p.y, p.width, p.height, &m_Panel, p.sx, p.sy, 2);
}

void CYesNoManager::Hover() {
    int x = 0, y = 0;
    g_Mouse.GetPos(&x, &y);
    CGameApp* app = GetGameApp();
    const YesNoLayout& l = m_Layout;
    auto inside = [&](const YesNoPart& part) {
        return app->IsPointInRect(x, y, l.panel.x + part.x, l.panel.y + part.y, part.width,
                                  part.height);
    };
    // The pointer alone decides here, so a selection made with the arrow keys lasts until the next
    // mouse move.
    m_Selection = YESNO_ANSWER_NONE;
    if (l.yes.enabled && inside(l.yes)) m_Selection = YESNO_ANSWER_YES;
    // The key list's no part is disabled, so it is not drawn lit, but it covers 800x600 and makes
    // a click anywhere on the picture answer no.
    if ((l.no.enabled || m_Type == YESNO_KEY_LIST) && inside(l.no)) m_Selection = YESNO_ANSWER_NO;
    if (m_Selection != m_PrevSelection) {
        m_PrevSelection = m_Selection;
        if (m_Selection != YESNO_ANSWER_NONE) Game()->PlaySystemSound(kHoverChannel, "mouse.ogg", 0);
    }
    m_bMouseMoved = 0;
}

// Quit answered yes plays nothing. The selection is left alone, since callers read it as the
// answer after the box has closed.
void CYesNoManager::Decide() {
    if (m_Selection == YESNO_ANSWER_NO) {
        Game()->PlaySystemSound(kClickChannel, "cancel.ogg", 0);
    } else if (m_Type != YESNO_QUIT) {
        Game()->PlaySystemSound(kYesChannel, "ok.ogg", 0);
    }
    m_bClosing = 1;
}

int CYesNoManager::Draw() {
    CDirectDrawSurface* back = g_pApp->GetDraw()->GetBackBuffer();
    // The darkening follows the fade, from 0 up to 63 at the full level of 255.
    back->Tone(m_FadeLevel / 4, 0, 0, 0);
    back->AddDirtyRect(0, 0, back->GetWidth(), back->GetHeight());
    const YesNoLayout& l = m_Layout;
    if (m_FadeLevel < kFullLevel || m_bClosing) {
        const YesNoPart& p = l.panel;
        back->BitBltAlpha(p.x, p.y, p.width, p.height, &m_Panel, p.sx, p.sy, m_FadeLevel);
        if (!m_bClosing) {
            // Fading in draws levels 0, 50, 100, 150, 200 and 250; the next step, 300, is cut to
            // 255 and the seventh frame listens.
            m_FadeLevel += kFadeStep;
            if (m_FadeLevel > kFullLevel) m_FadeLevel = kFullLevel;
            m_bDecide = 0;
        } else {
            // Fading out draws 255, 205, 155, 105, 55 and 5; the step to -45 closes the box.
            m_FadeLevel -= kFadeStep;
            if (m_FadeLevel < 0) {
                m_FadeLevel = 0;
                Close();
            }
        }
    } else {
        m_bOpening = 0;
        DrawPanel(back);
        // Hover comes before Decide, so a click that follows a move in the same frame is judged at
        // the new position.
        if (m_bMouseMoved) Hover();
        if (m_bDecide && m_Selection != YESNO_ANSWER_NONE) Decide();
        const YesNoPart* lit = m_Selection == YESNO_ANSWER_YES  ? &l.yes
                               : m_Selection == YESNO_ANSWER_NO ? &l.no
                                                                : nullptr;
        if (lit && lit->enabled)
            back->BitBlt(l.panel.x + lit->x, l.panel.y + lit->y, lit->width, lit->height,
                         &m_Buttons, lit->litX, lit->litY, 2);
    }
    // A decision lasts one frame: a click beside the buttons or during a fade is not kept for
    // later.
    m_bDecide = 0;
    return 0;
}

LRESULT CYesNoManager::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_LEFT) m_Selection = YESNO_ANSWER_YES;
        if (wParam == VK_RIGHT) m_Selection = YESNO_ANSWER_NO;
        return 1;
    case WM_KEYUP:
        if (wParam == VK_RETURN) {
            m_bDecide = 1;
        } else if (wParam == VK_ESCAPE || (wParam == VK_F1 && m_Type == YESNO_KEY_LIST)) {
            m_Selection = YESNO_ANSWER_NO;
            m_bDecide = 1;
        }
        return 1;
    case WM_MOUSEMOVE:
        m_bMouseMoved = 1;
        break;
    case WM_LBUTTONDOWN:
        return 1;
    case WM_LBUTTONUP:
        if (!m_bOpening) m_bDecide = 1;
        return 1;
    default:
        break;
    }
    return CGameTask::WndProc(window, message, wParam, lParam);
}
