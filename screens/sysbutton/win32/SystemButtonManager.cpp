/*
 * Draws the system buttons onto a target surface and turns a click on one into a game action.
 * WndProc only notes the press or release in m_PressState; Update matches the release with the
 * press and runs the button's command; DrawTask drags, draws and then moves the state on, from
 * pressed to held and from released to idle. Update must therefore see a press or release before
 * DrawTask does. Parse fills m_Defs, m_Pictures and m_DrawnState together and ReleaseDefs clears
 * them together, since the button and picture numbers index all three.
 */
#include "screens/sysbutton/win32/SystemButtonManager.h"

#include <cstring>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/input/core/KeyAssign.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/GameMain.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/yesno/win32/YesNoManager.h"

namespace {

bool Is(const char* command, const char* word) { return std::strcmp(command, word) == 0; }

// The buttons that show only while the mouse is on the first six (or, with the option set, until
// the hide action).
bool IsScreenButton(const char* c) {
    return Is(c, "クイックセーブ") || Is(c, "クイックロード") || Is(c, "セーブ") || Is(c, "ロード") ||
           Is(c, "コンフィグ") || Is(c, "履歴スクロール");
}

CMenuBar* MenuBar() { return GetGameApp()->GetMenuBar(); }

}  // namespace

CSystemButtonManager::CSystemButtonManager() {
    SetName("CSystemButtonManager::【システムボタン】");
    SetCallback(TASK_PHASE_UPDATE, &CSystemButtonManager::Update);
    SetCallback(TASK_PHASE_DRAW, &CSystemButtonManager::DrawTask);
}

CSystemButtonManager::~CSystemButtonManager() = default;

void CSystemButtonManager::ReleaseDefs() {
    m_Defs.Clear();
    m_Pictures.clear();
    m_DrawnState.clear();
}

int CSystemButtonManager::Parse(const char* text, uint32_t length) {
    // The old definitions go first, so after a failed parse there are no buttons rather than the
    // former ones.
    ReleaseDefs();
    m_Pending[0] = '\0';
    m_Pressed = m_LastHover = -1;
    if (!m_Defs.Parse(text, length)) return 0;
    for (const std::string& name : m_Defs.Pictures()) {
        // A nameless picture still gets an empty surface, which keeps the list in step with the
        // picture numbers in the button states.
        m_Pictures.push_back(std::make_unique<CDirectDrawSurface>());
        if (!name.empty()) GetGameApp()->LoadImage(name.c_str(), m_Pictures.back().get());
    }
    m_DrawnState.assign(size_t(m_Defs.ButtonCount()), -1);
    return 1;
}

void CSystemButtonManager::Start(CDirectDrawSurface* target) {
    // Only the pointer is kept, so the surface must outlive the drawing.
    m_pTarget = target;
    CGameTask::Start(TASK_PRI_SYSTEM);
}

// The definitions go with the task, so a new Parse is needed before Start shows any buttons again.
void CSystemButtonManager::Stop() {
    End();
    ReleaseDefs();
}

int CSystemButtonManager::HitTest(int x, int y) const {
    if (MenuBar()->IsOpen()) return -1;
    return m_Defs.HitTest(x, y);
}

int CSystemButtonManager::HitTestMouse() const {
    if (GetGameApp()->IsYesNoUp()) return -1;
    int x = 0, y = 0;
    g_Mouse.GetPos(&x, &y);
    return HitTest(x, y);
}

void CSystemButtonManager::SetTexts(const char* first, const char* second) {
    CopySjisCut(m_Texts[0], kTextSize, first ? first : "", kTextSize - 1);
    CopySjisCut(m_Texts[1], kTextSize, second ? second : "", kTextSize - 1);
}

int CSystemButtonManager::GetDrawnState(int button) const {
    return button >= 0 && button < int(m_DrawnState.size()) ? m_DrawnState[size_t(button)] : -1;
}

LRESULT CSystemButtonManager::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!MenuBar()->IsOpen()) {
        switch (message) {
        case WM_LBUTTONDOWN:
            // A press beside the buttons stores -1 and is passed on to the base class; a press on
            // a button is answered here with 1.
            m_Pressed = HitTestMouse();
            m_PressState = kPressed;
            if (m_Pressed >= 0) return 1;
            break;
        case WM_LBUTTONUP:
            m_PressState = kReleased;
            // Goes by where the press was, not where the mouse is now, so a press that began on a
            // button keeps its release too.
            if (m_Pressed >= 0) return 1;
            break;
        // Unlike the mouse, Enter stores no button index here and the key message still goes on to
        // the base class; Update finds the button.
        case WM_KEYDOWN:
            // Enter clicks the button under the mouse.
            if (wParam == VK_RETURN) m_PressState = kPressed;
            break;
        case WM_KEYUP:
            if (wParam == VK_RETURN) m_PressState = kReleased;
            break;
        default:
            break;
        }
    }
    return CGameTask::WndProc(window, message, wParam, lParam);
}

int CSystemButtonManager::Update() {
    CGameApp* app = GetGameApp();
    if (m_PressState == kPressed) {
        // Enter has set no index yet, so the button is looked up here. The drag is also measured
        // from this point.
        m_Pressed = HitTestMouse();
        g_Mouse.GetPos(&m_DragX, &m_DragY);
    } else if (m_PressState == kReleased) {
        // A mouse click that goes down and up between two frames still counts, because WndProc has
        // already stored the pressed button.
        const int b = HitTestMouse();
        // A release over no button matches no press: the pressed index is -1 then too.
        if (b >= 0 && b == m_Pressed && !app->IsYesNoUp())
            CopySjisCut(m_Pending, sizeof m_Pending, m_Defs.Button(b)->command, sizeof m_Pending - 1);
        m_Pressed = -1;
    }
    if (m_Pending[0]) {
        // The command is copied out and cleared before it runs, so nothing the action does can
        // change it or cause it to run twice.
        char word[sizeof m_Pending];
        std::memcpy(word, m_Pending, sizeof word);
        m_Pending[0] = '\0';
        app->DoAction(app->GetKeyAssign()->GetActionCode(word), 0);
    }
    return 0;
}

int CSystemButtonManager::DrawTask() {
    if (m_PressState == kHeld) {
        SystemButtonDef* d = m_Defs.Button(m_Pressed);
        if (d && d->draggable) {
            int x = 0, y = 0;
            g_Mouse.GetPos(&x, &y);
            // The overlay keeps its place.
            for (int s = SYSBTN_NORMAL; s <= SYSBTN_DISABLED; ++s) {
                // Moves by the mouse's step since the last frame: from 100 to 106 adds 6. The new
                // mouse position then becomes the start of the next step.
                d->state[s].x += x - m_DragX;
                d->state[s].y += y - m_DragY;
            }
            m_DragX = x;
            m_DragY = y;
        }
    }
    Draw(m_pTarget);
    if (m_PressState == kReleased) m_PressState = kIdle;
    // Once held, Update no longer looks the button up or restarts the drag, so a dragged button
    // stays the same one even if the mouse outruns it.
    if (m_PressState == kPressed) m_PressState = kHeld;
    return 0;
}

// Later rules override earlier ones: first the clickable flag and the mouse, then the button's
// command, then the open menu bar, and last the idle screen, which wins over all of them.
int CSystemButtonManager::ChooseState(int b, int hover) {
    CGameApp* app = GetGameApp();
    CGameMain* game = app->GetGameMain();
    const SystemButtonDef& d = *m_Defs.Button(b);
    int state = SYSBTN_DISABLED;
    if (d.clickable) {
        state = SYSBTN_NORMAL;
        if (b == hover) {
            state = SYSBTN_HOVER;
            // m_LastHover limits the sound to once per button entered, though this runs on every
            // draw.
            if (b != m_LastHover && !m_Hide) {
                m_LastHover = hover;
                game->PlaySystemSound(2, "mouse.ogg", 0);
            }
            if (b == m_Pressed && (m_PressState == kPressed || m_PressState == kHeld))
                state = SYSBTN_PRESSED;
        }
    }
    const bool choosing = game->IsChoiceRunning() || game->IsMaskSelectionRunning();
    if (Is(d.command, "オート")) {
        if (m_AutoLamp == 1) state = SYSBTN_PRESSED;
        // Comes after the lamp test, so during a choice the button is disabled even with auto mode
        // lit.
        if (choosing) state = SYSBTN_DISABLED;
    } else if (Is(d.command, "スキップ")) {
        if (m_SkipLamp == 1) state = SYSBTN_PRESSED;
        // Skipping needs text already read or the skip-all setting; without either the lamp does
        // not count.
        if (!app->GetReadFlags()->IsCurrentRead() && !game->IsSkipAllEnabled())
            state = SYSBTN_DISABLED;
        if (choosing) state = SYSBTN_DISABLED;
    } else if (Is(d.command, "バックログ")) {
        if (game->GetBacklog()->count <= 0) state = SYSBTN_DISABLED;
    } else if (Is(d.command, "直前選択肢へ")) {
        char path[MAX_PATH];
        game->GetSaveFilePath(CGameMain::kChoiceSaveFile, path, sizeof path);
        // The file is looked up on each draw, so the button comes alive as soon as the save
        // exists.
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) state = SYSBTN_DISABLED;
    }
    if (MenuBar()->IsOpen()) state = SYSBTN_DISABLED;
    // An idle screen shows every button in its normal look.
    if (!game->IsWithinTenSeconds()) state = SYSBTN_NORMAL;
    return state;
}

int CSystemButtonManager::IsHiddenByOption(int b, int hover) const {
    if (!IsScreenButton(m_Defs.Button(b)->command)) return 0;
    const int option = GetGameApp()->GetGameMain()->GetSettings()->value[SystemSettings::kButtonOption];
    // With the option at 0, these buttons show only while the hover is 1 to 6; a hover of -1, 0 or
    // 7 hides them. With any other value the hover plays no part and only m_Hide counts.
    return option != 0 ? m_Hide == 1 : !(hover >= 1 && hover <= 6);
}

void CSystemButtonManager::Draw(CDirectDrawSurface* surface) {
    if (!surface) return;
    int mx = 0, my = 0;
    g_Mouse.GetPos(&mx, &my);
    const int hover = GetGameApp()->IsYesNoUp() ? -1 : HitTest(mx, my);
    for (int b = 0; b < m_Defs.ButtonCount(); ++b) {
        // Set first, so that every way of skipping a button below leaves it marked as not drawn.
        m_DrawnState[size_t(b)] = -1;
        if (m_Defs.IsExcluded(b) || !m_Defs.IsVisible(b)) continue;
        // Chosen before the hidden test, so a button that is not drawn still takes part in the
        // hover sound.
        const int state = ChooseState(b, hover);
        if (IsHiddenByOption(b, hover) || b == kOverlayOnlyButton) continue;
        const SystemButtonState& s = m_Defs.Button(b)->state[state];
        // Parse takes picture numbers from the table unchecked, so the range is tested here.
        if (s.picture < 0 || s.picture >= int(m_Pictures.size())) continue;
        int x, y;
        // The place is that of the normal state whatever the look, so a button does not jump when
        // hovered and its picture stays over the area that is hit.
        m_Defs.GetPosition(b, SYSBTN_NORMAL, &x, &y);
        surface->BitBlt(x, y, s.width, s.height, m_Pictures[size_t(s.picture)].get(), s.sourceX,
                        s.sourceY, 2);
        m_DrawnState[size_t(b)] = state;
    }
    // Leaving the buttons forgets the last one, so coming back to it sounds again.
    if (hover == -1) m_LastHover = -1;
    // Drawn after the loop so that the overlay lies above every button. For kOverlayOnlyButton it
    // is the only picture drawn.
    if (!MenuBar()->IsOpen() && hover >= 0) {
        const SystemButtonState& s = m_Defs.Button(hover)->state[SYSBTN_OVERLAY];
        if (s.picture >= 0 && s.picture < int(m_Pictures.size())) {
            int x, y;
            m_Defs.GetPosition(hover, SYSBTN_OVERLAY, &x, &y);
            surface->BitBlt(x, y, s.width, s.height, m_Pictures[size_t(s.picture)].get(),
                            s.sourceX, s.sourceY, 2);
        }
    }
    // Last, so the menu bar covers the buttons and their overlay.
    MenuBar()->Draw(surface);
}
