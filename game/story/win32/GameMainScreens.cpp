// The screens the story opens over itself. Each opener checks its conditions, opens the screen
// with this object as owner and OnSubScreenClosed as callback, and ends its own task. Screens that
// are not part of the game yet refuse, and the story goes on unchanged. A movie that holds the
// script (it does not loop) blocks every one of them.
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "presentation/transition/win32/TimedTask.h"
#include "screens/config/win32/Config.h"
#include "screens/flow/win32/Flow.h"
#include "screens/history/win32/History.h"
#include "screens/lovestatus/win32/LoveStatus.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/saveload/win32/SaveLoad.h"
#include "screens/tarot/win32/Tarot.h"

int CGameMain::OpenSaveLoadScreen(int mode) {
    if (IsWaitingForMovie() || m_ReturnMode != RETURN_STORY || !IsListed()) return 0;
    if (!GetGameApp()->GetSaveLoad()->Open(mode, this, Completion(&CGameMain::OnSubScreenClosed)))
        return 0;
    End();
    return 1;
}

int CGameMain::OpenSaveScreen() { return OpenSaveLoadScreen(SAVELOAD_SAVE); }

int CGameMain::OpenLoadScreen() { return OpenSaveLoadScreen(SAVELOAD_LOAD); }

int CGameMain::OpenBacklog() {
    if (IsWaitingForMovie()) return 0;
    if (m_ReturnMode == RETURN_MOVIE_GALLERY || m_ReturnMode == RETURN_SIDE_SCRIPT) return 0;
    if (!IsListed() || IsYesNoOpen()) return 0;
    if (!GetGameApp()->GetHistory()->Open(this, Completion(&CGameMain::OnSubScreenClosed)))
        return 0;
    End();
    return 1;
}

// The configuration, flow-chart and affection screens: in the movie gallery they ask to return
// to the title instead. 1 when the screen may open.
int CGameMain::OpenSettingsLikeScreen() {
    if (IsWaitingForMovie()) return 0;
    if (m_ReturnMode == RETURN_MOVIE_GALLERY) {
        AskTitleReturn();
        return 0;
    }
    return IsListed();
}

int CGameMain::OpenConfig() {
    if (!OpenSettingsLikeScreen()) return 0;
    if (!GetGameApp()->GetConfig()->Open(this, Completion(&CGameMain::OnSubScreenClosed)))
        return 0;
    End();
    return 1;
}

int CGameMain::OpenFlowChart() {
    if (!OpenSettingsLikeScreen()) return 0;
    if (!GetGameApp()->GetFlow()->Open(this, Completion(&CGameMain::OnSubScreenClosed), 0))
        return 0;
    End();
    return 1;
}

int CGameMain::OpenAffection() {
    if (!OpenSettingsLikeScreen()) return 0;
    if (!GetGameApp()->GetLoveStatus()->Open(this, Completion(&CGameMain::OnSubScreenClosed)))
        return 0;
    End();
    return 1;
}

int CGameMain::OpenMenuBar() {
    if (IsWaitingForMovie() || m_ReturnMode != RETURN_STORY) return 0;
    GetGameApp()->GetMenuBar()->Open();
    return 1;
}

int CGameMain::RunTarot() {
    if (IsWaitingForMovie() || !IsListed()) return 0;
    if (!GetGameApp()->GetTarot()->Open(this, Completion(&CGameMain::OnSubScreenClosed))) return 0;
    End();
    return 1;
}

void CGameMain::AskTitleReturn() {
    GetGameApp()->GetYesNoManager()->Open(m_ReturnMode == RETURN_SCENE_GALLERY ? YESNO_TITLE_REPLAY
                                                                               : YESNO_TITLE);
    m_Confirm.titleReturn = 1;
}

void CGameMain::RequestQuickSave() {
    GetGameApp()->GetYesNoManager()->Open(YESNO_QUICK_SAVE);
    m_Confirm.quickSave = 1;
}
