// The extras the application owns for the program's life: flow chart, affection screen and the
// galleries.
#include "game/app/win32/GameApp.h"
#include "screens/flow/win32/Flow.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeMovie.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "screens/lovestatus/win32/LoveStatus.h"

void CGameApp::CreateExtras() {
    m_pFlow = std::make_unique<CFlow>();
    m_pLoveStatus = std::make_unique<CLoveStatus>();
    m_pModeCg = std::make_unique<CModeCg>();
    m_pModeScene = std::make_unique<CModeScene>();
    m_pModeSound = std::make_unique<CModeSound>();
    m_pModeMovie = std::make_unique<CModeMovie>();
}
