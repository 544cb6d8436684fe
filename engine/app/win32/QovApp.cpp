/*
 * Brings the program up and runs its message loop. Run stores the sizes, builds the effect table,
 * creates the window, sets up drawing and sound, and registers the listeners before it shows the
 * window and enters MainLoop. Messages then flow through the window's listener list, where this
 * object turns WM_DESTROY into the quit message that ends the loop.
 */
#include "engine/app/win32/QovApp.h"

#include "engine/pixels/core/EffectTable.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/Mouse.h"

CQovApp* g_pApp = nullptr;

CQovApp::CQovApp() {
    m_HandlerName = "CQovApp";
    CDraw::BuildBlendTables();
    m_SizeMode = SIZE_MODE_GAME;
}

CQovApp::~CQovApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

LRESULT CQovApp::WndProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return 0;
}

CMouse* CQovApp::GetMouse() { return &g_Mouse; }

int CQovApp::GetGameSize(int* w, int* h) const {
    *w = m_GameWidth;
    *h = m_GameHeight;
    return 0;
}

int CQovApp::GetClientSize(int* w, int* h) const {
    if (m_SizeMode == SIZE_MODE_640X480) {
        *w = 640;
        *h = 480;
    } else if (m_SizeMode == SIZE_MODE_800X600) {
        *w = 800;
        *h = 600;
    } else {
        *w = m_GameWidth;
        *h = m_GameHeight;
    }
    return 0;
}

int CQovApp::PumpMessage() {
    MSG msg;
    // The peek keeps GetMessageA from blocking when the queue is empty.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return 1;
    if (!GetMessageA(&msg, nullptr, 0, 0)) return 0;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return 1;
}

int CQovApp::MainLoop() {
    for (;;) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) continue;
        if (!GetMessageA(&msg, nullptr, 0, 0)) return 0;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int CQovApp::Run(int gameWidth, int gameHeight, int surfaceCaps, int gdiOnly, SizeMode sizeMode,
                 ScreenType screenType, int displayWidth, int displayHeight) {
    m_SizeMode = sizeMode;
    m_bTempSurfaceStretch = 0;
    m_GameWidth = gameWidth;
    // The offsets centre the game in the display: 640x480 on 800x600 gives (800 - 640) / 2 = 80
    // and (600 - 480) / 2 = 60.
    if (screenType == SCREEN_TYPE_DISPLAY)
        m_Draw.SetDisplayLayout(displayWidth, displayHeight, (displayWidth - gameWidth) / 2,
                                (displayHeight - gameHeight) / 2, gameWidth, gameHeight);
    m_GameHeight = gameHeight;
    SetBaseDirectoryFromCurrent();
    g_EffectTable.Build(gameWidth, gameHeight);

    g_ErrorLog.Printf("CreateWindow");
    if (!m_Window.Create()) {
        MessageBoxA(nullptr, "Create Window error.", "err", MB_OK);
        return 0;
    }
    g_ErrorLog.Printf("CreateWindow done");
    // Has to precede g_Mouse.Register below, which does nothing while this is null.
    g_pApp = this;
    CMsgHandlerList* handlers = m_Window.GetHandlerList();
    // The window added itself in Create, so this object is second to be offered each message.
    handlers->Add(this, 1);

    g_ErrorLog.Printf("CDraw Initializing");
    if (!m_Draw.Init(m_Window.GetHandle(), gameWidth, gameHeight, 0, surfaceCaps, gdiOnly,
                     screenType))
        return 0;
    g_ErrorLog.Printf("CDraw Initalized");
    if (CMsgHandler* back = m_Draw.GetBackBufferHandler()) handlers->Add(back, 1);

    m_SoundManager.Init(m_Window.GetHandle());
    handlers->Add(&m_SoundManager, 1);
    g_Mouse.Register();

    // Centring comes after the resize because it works from the window's final outer size.
    int w, h;
    GetClientSize(&w, &h);
    m_Window.SetClientSize(w, h);
    m_Window.Centre();
    m_Window.Show(SW_SHOW);

    MainLoop();
    m_Window.Destroy();
    return 0;
}
