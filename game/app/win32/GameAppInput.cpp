// The game's input: keys, mouse buttons and the wheel become input slots, the key table turns a
// slot into an action, and the action runs when the key or button is released.

#include "game/app/win32/GameApp.h"
#include "game/input/core/ActionCode.h"
#include "game/input/core/InputSlot.h"
#include "game/input/core/KeyAssign.h"
#include "game/saves/core/SaveSlotText.h"
#include "game/story/win32/GameMain.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "screens/yesno/win32/YesNoManager.h"

// A box that is no longer open still counts while it is in the task list and not marked with
// m_bKill, so input stays blocked until it is really going away.
int CGameApp::IsYesNoUp() const {
    const CYesNoManager* box = m_pYesNoManager.get();
    return box->IsOpen() || (g_pApp && g_pApp->GetTaskList()->Exists(box) && !box->m_bKill) ? 1 : 0;
}

// Empties the thread's queue of waiting key presses and button releases. Passing the same message
// as lower and upper limit removes that one kind, so key releases and button presses stay queued.
void CGameApp::FlushInput() {
    MSG msg;
    for (UINT m : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONUP), UINT(WM_RBUTTONUP)})
        while (PeekMessageA(&msg, nullptr, m, m, PM_REMOVE)) {}
}

int CGameApp::OnInput(int slot, int pressed) {
    return DoAction(m_pKeyAssign->GetAction(slot), pressed);
}

// The kind has no effect when leaving full screen. Callers set kWindowMode themselves, since
// SetScreenMode does not touch the settings.
void CGameApp::LeaveFullScreen(SizeMode sizeMode) { SetScreenMode(0, 0, sizeMode, 0); }

// Returns 1 for a code the switch knows, even when the action does nothing outside the story, and
// 0 for input that was ignored or used up earlier. The tests run in a fixed order: yes/no box,
// held skip, presses, demo, then the actions.
int CGameApp::DoAction(int code, int pressed) {
    if (IsYesNoUp()) return 0;
    CGameMain* game = m_pGameMain.get();
    SystemSettings& settings = *game->GetSettings();
    const bool story = game->IsListed();
    // This must come before the test that drops presses, because skipping while held needs both
    // edges: the press turns it on and the release off. Otherwise the release alone flips it. The
    // switch has no case for this code, so a release ends in the default.
    if (story && code == ACTION_SKIP2) {
        if (settings[SystemSettings::kSkipWhileHeld] == 1) {
            if (pressed) {
                game->SetSkipMode(1);
                return 0;
            }
            game->SetSkipMode(0);
        } else {
            if (pressed) return 0;
            game->SetSkipMode(game->IsSkipMode() ? 0 : 1);
        }
    }
    // Presses end here. However many repeats a held key sends, its action runs once, on release.
    if (pressed || game->IsExStory()) return 0;
    game->ShowArrowCursor();
    if (game->GetReturnMode() == RETURN_DEMO) {
        // Any released action only ends the demo run.
        if (game->IsDemoRunning()) {
            game->EndDemo();
        } else {
            game->LeaveStory();
            // With the mode back at RETURN_STORY, the next release reaches the switch again.
            game->m_ReturnMode = RETURN_STORY;
        }
        return 0;
    }
    switch (code) {
    case ACTION_DECIDE:
    case ACTION_DECIDE2:
        // A click on a system button does not also advance the text.
        if (m_pSystemButtons->HitTestMouse() == -1) game->OnDecide(0);
        return 1;
    case ACTION_CANCEL:
        game->OnCancel(0);
        return 1;
    case ACTION_HIDE_WINDOWS:
        if (story) game->OnToggleWindows();
        return 1;
    case ACTION_FLOW:
        // The flow chart stays shut while the script variable g_scene_mode is 1.
        if (story && GetNumList()->GetValue("g_scene_mode") != 1) game->OpenFlowChart();
        return 1;
    case ACTION_MAP:
        if (story && game->GetReturnMode() == RETURN_STORY) game->RunSideScript("map.txt");
        return 1;
    case ACTION_AUTO:
        if (story) game->SetAutoMode(game->IsAutoMode() ? 0 : 1);
        return 1;
    case ACTION_SKIP:
        if (story) game->SetSkipMode(game->IsSkipMode() ? 0 : 1);
        return 1;
    case ACTION_SAVE:
        if (story) game->OpenSaveScreen();
        return 1;
    case ACTION_LOAD:
        if (story) game->OpenLoadScreen();
        return 1;
    case ACTION_QUICK_SAVE:
        if (story) game->RequestQuickSave();
        return 1;
    case ACTION_QUICK_LOAD:
        if (story) {
            // The newest of the rotating quick saves, the one QuickLoad takes.
            char name[32];
            CSaveSlotText::FileName(
                CSaveSlotText::NewestQuickSave(settings[SystemSettings::kQuickSaveCounter]), name,
                sizeof name);
            // Nothing is loaded here. The box asks, and the flag records what the question was
            // about. Without a readable save no box appears.
            if (game->CanReadSaveFile(name)) {
                m_pYesNoManager->Open(YESNO_QUICK_LOAD);
                game->m_Confirm.quickLoad = 1;
            }
        }
        return 1;
    // These codes are accepted but do nothing.
    case ACTION_MENU:
    case ACTION_BACKLOG_DOWN:
    case ACTION_PANIC:
        return 1;
    case ACTION_CLOSE_MENU:
        if (story) m_pSystemButtons->ToggleHide();
        return 1;
    case ACTION_CONFIG:
        if (story) game->OpenConfig();
        return 1;
    case ACTION_SLIDER_MENU:
        if (story) game->OpenMenuBar();
        return 1;
    case ACTION_BACKLOG:
    case ACTION_BACKLOG_UP:
        if (story) game->OpenBacklog();
        return 1;
    case ACTION_TITLE:
        game->AskTitleReturn();
        return 1;
    case ACTION_QUIT:
        RequestQuit();
        return 1;
    case ACTION_SURFACE_VIEWER:
        m_pViewerSurf->Toggle();
        return 1;
    case ACTION_SOUND_VIEWER:
        m_pViewerSound->Toggle();
        return 1;
    case ACTION_SCRIPT_VIEWER:
        m_pViewerScript->Toggle();
        return 1;
    case ACTION_TASK_VIEWER:
        m_pViewerTask->Toggle();
        return 1;
    case ACTION_LAST_CHOICE:
        // Works like the quick load: ask first, and only if the save can be read.
        if (story && game->CanReadSaveFile(CGameMain::kChoiceSaveFile)) {
            m_pYesNoManager->Open(YESNO_LAST_CHOICE);
            game->m_Confirm.loadChoiceSave = 1;
        }
        return 1;
    case ACTION_SCREEN_MODE:
        // A setting of 0 stands for full screen and anything else for a window, so a value of 1
        // switches to full screen and becomes 0.
        if (settings[SystemSettings::kWindowMode] != 0) {
            SetScreenMode(1, settings[SystemSettings::kFullScreenKind], SIZE_MODE_GAME, 0);
            settings[SystemSettings::kWindowMode] = 0;
        } else {
            LeaveFullScreen(SIZE_MODE_GAME);
            settings[SystemSettings::kWindowMode] = 1;
        }
        return 1;
    case ACTION_MINIMISE:
        // Full screen is left before the window is minimised, and auto and skip stop so that the
        // story does not run on unseen.
        LeaveFullScreen(settings[SystemSettings::kWindowSize]);
        settings[SystemSettings::kWindowMode] = 1;
        game->StopAuto();
        game->StopSkip();
        // Despite its name, this Windows call minimises the window and does not destroy it.
        CloseWindow(GetWindow()->GetHandle());
        return 1;
    case ACTION_REPLAY_VOICE:
        game->ReplayVoices();
        return 1;
    case ACTION_AFFECTION:
        if (story) game->OpenAffection();
        return 1;
    case ACTION_KEY_LIST:
        m_pYesNoManager->Open(YESNO_KEY_LIST);
        return 1;
    default:
        return 0;
    }
}

LRESULT CGameApp::WndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATEAPP:
        // Zero means that another application is being activated. The game drops to a window and
        // records that in the settings.
        if (wParam == 0) {
            SystemSettings& settings = *m_pGameMain->GetSettings();
            LeaveFullScreen(settings[SystemSettings::kWindowSize]);
            settings[SystemSettings::kWindowMode] = 1;
        }
        return 0;
    case WM_SETCURSOR:
        // Only the client area gets the game's cursor, so the borders keep their sizing arrows.
        if (LOWORD(lParam) == HTCLIENT && m_hCursor) SetCursor(m_hCursor);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // Windows otherwise limits a window to about the size of the desktop; this allows up to
        // 2000 by 2000.
        info->ptMaxSize.x = info->ptMaxSize.y = 2000;
        info->ptMaxTrackSize.x = info->ptMaxTrackSize.y = 2000;
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        // Key repeats arrive as further presses.
        const int32_t slot = SlotForVirtualKey(uint32_t(wParam));
        // A negative slot is a key the game does not use.
        if (slot >= 0) OnInput(slot, message == WM_KEYDOWN ? 1 : 0);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // Flushed before the action, so that input queued up to now does not run after it.
        FlushInput();
        OnInput(SLOT_LEFT, message == WM_LBUTTONDOWN ? 1 : 0);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        FlushInput();
        OnInput(SLOT_RIGHT, message == WM_RBUTTONDOWN ? 1 : 0);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        OnInput(SLOT_MIDDLE, message == WM_MBUTTONDOWN ? 1 : 0);
        return 0;
    case WM_MOUSEWHEEL: {
        // The wheel counts only when it is enabled in the settings and the story is running.
        if (m_pGameMain->GetSettings()->value[SystemSettings::kWheel] == 0 ||
            !m_pGameMain->IsListed())
            return 0;
        // Away from the user: slot 0; toward: a released Enter, swallowed during a choice.
        if (short(HIWORD(wParam)) > 0) {
            // Sent as a release, because a wheel has no press and actions run on release. The cast
            // to short above keeps the sign: one notch toward the user is -120, which would read
            // as 65416 unsigned.
            OnInput(SLOT_WHEEL_AWAY, 0);
        } else if (!m_pGameMain->IsChoiceRunning()) {
            OnInput(SLOT_ENTER, 0);
        }
        return 1;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this value itself, so they are masked off before
        // comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Closing the window takes the same path as ACTION_QUIT.
            RequestQuit();
            return 1;
        case SC_SCREENSAVE:
            return 1;
        default:
            return 0;
        }
    case WM_ERASEBKGND:
        return 1;
    default:
        return 0;
    }
}
