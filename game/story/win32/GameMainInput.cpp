// The story's input: window messages it listens to, and the entry points of the player's actions.
#include "engine/app/win32/Mouse.h"
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/yesno/win32/YesNoManager.h"

// Mouse moves, arrow keys and clicks are mostly stored in m_Input, to be used later by update
// methods such as UpdateChoices and UpdateMask. The right button acts at once, as does the release
// that brings hidden windows back. An open yes/no box keeps arrow keys and decide clicks from the
// story, while the held state of the left button is still tracked.
int CGameMain::IsYesNoOpen() const { return GetGameApp()->GetYesNoManager()->IsOpen(); }

void CGameMain::ShowArrowCursor() {
    GetGameApp()->SetCursorShape(IDC_ARROW);
    m_Input.cursorTime = GetTimeMs();
}

// Outside auto mode the time restarts on every call, so the five seconds before the cursor hides
// count from the start of auto mode or from the last mouse move.
void CGameMain::UpdateCursor() {
    if (IsAutoMode()) {
        if (GetTimeMs() - m_Input.cursorTime > 5000) GetGameApp()->SetCursorShape(nullptr);
    } else {
        m_Input.cursorTime = GetTimeMs();
        GetGameApp()->SetCursorShape(IDC_ARROW);
    }
}

void CGameMain::GetMousePos(int* x, int* y) const { GetGameApp()->GetMouse()->GetPos(x, y); }

int CGameMain::IsWithinTenSeconds() const { return GetTimeMs() - m_Input.lastInputTime <= 10000; }

void CGameMain::OnDecide(int pressed) {
    if (IsYesNoOpen()) return;
    // This release is used up by showing the windows: decide is not set, so the same click cannot
    // also take a choice row.
    if (pressed == 0 && m_Windows.hidden) {
        ToggleWindows();
        return;
    }
    m_Input.decide = pressed == 1 ? CLICK_PRESSED : CLICK_RELEASED;
}

void CGameMain::OnCancel(int pressed) { m_Input.cancel = pressed == 1 ? CLICK_PRESSED : CLICK_RELEASED; }

void CGameMain::OnRightClick() {
    if (IsExStory() || IsYesNoOpen()) return;
    CMenuBar* bar = GetGameApp()->GetMenuBar();
    // An open menu bar uses up the right click, and the configured action does not run.
    if (bar->IsOpen()) {
        bar->Close();
        return;
    }
    switch (m_Settings[SystemSettings::kRightClick]) {
    case 0:
        ToggleWindows();
        break;
    case 1:
        OpenSaveScreen();
        break;
    case 2:
        OpenConfig();
        break;
    default:
        break;
    }
}

LRESULT CGameMain::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const uint32_t now = GetTimeMs();
    switch (message) {
    case WM_MOUSEMOVE:
        m_Input.mouseMoved = 1;
        m_Input.lastInputTime = now;
        ShowArrowCursor();
        break;
    case WM_KEYDOWN:
        // Leaving here also skips lastInputTime, so keys pressed while the box is open do not
        // count as input.
        if (IsYesNoOpen()) break;
        switch (wParam) {
        case VK_LEFT:
            m_Input.keyDirection = KEY_DIR_LEFT;
            break;
        case VK_UP:
            m_Input.keyDirection = KEY_DIR_UP;
            break;
        case VK_RIGHT:
            m_Input.keyDirection = KEY_DIR_RIGHT;
            break;
        case VK_DOWN:
            m_Input.keyDirection = KEY_DIR_DOWN;
            break;
        default:
            break;
        }
        m_Input.lastInputTime = now;
        break;
    case WM_LBUTTONDOWN:
        m_Input.leftHeld = 1;
        if (!IsYesNoOpen()) {
            m_Input.decide = CLICK_PRESSED;
            if (IsSkipMode()) SetSkipMode(0);
            if (IsAutoMode()) SetAutoMode(0);
        }
        m_Input.lastInputTime = now;
        break;
    case WM_LBUTTONUP:
        m_Input.leftHeld = 0;
        m_Input.lastInputTime = now;
        break;
    case WM_RBUTTONUP:
        if (IsSkipMode()) SetSkipMode(0);
        if (IsAutoMode()) SetAutoMode(0);
        OnRightClick();
        m_Input.lastInputTime = now;
        // Returning here keeps the message from CGameTask::WndProc, unlike the other messages
        // handled above.
        return 1;
    default:
        break;
    }
    return CGameTask::WndProc(window, message, wParam, lParam);
}
