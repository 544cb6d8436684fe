#pragma once
// The engine application: owns the presentation object, the task list, the sound manager and the
// main window, and runs the program through its virtual main loop.
#include "engine/tasks/core/TaskList.h"
#include "engine/display/core/ScreenType.h"
#include "engine/display/core/SizeMode.h"
#include "engine/display/win32/Draw.h"
#include "engine/app/win32/MsgHandler.h"
#include "engine/app/win32/QovWindow.h"
#include "engine/sound/win32/SoundManager.h"

class CMouse;

class CQovApp : public CMsgHandler {
public:
    CQovApp();
    ~CQovApp() override;
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual int MainLoop();
    virtual int Run(int gameWidth, int gameHeight, int surfaceCaps, int gdiOnly, SizeMode sizeMode,
                    ScreenType screenType, int displayWidth, int displayHeight);

    // 0 when WM_QUIT was taken, else 1 (also when nothing was waiting).
    int PumpMessage();

    CDraw* GetDraw() { return &m_Draw; }
    CTaskList* GetTaskList() { return &m_TaskList; }
    CSoundManager* GetSoundManager() { return &m_SoundManager; }
    CQovWindow* GetWindow() { return &m_Window; }
    CMouse* GetMouse();
    int GetGameWidth() const { return m_GameWidth; }
    int GetGameHeight() const { return m_GameHeight; }
    int GetGameSize(int* w, int* h) const;
    int GetClientSize(int* w, int* h) const;

    CDraw m_Draw;
    int m_GameWidth = 0;
    int m_GameHeight = 0;
    CTaskList m_TaskList;
    CSoundManager m_SoundManager;
    CQovWindow m_Window;
    SizeMode m_SizeMode = SIZE_MODE_GAME;
    int m_bTempSurfaceStretch = 0;
};

// The one application; null until Run has created the window.
extern CQovApp* g_pApp;
