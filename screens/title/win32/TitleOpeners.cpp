#include "screens/title/win32/TitleOpeners.h"

#include "game/app/win32/GameApp.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"

int TitleOpeners::OpenLoad(CTask*) { return 0; }

int TitleOpeners::TakePendingLoad(char*, int) { return 0; }

int TitleOpeners::OpenConfig(CTask*) { return 0; }

// The galleries start at their first page and leave to the special menu themselves.
int TitleOpeners::OpenPictures() { return GetGameApp()->GetModeCg()->Open(nullptr, nullptr, 1); }

int TitleOpeners::OpenScenes() { return GetGameApp()->GetModeScene()->Open(nullptr, nullptr, 1); }

int TitleOpeners::OpenMusicRoom() { return GetGameApp()->GetModeSound()->Open(nullptr, nullptr); }
