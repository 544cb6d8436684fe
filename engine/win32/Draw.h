#pragma once
// The presentation object: a task at the end of every pass that presents the back buffer and
// waits for the frame limiter; its display-mode part answers display-related messages.
#include "engine/core/FrameRate.h"
#include "engine/core/Task.h"
#include "engine/win32/MsgHandler.h"

// Window geometry: desktop and client sizes, window rectangles.
class CDisplayMode : public CMsgHandler {
public:
    CDisplayMode();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Init(HWND window, int w, int h, int fullScreen);
    int IsFullScreen() const { return m_bFullScreen; }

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
             int gdiOnly, int screenType);
    int Flip();
    void Present();
    void SetFrameRate(uint32_t fps) { m_FrameRate.SetFrameRate(fps); }
    CFrameRate* GetFrameRate() { return &m_FrameRate; }
    int SetFullScreen(int on);
    int IsCentred() const { return m_bCentred; }
    void SetSkipFlip(int flag) { m_bSkipFlip = flag; }

    // Screen type 1: the back buffer has the display size and the game image is centred.
    void SetDisplayLayout(int displayWidth, int displayHeight, int offsetX, int offsetY,
                          int gameWidth, int gameHeight);
    int GetOffsetX() const { return m_OffsetX; }
    int GetOffsetY() const { return m_OffsetY; }
    // The back buffer's listener, once the back buffer is a surface of its own.
    CMsgHandler* GetBackBufferHandler() { return nullptr; }

    // The engine-wide blend tables, built before any surface is drawn.
    static void BuildBlendTables();

private:
    int m_bSkipFlip = 0;
    CFrameRate m_FrameRate;
    int m_ScreenType = 0;
    int m_bCentred = 0;
    int m_OffsetX = 0;
    int m_OffsetY = 0;
    int m_GameWidth = 0;
    int m_GameHeight = 0;
    int m_DisplayWidth = 0;
    int m_DisplayHeight = 0;
};
