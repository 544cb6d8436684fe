#include "screens/title/win32/TitleOpeners.h"

#include "game/app/win32/GameApp.h"
#include "presentation/transition/win32/TimedTask.h"
#include "screens/config/win32/Config.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "screens/saveload/win32/SaveLoad.h"

// The load and configuration screens wake the title when they end.
int TitleOpeners::OpenLoad(CTask* title) {
    return GetGameApp()->GetSaveLoad()->Open(SAVELOAD_LOAD, title, Completion(&CGameTask::OnWake));
}

int TitleOpeners::TakePendingLoad(char* file, int size) {
    return GetGameApp()->GetSaveLoad()->GetPendingLoad(file, size);
}

int TitleOpeners::OpenConfig(CTask* title) {
    return GetGameApp()->GetConfig()->Open(title, Completion(&CGameTask::OnWake));
}

// The galleries start at their first page and leave to the special menu themselves.
int TitleOpeners::OpenPictures() { return GetGameApp()->GetModeCg()->Open(nullptr, nullptr, 1); }

int TitleOpeners::OpenScenes() { return GetGameApp()->GetModeScene()->Open(nullptr, nullptr, 1); }

int TitleOpeners::OpenMusicRoom() { return GetGameApp()->GetModeSound()->Open(nullptr, nullptr); }
