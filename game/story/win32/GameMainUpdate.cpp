// The story's frame update: the player's requests first, then whatever holds the script, then the
// script step.
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "screens/menubar/win32/MenuBar.h"
#include "game/story/win32/GameMain.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "presentation/text/core/MessageText.h"

void CGameMain::RunMenuBarItem(int item) {
    PlaySystemSound(3, "ok.ogg", 0);
    switch (item) {
    case MENUBAR_SAVE:
        OpenSaveScreen();
        break;
    case MENUBAR_LOAD:
        OpenLoadScreen();
        break;
    case MENUBAR_CONFIG:
        OpenConfig();
        break;
    case MENUBAR_TITLE:
        AskTitleReturn();
        break;
    case MENUBAR_CLOSE:
        GetGameApp()->GetMenuBar()->Close();
        break;
    case MENUBAR_QUIT:
        GetGameApp()->RequestQuit();
        break;
    default:
        break;
    }
}

int CGameMain::Update() {
    UpdateCursor();

    // Each request is cleared before it is tried, so one that the mode setter refuses is dropped
    // and not repeated every frame.
    if (m_Settings[SystemSettings::kSkipRequest] == 1) {
        m_Settings[SystemSettings::kSkipRequest] = 0;
        SetSkipMode(1);
    }
    if (m_Settings[SystemSettings::kAutoRequest] == 1) {
        m_Settings[SystemSettings::kAutoRequest] = 0;
        SetAutoMode(1);
    }
    if (m_Flags.wakeUi) {
        SuspendUi(0);
        m_Flags.wakeUi = 0;
    }

    // The confirmation requests wait for the yes/no box to close and act on its answer; a request
    // answered no is simply cleared.
    if (!IsYesNoOpen()) {
        // One answer serves all the requests below, so each flag is cleared whether it was yes or
        // no; a flag left set would act on a later answer.
        const int yes = GetGameApp()->GetYesNoManager()->GetAnswer() == YESNO_ANSWER_YES;
        if (m_Confirm.titleReturn) {
            m_Confirm.titleReturn = 0;
            if (yes) {
                LeaveStory();
                // LeaveStory has released the surfaces and cleared the script, so nothing further
                // down may run in this frame.
                return 0;
            }
        }
        if (m_Confirm.quickSave) {
            m_Confirm.quickSave = 0;
            if (yes) QuickSave();
        }
        if (m_Confirm.quickLoad) {
            m_Confirm.quickLoad = 0;
            // With 0 the fade starts from what work surface 1 already holds; the choice save below
            // passes 1 to copy the back buffer first.
            if (yes && QuickLoad()) FadeToScene(0);
        }
        if (m_Confirm.loadChoiceSave) {
            m_Confirm.loadChoiceSave = 0;
            // A yes counts only in the ordinary story; in a demo, side script or gallery run it is
            // dropped.
            if (yes && m_ReturnMode == RETURN_STORY && LoadGame(kChoiceSaveFile)) FadeToScene(1);
        }
    }

    UpdateZapPanel();

    CMenuBar* bar = GetGameApp()->GetMenuBar();
    if (bar->IsOpen()) {
        if (m_Input.decide == CLICK_RELEASED && bar->IsActive()) RunMenuBarItem(bar->GetHovered());
        if (m_Input.cancel == CLICK_RELEASED) bar->Close();
        m_Input.SettleDecide();
        m_Input.SettleCancel();
        return 0;
    }

    if (m_Choice.running) {
        UpdateChoices();
        m_Input.SettleDecide();
        return 0;
    }
    if (m_Mask.running) {
        UpdateMask();
        m_Input.SettleDecide();
        return 0;
    }
    // A looping movie does not hold the script.
    if (IsWaitingForMovie()) {
        if (GetGameApp()->GetMovie()->IsEnded()) m_Flags.movieWait = 0;
        m_Input.SettleDecide();
        return 0;
    }
    // The music comes back to its step's level once no voice plays any more.
    if (m_Flags.bgmLowered && !IsVoicePlaying()) {
        m_Flags.bgmLowered = 0;
        ApplyVolumes();
    }

    // This has to come before the timed wait test: clearing the wait here lets a skipping frame
    // fall through to the script step.
    if (IsSkipMode()) {
        m_TimedWait.Clear();
        if (m_Flags.clickWait) AdvancePage();
    }
    if (IsTimedWaitRunning()) return 0;

    if (IsAutoMode()) {
        const MessagePage& page = m_Windows.Get(-1)->page;
        const int speed = m_Settings[m_Flags.voicedPage ? SystemSettings::kAutoSpeedVoiced
                                                        : SystemSettings::kAutoSpeed];
        const uint32_t now = GetTimeMs();
        // The stamp is stored as a signed 32-bit value; going back through uint32_t keeps a large
        // clock value from turning negative. Should the clock wrap to a small value, the
        // difference is hugely negative, and taking its size below ends the delay early instead of
        // stalling auto mode.
        const int64_t waited = int64_t(now) - int64_t(uint32_t(m_Settings[SystemSettings::kAutoTime]));
        // The page must be fully revealed, which an empty page is at once (0 > -1), and no voice
        // may play. The delay shrinks by 500 ms per speed step: speed 4 waits more than 3500 ms,
        // speed 10 more than 500 ms.
        if (page.revealCount > page.cellCount - 1 &&
            (waited < 0 ? -waited : waited) > int64_t(11 - speed) * 500 &&
            !IsVoicePlaying()) {
            AdvancePage();
            m_Settings[SystemSettings::kAutoTime] = int32_t(now);
        }
    }

    if (m_Flags.clickWait) {
        if (m_Input.decide == CLICK_RELEASED) {
            // The first click completes a page still being revealed, the next one advances.
            MessageWindowState* w = m_Windows.Get(-1);
            // Even a click that advances returns below, so the script resumes on the next frame.
            if (!GetGameApp()->GetMessageText()->ShowAll(&w->page)) AdvancePage();
        }
        m_Input.SettleDecide();
        return 0;
    }

    StepScript();
    m_Input.keyDirection = KEY_DIR_NONE;
    m_Input.SettleDecide();
    return 0;
}
