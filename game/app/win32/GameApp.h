#pragma once
// The game application: owns every long-lived component of the game and runs the frame loop.
#include <sys/stat.h>

#include <memory>
#include <string>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/win32/QovApp.h"
#include "engine/display/core/SizeMode.h"
#include "game/lists/core/EventCgList.h"
#include "game/lists/core/ImageShortcutList.h"
#include "game/lists/core/NameList.h"
#include "game/script/core/NumList.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptParser.h"
#include "game/app/core/StartupSetting.h"
#include "game/app/win32/GameErrorLog.h"
#include "game/script/win32/GameScriptSource.h"
#include "game/stage/win32/AnimePlayer.h"
#include "game/stage/win32/ImageCache.h"
#include "game/stage/win32/ObjectSlotManager.h"
#include "game/viewers/win32/Viewers.h"
#include "presentation/text/core/MessageText.h"
#include "presentation/text/win32/OutlineText.h"
#include "presentation/text/win32/TextRenderer.h"
#include "presentation/windows/win32/DrawMessage.h"

class CArcFile;
class CGameMain;
class CUpdateBlind;
class CUpdateCross;
class CUpdateMaskCross;
class CUpdateCircle;
class CUpdateNoise;
class CUpdatePattern;
class CUpdateWater;
class CUpdateImageBlind;
class CUpdateImageCross;
class CUpdateImageCross_Direction;
class CTimeWait;
class CSnowEffect;
class CEasyRain;
class CEasySnow;
class CEasyLeaf;
class CEffectObjectManager;
class CMovieDxShow;
class CYesNoManager;
class CConfig;
class CSaveLoad;
class CHistory;
class CPanicManager;
class CTitle;
class CKeyAssign;
class CSystemButtonManager;
class CMenuBar;
class CTarot;
class CFlow;
class CLoveStatus;
class CModeCg;
class CModeScene;
class CModeSound;
class CModeMovie;

class CGameApp : public CQovApp {
public:
    static constexpr const char* kRegistryKey = "Software\\Brevik\\Quillmoren";
    static constexpr const char* kAppMutex = "Quillmoren_app";
    static constexpr const char* kMenuMutex = "Quillmoren_menu";

    CGameApp();
    ~CGameApp() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int MainLoop() override;
    // One frame: every task's update, then every task's draw.
    void RunFrame();
    // The frame loop's close check: once the quit box has closed, the request is cleared and 1
    // when it was answered yes.
    int CloseConfirmed();

    int CheckSingleInstance();
    int ReadInstallInfo(int mode);
    int Init();
    void SetCloseRequest(int value);
    int RequestQuit();
    int Shutdown();
    // The title screen: mode 0 with its full intro, 1 at its menu, 2 at its special menu.
    void StartTitle(int mode);
    void GetScreenSize(int* w, int* h) const {
        *w = 800;
        *h = 600;
    }

    const char* GetInstallPath() const { return m_InstallPath; }
    int GetCloseRequest() const { return m_CloseRequest; }

    // 1 from a quit request until the first frame after the quit box has closed.
    int m_CloseRequest = 0;
    HANDLE m_hMutex = nullptr;
    HCURSOR m_hCursor = nullptr;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    int m_ArchiveMode = 0;
    char m_InstallPath[MAX_PATH] = {};
    DWORD m_InstallType = 0;
    std::string m_MediaType;
    std::string m_PictArc, m_ScriptArc, m_SoundArc, m_DataArc, m_LibArc;

    // --- Pictures (GameAppImages.cpp), screen mode, grey and cursor (GameAppScreen.cpp) ---
    int LoadImage(const char* name, CDirectDrawSurface* surface, CArcFile* archive = nullptr);
    int LoadDib(const char* name, CDIB* dib, CArcFile* archive = nullptr);
    int LoadAlphaMap(const char* name, CAlphaMap* alphaMap, CArcFile* archive = nullptr);
    int SetScreenMode(int fullScreen, int kind, SizeMode sizeMode, int force);
    int ToGrey(CDirectDrawSurface* surface);
    void SetCursorShape(LPCSTR cursorId);
    // Work surfaces 1 to 4 at index 0 to 3: the cross-fades' composed picture and back-buffer
    // snapshot, the panic overlay's picture, one unused.
    CDirectDrawSurface* GetWorkSurface(int index) { return &m_WorkSurfaces[index]; }
    CDirectDrawSurface m_WorkSurfaces[4];

    // --- Game file access and application utilities (GameAppFiles.cpp) ---
    // Main archive slots.
    enum { kArcScript = 0, kArcPict = 1, kArcSound = 2, kArcData = 3, kArcLib = 4, kMainArcs = 5 };
    static constexpr int kSubArcs = 9;
    static const char* const kSubArcNames[kSubArcs];

    void CreateArchives();
    void DeleteArchives();
    // Init's file steps: the error log, then every archive (0 when one is missing).
    int InitFileAccess();
    int OpenArchives();
    int OpenSubArchives();
    int OpenArchive(int slot, const char* path, const char* key);
    int ReadFile(const char* name, int slot, char** buffer, int* size);
    int ReadArchiveFile(const char* name, int slot, char** buffer, int* size);
    int Exists(const char* name, int slot);
    int GetFileSize(const char* name, int slot);
    CArcFile* FindImageArchive(const char* name);
    CArcFile* FindSoundArchive(const char* name);
    static void FreeBuffer(char** buffer);
    static int AllocZeroed(char** buffer, int size);
    void GetInstallPath(char* buffer, int size) const;
    void GetInstallFilePath(const char* name, int size, char* buffer) const;
    // The installation folder, the folder ("sys", "save"), a backslash and the name.
    void GetInstallFolderFilePath(const char* folder, const char* name, int size,
                                  char* buffer) const;
    int MakeInstallDir(const char* name) const;
    int IsMovieEnabled() const;
    int GetExtension(const char* path, char* buffer, int size) const;
    int IsExtension(const char* path, const char* extension) const;
    int FormatNumber(char* buffer, int size, int value, int fullWidth, int commas) const;
    int IsPointInRect(int x, int y, int left, int top, int width, int height) const;
    int GetFileTitle(const char* path, char* buffer, int size) const;
    int IsLeadByte(const char* text) const;
    int IsArchiveMode() const { return 1; }
    // Used only by the debugging viewers.
    int CopyToClipboard(HWND window, const char* text) const;
    int FormatNow(char* buffer, int size) const;
    int FormatArchiveDate(int slot, char* buffer, int size) const;
    int OpenFileDialog(char* buffer, int size) const;

    CGameErrorLog* GetErrorLog() { return m_pErrorLog.get(); }
    CArcFile* GetArchive(int slot) { return m_pArc[slot].get(); }
    CArcFile* GetSubArchive(int slot) { return m_pSubArc[slot].get(); }
    CEventCgList* GetEventCgList() { return m_pEventCgList.get(); }
    CImageShortcutList* GetImageShortcutList() { return m_pImageShortcutList.get(); }
    CScriptParser* GetScriptParser() { return m_pScriptParser.get(); }
    CNumList* GetNumList() { return m_pNumList.get(); }
    CReadFlagManager* GetReadFlags() { return m_pReadFlags.get(); }
    CMessageText* GetMessageText() { return m_pMessageText.get(); }
    CTextRenderer* GetTextRenderer() { return m_pTextRenderer.get(); }
    COutlineText* GetOutlineText() { return m_pOutlineText.get(); }
    CDrawMessage* GetDrawMessage() { return m_pDrawMessage.get(); }
    CGameMain* GetGameMain() { return m_pGameMain.get(); }
    CObjectSlotManager* GetSlotManager() { return m_pSlotManager.get(); }
    CAnimePlayer* GetAnimePlayer() { return m_pAnimePlayer.get(); }
    CImageCache* GetImageCache() { return m_pImageCache.get(); }
    CNameList* GetNameList() { return m_pNameList.get(); }
    // The transitions, the timed wait and the weather effects; made before the in-game state
    // object and kept for the program's life.
    CUpdateBlind* GetUpdateBlind() { return m_pUpdateBlind.get(); }
    CUpdateCross* GetUpdateCross() { return m_pUpdateCross.get(); }
    CUpdateMaskCross* GetUpdateMaskCross() { return m_pUpdateMaskCross.get(); }
    CUpdateCircle* GetUpdateCircle() { return m_pUpdateCircle.get(); }
    CUpdateNoise* GetUpdateNoise() { return m_pUpdateNoise.get(); }
    CUpdatePattern* GetUpdatePattern() { return m_pUpdatePattern.get(); }
    CUpdateWater* GetUpdateWater() { return m_pUpdateWater.get(); }
    CUpdateImageBlind* GetUpdateImageBlind() { return m_pUpdateImageBlind.get(); }
    CUpdateImageCross* GetUpdateImageCross() { return m_pUpdateImageCross.get(); }
    CUpdateImageCross_Direction* GetUpdateImageCrossDirection() {
        return m_pUpdateImageCrossDirection.get();
    }
    CTimeWait* GetTimeWait() { return m_pTimeWait.get(); }
    CEasyRain* GetEasyRain() { return m_pEasyRain.get(); }
    CEasySnow* GetEasySnow() { return m_pEasySnow.get(); }
    CEasyLeaf* GetEasyLeaf() { return m_pEasyLeaf.get(); }
    CViewerSound* GetSoundViewer() { return m_pViewerSound.get(); }
    // The manager the sound channels create their buffers through; it listens to nothing (the
    // engine's own manager restores the streams), and the device is the process's one.
    CSoundManager* GetGameSoundManager() { return m_pGameSoundManager.get(); }
    CMovieDxShow* GetMovie() { return m_pMovie.get(); }
    // The screens and overlays, made once and kept for the program's life.
    CYesNoManager* GetYesNoManager() { return m_pYesNoManager.get(); }
    // The configuration, save/load and backlog screens.
    CConfig* GetConfig() { return m_pConfig.get(); }
    CSaveLoad* GetSaveLoad() { return m_pSaveLoad.get(); }
    CHistory* GetHistory() { return m_pHistory.get(); }
    CPanicManager* GetPanicManager() { return m_pPanicManager.get(); }
    CTitle* GetTitle() { return m_pTitle.get(); }
    // The card pick.
    CTarot* GetTarot() { return m_pTarot.get(); }

    // --- Input (GameAppInput.cpp) and its tables (GameAppTables.cpp) ---
    CKeyAssign* GetKeyAssign() { return m_pKeyAssign.get(); }
    CSystemButtonManager* GetSystemButtons() { return m_pSystemButtons.get(); }
    CMenuBar* GetMenuBar() { return m_pMenuBar.get(); }
    int LoadKeyAssign();
    int LoadSystemButtons();
    int OnInput(int slot, int pressed);
    // 1 when an action was taken (or the code is one that does nothing), 0 when ignored.
    int DoAction(int code, int pressed);
    // Drops queued key presses and left and right releases.
    void FlushInput();
    // The yes/no box is open or its task is listed: no action runs.
    int IsYesNoUp() const;
    // Back to the window with the size mode, when in full screen or when the size mode changes.
    void LeaveFullScreen(SizeMode sizeMode);
    // The extras: flow chart, affection screen and the galleries (GameAppExtras.cpp).
    CFlow* GetFlow() { return m_pFlow.get(); }
    CLoveStatus* GetLoveStatus() { return m_pLoveStatus.get(); }
    CModeCg* GetModeCg() { return m_pModeCg.get(); }
    CModeScene* GetModeScene() { return m_pModeScene.get(); }
    CModeSound* GetModeSound() { return m_pModeSound.get(); }
    CModeMovie* GetModeMovie() { return m_pModeMovie.get(); }

    std::unique_ptr<CGameErrorLog> m_pErrorLog = std::make_unique<CGameErrorLog>();
    std::unique_ptr<CStartupSetting> m_pStartupSetting = std::make_unique<CStartupSetting>();
    std::unique_ptr<CEventCgList> m_pEventCgList = std::make_unique<CEventCgList>();
    std::unique_ptr<CImageShortcutList> m_pImageShortcutList =
        std::make_unique<CImageShortcutList>();
    std::unique_ptr<CScriptParser> m_pScriptParser = std::make_unique<CScriptParser>();
    std::unique_ptr<CNumList> m_pNumList = std::make_unique<CNumList>();
    std::unique_ptr<CMessageText> m_pMessageText = std::make_unique<CMessageText>();
    std::unique_ptr<CTextRenderer> m_pTextRenderer = std::make_unique<CTextRenderer>();
    std::unique_ptr<CDrawMessage> m_pDrawMessage = std::make_unique<CDrawMessage>();
    std::unique_ptr<CReadFlagManager> m_pReadFlags = std::make_unique<CReadFlagManager>();
    std::unique_ptr<CViewerTask> m_pViewerTask = std::make_unique<CViewerTask>();
    std::unique_ptr<CViewerScript> m_pViewerScript = std::make_unique<CViewerScript>();
    std::unique_ptr<CViewerNumList> m_pViewerNumList = std::make_unique<CViewerNumList>();
    std::unique_ptr<CViewerSurf> m_pViewerSurf = std::make_unique<CViewerSurf>();
    std::unique_ptr<CViewerSound> m_pViewerSound = std::make_unique<CViewerSound>();
    std::unique_ptr<CObjectSlotManager> m_pSlotManager = std::make_unique<CObjectSlotManager>();
    std::unique_ptr<CAnimePlayer> m_pAnimePlayer = std::make_unique<CAnimePlayer>();
    std::unique_ptr<CImageCache> m_pImageCache = std::make_unique<CImageCache>();
    std::unique_ptr<CNameList> m_pNameList = std::make_unique<CNameList>();
    std::unique_ptr<CUpdateBlind> m_pUpdateBlind;
    std::unique_ptr<CUpdateCross> m_pUpdateCross;
    std::unique_ptr<CUpdateMaskCross> m_pUpdateMaskCross;
    std::unique_ptr<CUpdateCircle> m_pUpdateCircle;
    std::unique_ptr<CUpdateNoise> m_pUpdateNoise;
    std::unique_ptr<CUpdatePattern> m_pUpdatePattern;
    std::unique_ptr<CUpdateWater> m_pUpdateWater;
    std::unique_ptr<CUpdateImageBlind> m_pUpdateImageBlind;
    std::unique_ptr<CUpdateImageCross> m_pUpdateImageCross;
    std::unique_ptr<CUpdateImageCross_Direction> m_pUpdateImageCrossDirection;
    std::unique_ptr<CTimeWait> m_pTimeWait;
    std::unique_ptr<CSnowEffect> m_pSnowEffect;
    std::unique_ptr<CEasyRain> m_pEasyRain;
    std::unique_ptr<CEasySnow> m_pEasySnow;
    std::unique_ptr<CEasyLeaf> m_pEasyLeaf;
    std::unique_ptr<CEffectObjectManager> m_pEffectObjectManager;
    std::unique_ptr<CSoundManager> m_pGameSoundManager = std::make_unique<CSoundManager>();
    std::unique_ptr<CGameMain> m_pGameMain;
    std::unique_ptr<COutlineText> m_pOutlineText;
    std::unique_ptr<CMovieDxShow> m_pMovie;
    std::unique_ptr<CYesNoManager> m_pYesNoManager;
    std::unique_ptr<CConfig> m_pConfig;
    std::unique_ptr<CSaveLoad> m_pSaveLoad;
    std::unique_ptr<CHistory> m_pHistory;
    std::unique_ptr<CPanicManager> m_pPanicManager;
    std::unique_ptr<CTitle> m_pTitle;
    // The key table, the system buttons and the menu bar.
    std::unique_ptr<CKeyAssign> m_pKeyAssign;
    std::unique_ptr<CSystemButtonManager> m_pSystemButtons;
    std::unique_ptr<CMenuBar> m_pMenuBar;
    std::unique_ptr<CTarot> m_pTarot;
    void CreateExtras();
    std::unique_ptr<CFlow> m_pFlow;
    std::unique_ptr<CLoveStatus> m_pLoveStatus;
    std::unique_ptr<CModeCg> m_pModeCg;
    std::unique_ptr<CModeScene> m_pModeScene;
    std::unique_ptr<CModeSound> m_pModeSound;
    std::unique_ptr<CModeMovie> m_pModeMovie;
    // Scripts are read through the application's file access (archive slot 0).
    CGameScriptSource m_ScriptSource;
    std::unique_ptr<CArcFile> m_pArc[kMainArcs];
    std::unique_ptr<CArcFile> m_pSubArc[kSubArcs];
    // The file status of each opened main archive (only the task viewer shows it).
    struct stat m_ArcStat[kMainArcs] = {};
};

CGameApp* GetGameApp();
