/*
 * Paints the game window and paces the frames. CDraw is both a task and a message listener: the
 * task list reaches Flip through the update callback, while window messages arrive at WndProc.
 * Init must come first, since Present does nothing until a window handle is stored.
 */
#include "engine/win32/Draw.h"

#include "engine/win32/QovApp.h"
#include "engine/win32/TimeSource.h"

namespace {
void SleepMs(uint32_t ms) { Sleep(ms); }
}  // namespace

CDisplayMode::CDisplayMode() { m_HandlerName = "CDisplayMode"; }

void CDisplayMode::Init(HWND window, int w, int h, int fullScreen) {
    m_hWnd = window;
    m_ClientWidth = w;
    m_ClientHeight = h;
    m_bFullScreen = fullScreen;
    m_DesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    m_DesktopHeight = GetSystemMetrics(SM_CYSCREEN);
}

LRESULT CDisplayMode::WndProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        // lParam points at the system's own structure, so the new limits take effect in place and
        // the window may grow beyond a smaller desktop.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxSize.x = info->ptMaxSize.y = 2000;
        info->ptMaxTrackSize.x = info->ptMaxTrackSize.y = 2000;
    }
    return 0;
}

CDraw::CDraw() : m_FrameRate(GetTimeMs, SleepMs) {
    SetName("CDraw::Flip");
    SetCallback(TASK_PHASE_UPDATE, &CDraw::Flip);
    m_HandlerName = "CDraw";
}

void CDraw::SetDisplayLayout(int displayWidth, int displayHeight, int offsetX, int offsetY,
                             int gameWidth, int gameHeight) {
    m_DisplayWidth = displayWidth;
    m_DisplayHeight = displayHeight;
    m_OffsetX = offsetX;
    m_OffsetY = offsetY;
    m_GameWidth = gameWidth;
    m_GameHeight = gameHeight;
}

void CDraw::BuildBlendTables() {}

int CDraw::Init(HWND window, int gameWidth, int gameHeight, int fullScreen, int surfaceCaps,
                int gdiOnly, int screenType) {
    CDisplayMode::Init(window, gameWidth, gameHeight, fullScreen);
    m_ScreenType = screenType;
    // The cast picks the listener base of the two; the virtual WndProc call still lands in CDraw's
    // override.
    if (g_pApp) g_pApp->GetWindow()->GetHandlerList()->Add(static_cast<CDisplayMode*>(this), 1);
    m_FrameRate.SetFrameRate(30);
    return 1;
}

int CDraw::Flip() {
    // Skipping drops only the painting; the wait still runs, so the frame rate holds.
    if (!m_bSkipFlip) Present();
    m_FrameRate.Wait();
    return 0;
}

void CDraw::Present() {
    // Until the back buffer exists the game area is painted black.
    if (!m_hWnd) return;
    HDC dc = GetDC(m_hWnd);
    RECT r = {0, 0, m_ClientWidth, m_ClientHeight};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(m_hWnd, dc);
}

int CDraw::SetFullScreen(int on) {
    m_bFullScreen = on;
    return 0;
}

LRESULT CDraw::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The override hides the base handler, so the size limits need this explicit call.
    CDisplayMode::WndProc(window, message, wParam, lParam);
    if (message == WM_DESTROY && m_bFullScreen) SetFullScreen(0);
    return 0;
}
