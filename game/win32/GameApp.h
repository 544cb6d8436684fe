#pragma once
// The game application: owns every long-lived component of the game and runs the frame loop.
#include <string>

#include "engine/win32/QovApp.h"

class CArcFile;

class CGameApp : public CQovApp {
public:
    static constexpr const char* kRegistryKey = "Software\\Brevik\\Quillmoren";
    static constexpr const char* kAppMutex = "Quillmoren_app";
    static constexpr const char* kMenuMutex = "Quillmoren_menu";

    CGameApp();
    ~CGameApp() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int MainLoop() override;

    int CheckSingleInstance();
    int ReadInstallInfo(int mode);
    int Init();
    void SetCloseRequest(int value);
    int RequestQuit();
    int Shutdown();
    void GetScreenSize(int* w, int* h) const {
        *w = 800;
        *h = 600;
    }

    const char* GetInstallPath() const { return m_InstallPath; }
    int GetCloseRequest() const { return m_CloseRequest; }

    int m_CloseRequest = 0;
    // The quit box's answer: 1 yes, 3 no, 0 none yet.
    int m_QuitAnswer = 0;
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
    int SetScreenMode(int fullScreen, int kind, int sizeMode, int force);
    int ToGrey(CDirectDrawSurface* surface);
    void SetCursorShape(LPCSTR cursorId);
    // Work surfaces 1 to 4 at index 0 to 3: the cross-fades' composed picture and back-buffer
    // snapshot, the panic overlay's picture, one unused.
    CDirectDrawSurface* GetWorkSurface(int index) { return &m_WorkSurfaces[index]; }
    CDirectDrawSurface m_WorkSurfaces[4];
};

CGameApp* GetGameApp();
