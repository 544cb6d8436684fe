#pragma once
// The presentation object: a task at the end of every pass that presents the back buffer and
// waits for the frame limiter; it switches between window and full screen and answers
// display-related messages through its display-mode part.
#include <windows.h>
#include <ddraw.h>

#include "engine/display/core/FrameRate.h"
#include "engine/display/core/ScreenType.h"
#include "engine/tasks/core/Task.h"
#include "engine/picture/win32/DIB.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/app/win32/MsgHandler.h"

// Window geometry: desktop and client sizes, window rectangles.
class CDisplayMode : public CMsgHandler {
public:
    CDisplayMode();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Init(HWND window, int w, int h, int fullScreen);
    int IsFullScreen() const { return m_bFullScreen; }
    // The window rectangle whose client area starts at the screen's top-left corner.
    RECT GetWindowRect() const { return GetWindowRectFor(m_ClientWidth, m_ClientHeight); }
    RECT GetWindowRectFor(int w, int h) const;
    void CentreWindow() { CentreWindowFor(m_ClientWidth, m_ClientHeight); }
    void CentreWindowFor(int w, int h);

    int m_DesktopWidth = 0;
    int m_DesktopHeight = 0;
    int m_ClientWidth = 0;
    int m_ClientHeight = 0;
    HWND m_hWnd = nullptr;
    int m_bFullScreen = 0;
    int m_bChanging = 0;
};

class CDraw : public CTask, public CDisplayMode {
public:
    CDraw();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int Init(HWND window, int gameWidth, int gameHeight, int fullScreen, int surfaceCaps,
             int gdiOnly, ScreenType screenType);
    int Flip();
    void Present();
    void PresentGdi();
    CDirectDrawSurface* GetBackBuffer() { return &m_BackBuffer; }
    CDirectDrawSurface* GetPrimary() { return &m_Primary; }
    CDIB* GetBackup() { return &m_Backup; }
    void SetFrameRate(uint32_t fps) { m_FrameRate.SetFrameRate(fps); }
    CFrameRate* GetFrameRate() { return &m_FrameRate; }
    int SetFullScreen(int on);
    int SetFullScreenCentred(int on);
    int SetFullScreenGdi(int on);
    int IsCentred() const { return m_bCentred; }
    void SetSkipFlip(int flag) { m_bSkipFlip = flag; }
    ScreenType GetScreenType() const { return m_ScreenType; }

    // Screen type 1: the back buffer has the display size and the game image is centred.
    void SetDisplayLayout(int displayWidth, int displayHeight, int offsetX, int offsetY,
                          int gameWidth, int gameHeight);
    int GetOffsetX() const { return m_OffsetX; }
    int GetOffsetY() const { return m_OffsetY; }
    // The back buffer's listener (WM_PAINT repaints through Flip).
    CMsgHandler* GetBackBufferHandler() { return &m_BackBuffer; }

    // The engine-wide blend tables, built before any surface is drawn.
    static void BuildBlendTables() { CDIB::BuildBlendTables(); }

private:
    // One copy from the back buffer to the screen; failures are logged, a lost surface restored.
    void BltToPrimary(const RECT& destination, const RECT& source);
    // The whole back buffer into a system-memory copy, and back after a display switch.
    bool SaveBackBuffer(CDirectDrawSurface* copy);
    void RestoreBackBuffer(CDirectDrawSurface* copy);
    // The display mode of the given size at the back buffer's depth, and what it costs.
    HRESULT ChangeMode(int width, int height);
    void SetTopmost(bool topmost);
    // Topmost without the system menu's Move command in full screen; neither in the window.
    void EnterWindowState(bool topmost);
    void GetTargetClientSize(int* w, int* h) const;

    int m_bSkipFlip = 0;
    CFrameRate m_FrameRate;
    CDirectDrawSurface m_Primary;
    DDSURFACEDESC m_BackDesc = {};
    CDirectDrawSurface m_BackBuffer;
    CDIB m_Backup;
    ScreenType m_ScreenType = SCREEN_TYPE_GAME;
    int m_bCentred = 0;
    int m_OffsetX = 0;
    int m_OffsetY = 0;
    int m_GameWidth = 0;
    int m_GameHeight = 0;
    int m_DisplayWidth = 0;
    int m_DisplayHeight = 0;
};
