/*
 * Builds the game's components, starts them in order, runs the frame loop and takes everything
 * down again. MainLoop calls Init, starts the title and then alternates between window messages
 * and RunFrame, where the tasks do the actual work. Quitting takes several frames: SetCloseRequest
 * marks the request and opens the yes/no box, the box runs as the loop goes on, and CloseConfirmed
 * ends the loop once the answer is yes. The system data is written after the loop and before
 * Shutdown releases the window.
 */
#include "game/app/win32/GameApp.h"

#include <imm.h>

#include <cstdlib>
#include <cstring>

#include "game/app/win32/GameText.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/UpdateBlind.h"
#include "presentation/transition/win32/UpdateCircle.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "presentation/transition/win32/UpdateImageBlind.h"
#include "presentation/transition/win32/UpdateImageCross.h"
#include "presentation/transition/win32/UpdateImageCross_Direction.h"
#include "presentation/transition/win32/UpdateMaskCross.h"
#include "presentation/transition/win32/UpdateNoise.h"
#include "presentation/transition/win32/UpdatePattern.h"
#include "presentation/transition/win32/UpdateWater.h"
#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"
#include "presentation/weather/win32/EffectObjectManager.h"
#include "presentation/weather/win32/SnowEffect.h"
#include "screens/wait/win32/TimeWait.h"
#include "screens/config/win32/Config.h"
#include "screens/history/win32/History.h"
#include "screens/saveload/win32/SaveLoad.h"
#include "screens/panic/win32/PanicManager.h"
#include "screens/title/win32/Title.h"
#include "screens/tarot/win32/Tarot.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "game/input/core/KeyAssign.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "presentation/movie/win32/MovieDxShow.h"
// The extras, for their destructors.
#include "screens/flow/win32/Flow.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeMovie.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "screens/lovestatus/win32/LoveStatus.h"

// The cast is unchecked: it relies on the application object behind g_pApp being a CGameApp.
CGameApp* GetGameApp() { return static_cast<CGameApp*>(g_pApp); }

// Members are initialised in the order the class declares them, whatever the order of this list,
// and are destroyed in reverse. Moving a declaration therefore changes both.
CGameApp::CGameApp()
    : m_pUpdateBlind(std::make_unique<CUpdateBlind>()),
      m_pUpdateCross(std::make_unique<CUpdateCross>()),
      m_pUpdateMaskCross(std::make_unique<CUpdateMaskCross>()),
      m_pUpdateCircle(std::make_unique<CUpdateCircle>()),
      m_pUpdateNoise(std::make_unique<CUpdateNoise>()),
      m_pUpdatePattern(std::make_unique<CUpdatePattern>()),
      m_pUpdateWater(std::make_unique<CUpdateWater>()),
      m_pUpdateImageBlind(std::make_unique<CUpdateImageBlind>()),
      m_pUpdateImageCross(std::make_unique<CUpdateImageCross>()),
      m_pUpdateImageCrossDirection(std::make_unique<CUpdateImageCross_Direction>()),
      m_pTimeWait(std::make_unique<CTimeWait>()),
      m_pSnowEffect(std::make_unique<CSnowEffect>()),
      m_pEasyRain(std::make_unique<CEasyRain>()),
      m_pEasySnow(std::make_unique<CEasySnow>()),
      m_pEasyLeaf(std::make_unique<CEasyLeaf>()),
      m_pEffectObjectManager(std::make_unique<CEffectObjectManager>()),
      m_pGameMain(std::make_unique<CGameMain>()),
      m_pMovie(std::make_unique<CMovieDxShow>()),
      m_pYesNoManager(std::make_unique<CYesNoManager>()),
      m_pConfig(std::make_unique<CConfig>()),
      m_pSaveLoad(std::make_unique<CSaveLoad>()),
      m_pHistory(std::make_unique<CHistory>()),
      m_pPanicManager(std::make_unique<CPanicManager>()),
      m_pTitle(std::make_unique<CTitle>()),
      m_pKeyAssign(std::make_unique<CKeyAssign>()),
      m_pSystemButtons(std::make_unique<CSystemButtonManager>()),
      m_pMenuBar(std::make_unique<CMenuBar>()),
      m_pTarot(std::make_unique<CTarot>()) {
    CreateArchives();
    // The outline renderer has to exist before SetRenderers below is given its pointer.
    m_pOutlineText = std::make_unique<COutlineText>();
    m_pMessageText->SetFaceSource(m_pTextRenderer.get());
    m_pMessageText->SetRenderers(m_pTextRenderer.get(), m_pOutlineText.get());
    m_pScriptParser->SetSource(&m_ScriptSource);
    m_pReadFlags->SetSource(&m_ScriptSource);
    CScriptParser::SetOverflowHandler(&ShowScriptOverflowBox);
    m_pNumList->SetViewer(m_pViewerNumList.get());
    CreateExtras();
}

CGameApp::~CGameApp() {
    // Tasks ended in the last frame are still linked until a sweep that no longer comes: unlink
    // every task before the components that own them go, so that no destructor walks the list
    // through a freed task.
    GetTaskList()->RemoveAll();
    DeleteArchives();
}

// The existence of the named mutex is the whole signal; nobody needs to own it. Both names are
// tested before the application's own is created, since afterwards the second test would find this
// very process. The handle stays open in m_hMutex until Shutdown, so that later starts see it.
int CGameApp::CheckSingleInstance() {
    if (HANDLE menu = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kMenuMutex)) {
        CloseHandle(menu);
        MessageBoxA(nullptr, kTextMenuRunning, kTextCaption, MB_ICONERROR);
        return 0;
    }
    if (HANDLE app = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kAppMutex)) {
        CloseHandle(app);
        MessageBoxA(nullptr, kTextAlreadyRunning, kTextCaption, MB_ICONERROR);
        return 0;
    }
    m_hMutex = CreateMutexA(nullptr, FALSE, kAppMutex);
    return 1;
}

namespace {

// Reads a string value; only REG_SZ, always terminated inside the buffer.
bool ReadRegString(HKEY key, const char* name, char* buffer, DWORD size) {
    DWORD type = 0, bytes = size;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // A registry string may be stored without its terminator. One shorter than the buffer gets a
    // zero right after its bytes; one that fills all 260 bytes has its last byte, at index 259,
    // overwritten.
    buffer[bytes < size ? bytes : size - 1] = '\0';
    return true;
}

}  // namespace

// Every step runs only while ok holds, so the first missing or wrongly typed value skips the rest,
// yet the key is still closed. Values read up to then stay in the members. A mode other than 1
// returns 0 without a message.
int CGameApp::ReadInstallInfo(int mode) {
    if (mode != 1) return 0;
    HKEY key = nullptr;
    bool ok = RegOpenKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    char buffer[MAX_PATH];
    // The two arrays run in parallel: a name and its destination must keep the same index, and the
    // loop's 5 must match their length.
    std::string* arcs[] = {&m_PictArc, &m_ScriptArc, &m_SoundArc, &m_DataArc, &m_LibArc};
    const char* arcNames[] = {"PICT_ARC", "SCRIPT_ARC", "SOUND_ARC", "DATA_ARC", "LIB_ARC"};
    if (ok) ok = ReadRegString(key, "INSTALL_PATH", m_InstallPath, sizeof m_InstallPath);
    for (int i = 0; ok && i < 5; ++i) {
        ok = ReadRegString(key, arcNames[i], buffer, sizeof buffer);
        if (ok) *arcs[i] = buffer;
    }
    if (ok) ok = ReadRegString(key, "MEDIA_TYPE", buffer, sizeof buffer);
    if (ok) m_MediaType = buffer;
    if (ok) {
        DWORD type = 0, bytes = sizeof m_InstallType;
        ok = RegQueryValueExA(key, "INSTALL_TYPE", nullptr, &type,
                              reinterpret_cast<BYTE*>(&m_InstallType), &bytes) == ERROR_SUCCESS &&
             type == REG_DWORD;
    }
    if (key) RegCloseKey(key);
    if (!ok) {
        MessageBoxA(nullptr, kTextNotInstalled, kTextCaption, MB_ICONERROR);
        return 0;
    }
    return 1;
}

// Needs the window, and the screen size that MainLoop has stored. The archives come first because
// the read flags are built from the script archive; only a failure there makes the result 0.
int CGameApp::Init() {
    srand(GetTickCount());
    m_ArchiveMode = 1;
    if (!InitFileAccess()) return 0;
    // Read flags: one entry per script of the script archive, then what earlier runs recorded.
    m_pReadFlags->Build(*GetArchive(kArcScript));
    m_pReadFlags->Load(CReadFlagManager::kFileName);
    m_pTextRenderer->Init(GetWindow()->GetHandle());
    LoadKeyAssign();
    LoadSystemButtons();
    m_pImageShortcutList->Load(CImageShortcutList::kFileName);
    m_pMenuBar->Load();
    m_pEventCgList->Load(CEventCgList::kFileName);
    SetCloseRequest(0);
    GetDraw()->SetFrameRate(30);
    // Destroying the default IME window keeps the input method's own windows off the game's
    // picture.
    if (HWND ime = ImmGetDefaultIMEWnd(GetWindow()->GetHandle())) DestroyWindow(ime);
    m_hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    SetCursor(m_hCursor);
    GetTaskList()->Sweep();
    // The display object is itself a task, so the flip happens at its priority within the task
    // list.
    GetTaskList()->AddTask(GetDraw(), TASK_PRI_FLIP);
    CDirectDrawSurface* back = GetDraw()->GetBackBuffer();
    back->ZeroRect(0, 0, back->GetWidth(), back->GetHeight());
    back->AddDirtyRect(0, 0, back->GetWidth(), back->GetHeight());
    // Only the first two work surfaces are created here, and Shutdown releases the same two.
    for (int i = 0; i < 2; ++i)
        m_WorkSurfaces[i].CreateSurface(m_ScreenWidth, m_ScreenHeight,
                                        CDirectDrawSurface::kCapsSystemMemory);
    return 1;
}

void CGameApp::SetCloseRequest(int value) {
    // Read before the assignment below, which would otherwise make every request look like a
    // repeated one.
    const int pending = m_CloseRequest == 1;
    m_CloseRequest = value;
    // A second request while the quit box is up changes nothing: dropping the pending request
    // there would lose the yes that box is about to give.
    if (value != 1 || pending) return;
    const int mode = m_pGameMain->GetReturnMode();
    const int type = mode == RETURN_SCENE_GALLERY || mode == RETURN_MUSIC_ROOM ? YESNO_QUIT_REPLAY
                                                                             : YESNO_QUIT;
    // A request left at 1 without its own box would be settled in CloseConfirmed by an answer that
    // was meant for something else.
    if (!m_pYesNoManager->Open(type)) m_CloseRequest = 0;
}

int CGameApp::RequestQuit() {
    if (m_pYesNoManager->IsListed()) return 0;
    // Auto and skip are stopped before the box opens, so that the story does not run on beneath
    // it.
    if (m_pGameMain->IsListed()) {
        m_pGameMain->StopAuto();
        m_pGameMain->StopSkip();
    }
    SetCloseRequest(1);
    return 1;
}

int CGameApp::MainLoop() {
    // The size must be known before Init, which creates the work surfaces with it.
    GetGameSize(&m_ScreenWidth, &m_ScreenHeight);
    if (!Init()) return 0;
    if (GetDraw()->GetBackBuffer()->GetFormat() == PIXEL_FORMAT_GDI) {
        MessageBoxA(nullptr, "DirectDrawに対応していません。", "ERROR", MB_OK);
        // With a null mode this returns the desktop to the display settings stored in the
        // registry.
        ChangeDisplaySettingsA(nullptr, 0);
        return 0;
    }
    // The settings are loaded before the title starts its first task.
    m_pGameMain->LoadSettings();
    StartTitle(0);
    m_pPanicManager->Start(GetDraw()->GetBackBuffer(), GetWorkSurface(2));
    while (PumpMessage()) {
        RunFrame();
        ::Sleep(1);
        // Checked after the frame, so an answer given during this frame's update counts at once.
        if (CloseConfirmed()) break;
    }
    m_pGameMain->WriteSystemData(CGameMain::kSystemDataFile);
    m_pGameMain->SetReturnMode(RETURN_STORY);
    Shutdown();
    return 0;
}

// While the box is open this returns 0 and the request stays at 1. A no clears the request and the
// loop goes on; a yes also resets the stored answer, so that it cannot confirm a later request.
int CGameApp::CloseConfirmed() {
    if (m_CloseRequest != 1 || m_pYesNoManager->IsOpen()) return 0;
    SetCloseRequest(0);
    if (m_pYesNoManager->GetAnswer() != YESNO_ANSWER_YES) return 0;
    m_pYesNoManager->SetAnswer(YESNO_ANSWER_NONE);
    return 1;
}

void CGameApp::RunFrame() {
    CTaskList* tasks = GetTaskList();
    tasks->Lock();
    tasks->Run(TASK_PHASE_UPDATE);
    tasks->Run(TASK_PHASE_DRAW);
    tasks->Unlock();
}

void CGameApp::StartTitle(int mode) { m_pTitle->Start(mode); }

// The window is still needed for leaving full screen and is destroyed only after the surfaces and
// the story are closed.
int CGameApp::Shutdown() {
    LeaveFullScreen(m_pGameMain->GetSettings()->value[SystemSettings::kWindowSize]);
    if (m_hMutex) {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
        // A null handle makes a second call skip this block.
        m_hMutex = nullptr;
    }
    for (int i = 0; i < 2; ++i) m_WorkSurfaces[i].Release();
    m_pGameMain->CloseStory();
    GetWindow()->Destroy();
    PostQuitMessage(0);
    return 1;
}
