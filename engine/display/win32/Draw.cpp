/*
 * Shows the back buffer on screen and switches between window and full screen. Init builds the
 * primary and the back buffer, then Flip runs as a task callback: it presents the back buffer and
 * waits out the frame. Presentation uses DirectDraw copies, or GDI once the format is
 * PIXEL_FORMAT_GDI. A DirectDraw mode switch saves the back buffer, changes the mode, repairs lost
 * surfaces and puts the picture back, with m_bChanging set so that WndProc does not reload the
 * surfaces for the switch's own messages.
 */
#include "engine/display/win32/Draw.h"

#include "engine/app/core/ErrorLog.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/app/win32/QovApp.h"
#include "engine/app/win32/TimeSource.h"

namespace {

void SleepMs(uint32_t ms) { Sleep(ms); }

// Null when there is no application object; Init then registers no handlers.
CMsgHandlerList* Listeners() { return g_pApp ? g_pApp->GetWindow()->GetHandlerList() : nullptr; }

// A non-null name does more than label the log: outside a mode switch, WndProc reloads the
// surfaces for the messages named here.
const char* DisplayMessageName(UINT message) {
    switch (message) {
    case WM_SYSCOLORCHANGE:
        return "WM_SYSCOLORCHANGE";
    case WM_DEVMODECHANGE:
        return "WM_DEVMODECHANGE";
    case WM_DISPLAYCHANGE:
        return "WM_DISPLAYCHANGE";
    case WM_QUERYNEWPALETTE:
        return "WM_QUERYNEWPALETTE";
    case WM_PALETTEISCHANGING:
        return "WM_PALETTEISCHANGING";
    case WM_PALETTECHANGED:
        return "WM_PALETTECHANGED";
    default:
        return nullptr;
    }
}

// The presentation's copies that DirectDraw may refuse, logged by name.
bool IsNamedFlipError(HRESULT r) {
    static const HRESULT kNamed[] = {
        DDERR_GENERIC,      DDERR_UNSUPPORTED,   DDERR_INVALIDPARAMS, DDERR_INVALIDCLIPLIST,
        DDERR_INVALIDOBJECT, DDERR_INVALIDRECT,  DDERR_NOALPHAHW,     DDERR_NOCLIPLIST,
        DDERR_NOMIRRORHW,   DDERR_NORASTEROPHW,  DDERR_NOROTATIONHW,  DDERR_NOSTRETCHHW,
        DDERR_NOZBUFFERHW,  DDERR_SURFACEBUSY,   DDERR_SURFACELOST,   DDERR_NODDROPSHW};
    for (HRESULT e : kNamed)
        if (r == e) return true;
    return false;
}

}  // namespace

CDisplayMode::CDisplayMode() { m_HandlerName = "CDisplayMode"; }

void CDisplayMode::Init(HWND window, int w, int h, int fullScreen) {
    m_hWnd = window;
    m_ClientWidth = w;
    m_ClientHeight = h;
    m_bFullScreen = fullScreen;
    // Taken while the desktop mode is still in force, because leaving full screen switches back to
    // this size.
    m_DesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    m_DesktopHeight = GetSystemMetrics(SM_CYSCREEN);
}

LRESULT CDisplayMode::WndProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        // Raises the size limits to 2000 pixels, since a full-screen window is larger than the
        // screen by its frame and caption.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxSize.x = info->ptMaxSize.y = 2000;
        info->ptMaxTrackSize.x = info->ptMaxTrackSize.y = 2000;
    }
    return 0;
}

// Finds the outer rectangle that puts a w by h client area at the screen's top-left corner, with
// the frame outside the screen. With a border of 1, an edge of 2 and a caption of 22, left is -3
// and top is -25. The FALSE tells AdjustWindowRectEx that the window has no menu bar.
RECT CDisplayMode::GetWindowRectFor(int w, int h) const {
    RECT r = {0, 0, w, h};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
    int outerW = r.right - r.left, outerH = r.bottom - r.top;
    RECT out;
    out.left = -(GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE));
    out.top = -(GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYBORDER) +
                GetSystemMetrics(SM_CYCAPTION));
    out.right = out.left + outerW;
    out.bottom = out.top + outerH;
    return out;
}

// Uses only the size from GetWindowRectFor. The screen metrics are read now, so the call belongs
// after a mode change: an outer size of 646x508 on a 1920x1080 screen lands at 637, 286.
void CDisplayMode::CentreWindowFor(int w, int h) {
    RECT r = GetWindowRectFor(w, h);
    int outerW = r.right - r.left, outerH = r.bottom - r.top;
    MoveWindow(m_hWnd, (GetSystemMetrics(SM_CXSCREEN) - outerW) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - outerH) / 2, outerW, outerH, TRUE);
}

CDraw::CDraw() : m_FrameRate(GetTimeMs, SleepMs) {
    SetName("CDraw::Flip");
    SetCallback(TASK_PHASE_UPDATE, &CDraw::Flip);
    m_HandlerName = "CDraw";
}

// Needed before Init with SCREEN_TYPE_DISPLAY, which sizes the back buffer from m_DisplayWidth and
// m_DisplayHeight.
void CDraw::SetDisplayLayout(int displayWidth, int displayHeight, int offsetX, int offsetY,
                             int gameWidth, int gameHeight) {
    m_DisplayWidth = displayWidth;
    m_DisplayHeight = displayHeight;
    m_OffsetX = offsetX;
    m_OffsetY = offsetY;
    m_GameWidth = gameWidth;
    m_GameHeight = gameHeight;
}

int CDraw::Init(HWND window, int gameWidth, int gameHeight, int fullScreen, int surfaceCaps,
                int gdiOnly, ScreenType screenType) {
    CDisplayMode::Init(window, gameWidth, gameHeight, fullScreen);
    CDirectDrawManager* mgr = GetDirectDrawManager();
    if (mgr->Init(window, fullScreen, gdiOnly) != 0)
        g_ErrorLog.Printf("DirectDrawManagerの初期化に失敗");
    if (CMsgHandlerList* list = Listeners()) list->Add(mgr, 1);
    if (mgr->CreatePrimary(&m_Primary) != 0) g_ErrorLog.Printf("PrimarySurfaceの作成に失敗");

    int w = screenType == SCREEN_TYPE_DISPLAY ? m_DisplayWidth : gameWidth;
    int h = screenType == SCREEN_TYPE_DISPLAY ? m_DisplayHeight : gameHeight;
    if (int r = mgr->CreateSurface(&m_BackBuffer, w, h, surfaceCaps)) {
        g_ErrorLog.Printf("SecondarySurfaceの作成に失敗");
        char text[64];
        wsprintfA(text, "SecondarySurfaceの作成に失敗%d", r);
        MessageBoxA(nullptr, text, nullptr, MB_OK);
        // From now on every surface is a DIB and presentation goes through GDI.
        mgr->SetFormat(PIXEL_FORMAT_GDI);
        m_Primary.SetFormat(PIXEL_FORMAT_GDI);
        mgr->CreateSurface(&m_BackBuffer, gameWidth, gameHeight, surfaceCaps);
    }
    m_BackBuffer.SetRepaint(1);
    m_BackDesc = m_BackBuffer.GetSurfaceDesc();
    if (CMsgHandlerList* list = Listeners()) list->Add(static_cast<CDisplayMode*>(this), 1);
    m_FrameRate.SetFrameRate(30);
    if (fullScreen) SetFullScreen(fullScreen);
    m_Backup.Create(w, h, 1, 24);
    m_ScreenType = screenType;
    return 1;
}

// The wait runs even when presenting is skipped, so the loop keeps its pace.
int CDraw::Flip() {
    if (!m_bSkipFlip) Present();
    m_FrameRate.Wait();
    return 0;
}

void CDraw::PresentGdi() {
    HDC dc = ::GetDC(m_hWnd);
    ::BitBlt(dc, 0, 0, m_BackBuffer.GetWidth(), m_BackBuffer.GetHeight(),
             m_BackBuffer.CDIB::GetDC(), 0, 0, SRCCOPY);
    ::ReleaseDC(m_hWnd, dc);
}

// The destination is in screen coordinates, and Blt scales when the two sizes differ. A lost
// surface gets its memory back but not its pixels, and this copy is not tried again.
void CDraw::BltToPrimary(const RECT& destination, const RECT& source) {
    IDirectDrawSurface* primary = m_Primary.GetSurface();
    IDirectDrawSurface* back = m_BackBuffer.GetSurface();
    if (!primary || !back) return;
    RECT d = destination, s = source;
    HRESULT r = primary->Blt(&d, back, &s, DDBLT_WAIT, nullptr);
    if (r == DD_OK) return;
    if (IsNamedFlipError(r)) g_ErrorLog.Printf("flip %s", DirectDrawErrorName(r));
    if (r == DDERR_SURFACELOST) {
        primary->Restore();
        back->Restore();
    }
    g_ErrorLog.Printf("Flip %x", static_cast<unsigned>(r));
}

void CDraw::Present() {
    if (m_Primary.GetFormat() == PIXEL_FORMAT_GDI) {
        PresentGdi();
        return;
    }
    const int W = m_BackBuffer.GetWidth(), H = m_BackBuffer.GetHeight();
    // In a window an unchanged back buffer costs no copy; in full screen it is presented
    // regardless.
    if (!m_bFullScreen && !m_BackBuffer.IsDirty()) return;
    POINT p = {0, 0};
    ClientToScreen(m_hWnd, &p);
    // Take a 640x480 game on an 800x600 display with offsets 80 and 60. The strips right of and
    // below the image are blackened and serve as source for the left bar (0 to 80) and the top bar
    // (0 to 60). The whole buffer is marked dirty, so the last copy, shifted by the offsets,
    // brings the image together with the black strips for the right and bottom bars; the clipper
    // cuts what passes the window.
    if (m_bCentred) {
        if (m_OffsetX > 0) m_BackBuffer.ZeroRect(m_GameWidth, 0, m_DisplayWidth, m_DisplayHeight);
        if (m_OffsetY > 0)
            m_BackBuffer.ZeroRect(0, m_GameHeight, m_DisplayWidth, m_DisplayHeight);
        m_BackBuffer.AddDirtyRect(0, 0, m_DisplayWidth, m_DisplayHeight);
        if (m_OffsetX > 0)
            BltToPrimary({p.x, p.y, p.x + m_OffsetX, p.y + m_DisplayHeight},
                         {m_GameWidth, 0, m_GameWidth + m_OffsetX, m_DisplayHeight});
        if (m_OffsetY > 0)
            BltToPrimary({p.x, p.y, p.x + m_DisplayWidth,
                          p.y + (m_DisplayHeight - m_GameHeight) / 2},
                         {0, m_GameHeight, m_DisplayWidth, m_DisplayHeight});
        p.x += m_OffsetX;
        p.y += m_OffsetY;
    }
    SizeMode sizeMode = g_pApp ? g_pApp->m_SizeMode : SIZE_MODE_GAME;
    // A mode other than SIZE_MODE_GAME can only come from g_pApp, so the pointer is set in this
    // branch. The whole game area is copied, not just the dirty part, because it is scaled to the
    // client area.
    if (!m_bCentred && sizeMode != SIZE_MODE_GAME) {
        int gw = m_GameWidth, gh = m_GameHeight, cw = 0, ch = 0;
        if (m_ScreenType != SCREEN_TYPE_DISPLAY && g_pApp) g_pApp->GetGameSize(&gw, &gh);
        g_pApp->GetClientSize(&cw, &ch);
        BltToPrimary({p.x, p.y, p.x + cw, p.y + ch}, {0, 0, gw, gh});
    } else {
        // Only what lies on the back buffer can be copied.
        RECT dirty;
        m_BackBuffer.GetDirtyRect(&dirty);
        RECT whole = {0, 0, W, H}, src;
        if (IntersectRect(&src, &dirty, &whole))
            BltToPrimary({p.x + src.left, p.y + src.top, p.x + src.right, p.y + src.bottom}, src);
    }
    m_BackBuffer.ClearDirtyRect();
}

// The copy lives in system memory, which a mode change does not take away as it can video memory.
// Size and format match the back buffer because BltFast neither scales nor converts. False means
// there is nothing to restore.
bool CDraw::SaveBackBuffer(CDirectDrawSurface* copy) {
    CDirectDrawManager* mgr = GetDirectDrawManager();
    if (copy->Create(mgr->GetDirectDraw(), m_BackBuffer.GetWidth(), m_BackBuffer.GetHeight(),
                     CDirectDrawSurface::kCapsSystemMemory, m_BackBuffer.GetFormat()) != 0 ||
        !copy->GetSurface() || !m_BackBuffer.GetSurface())
        return false;
    return SUCCEEDED(copy->GetSurface()->BltFast(0, 0, m_BackBuffer.GetSurface(), nullptr,
                                                 DDBLTFAST_WAIT));
}

void CDraw::RestoreBackBuffer(CDirectDrawSurface* copy) {
    if (copy->GetSurface() && m_BackBuffer.GetSurface())
        m_BackBuffer.GetSurface()->BltFast(0, 0, copy->GetSurface(), nullptr, DDBLTFAST_WAIT);
}

// Passes the back buffer's colour depth from Init along with the new size. Having no device counts
// as a refused mode.
HRESULT CDraw::ChangeMode(int width, int height) {
    IDirectDraw* dd = GetDirectDrawManager()->GetDirectDraw();
    if (!dd) return DDERR_GENERIC;
    return dd->SetDisplayMode(width, height, m_BackDesc.ddpfPixelFormat.dwRGBBitCount);
}

void CDraw::SetTopmost(bool topmost) {
    SetWindowPos(m_hWnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

// Taking Move out of the system menu keeps the full-screen window from being dragged; passing TRUE
// to GetSystemMenu brings back the standard menu.
void CDraw::EnterWindowState(bool topmost) {
    SetTopmost(topmost);
    if (topmost)
        RemoveMenu(GetSystemMenu(m_hWnd, FALSE), SC_MOVE, MF_BYCOMMAND);
    else
        GetSystemMenu(m_hWnd, TRUE);
}

void CDraw::GetTargetClientSize(int* w, int* h) const {
    *w = m_ClientWidth;
    *h = m_ClientHeight;
    if (g_pApp && g_pApp->m_SizeMode != SIZE_MODE_GAME) g_pApp->GetClientSize(w, h);
}

// Order matters: the picture is saved before the mode change, lost surfaces are repaired next, and
// only then is there a back buffer to copy into. Returns the result of the DirectDraw mode change,
// or in GDI mode that of SetFullScreenGdi.
int CDraw::SetFullScreen(int on) {
    if (m_ScreenType == SCREEN_TYPE_DISPLAY) m_bCentred = 0;
    if (GetDirectDrawManager()->GetFormat() == PIXEL_FORMAT_GDI) return SetFullScreenGdi(on);
    m_bFullScreen = on;
    m_bChanging = 1;
    CDirectDrawSurface copy;
    int w = 0, h = 0;
    GetTargetClientSize(&w, &h);
    HRESULT r;
    EnterWindowState(on != 0);
    bool saved = SaveBackBuffer(&copy);
    if (on) {
        g_ErrorLog.Printf("setdisplaymode fullscreen");
        r = ChangeMode(w, h);
    } else {
        r = ChangeMode(m_DesktopWidth, m_DesktopHeight);
    }
    GetDirectDrawManager()->CheckSurfaceLost();
    if (saved) RestoreBackBuffer(&copy);
    if (on && r == DD_OK) {
        RECT rc = GetWindowRectFor(w, h);
        MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    } else if (on) {
        // The display cannot take the mode: stay in the window.
        m_bFullScreen = 0;
        EnterWindowState(false);
    } else {
        // Leaving never enters full screen again, even when the window fills the screen.
        CentreWindowFor(w, h);
    }
    m_bChanging = 0;
    return static_cast<int>(r);
}

// Shows the game image unscaled in a mode of the display size. Setting SIZE_MODE_GAME keeps
// Present off its stretching branch. m_bCentred turns on the black bars, but only when the back
// buffer has the display size and so has room for the strips.
int CDraw::SetFullScreenCentred(int on) {
    if (GetDirectDrawManager()->GetFormat() == PIXEL_FORMAT_GDI) return SetFullScreenGdi(on);
    if (g_pApp) g_pApp->m_SizeMode = SIZE_MODE_GAME;
    m_bFullScreen = on;
    m_bChanging = 1;
    CDirectDrawSurface copy;
    HRESULT r;
    EnterWindowState(on != 0);
    bool saved = SaveBackBuffer(&copy);
    if (on) {
        int clientW = m_ClientWidth, clientH = m_ClientHeight;
        // The display size stands in during the switch; the former client size is put back below
        // whether or not the mode was taken.
        m_ClientWidth = m_DisplayWidth;
        m_ClientHeight = m_DisplayHeight;
        RECT rc = GetWindowRect();
        g_ErrorLog.Printf("setdisplaymode fullscreen");
        r = ChangeMode(m_DisplayWidth, m_DisplayHeight);
        GetDirectDrawManager()->CheckSurfaceLost();
        if (saved) RestoreBackBuffer(&copy);
        if (r == DD_OK) {
            MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
            if (m_ScreenType == SCREEN_TYPE_DISPLAY) m_bCentred = 1;
        } else {
            m_bFullScreen = 0;
            EnterWindowState(false);
        }
        m_ClientWidth = clientW;
        m_ClientHeight = clientH;
    } else {
        r = ChangeMode(m_DesktopWidth, m_DesktopHeight);
        GetDirectDrawManager()->CheckSurfaceLost();
        if (saved) RestoreBackBuffer(&copy);
        CentreWindow();
        if (m_ScreenType == SCREEN_TYPE_DISPLAY) m_bCentred = 0;
    }
    m_bChanging = 0;
    return static_cast<int>(r);
}

int CDraw::SetFullScreenGdi(int on) {
    m_bFullScreen = on;
    m_bChanging = 1;
    LONG r = DISP_CHANGE_SUCCESSFUL;
    if (on) {
        // Only the topmost state changes: the system menu keeps its Move command.
        SetTopmost(true);
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
        mode.dmPelsWidth = m_ClientWidth;
        mode.dmPelsHeight = m_ClientHeight;
        // Colour depth is not listed, so the switch asks for a new size only.
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        r = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
        if (r == DISP_CHANGE_SUCCESSFUL) {
            RECT rc = GetWindowRect();
            MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        } else {
            m_bFullScreen = 0;
            SetTopmost(false);
        }
    } else {
        SetTopmost(false);
        ChangeDisplaySettingsA(nullptr, 0);
        CentreWindow();
    }
    m_bChanging = 0;
    return static_cast<int>(r);
}

LRESULT CDraw::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CDisplayMode::WndProc(window, message, wParam, lParam);
    if (message == WM_DESTROY) {
        // Comes before ClearSurfaces, as leaving full screen walks the registry to repair
        // surfaces.
        if (m_bFullScreen) SetFullScreen(0);
        GetDirectDrawManager()->ClearSurfaces();
    } else if (const char* name = DisplayMessageName(message)) {
        g_ErrorLog.Printf("CDraw::WndProcに");
        g_ErrorLog.Printf("%s", name);
        g_ErrorLog.Printf("が来たよ");
        // During a switch of our own, CheckSurfaceLost does the repair instead. Otherwise Reload
        // remakes the back buffer blank, as it has no picture file, and m_Backup fills it with the
        // picture taken when the application last lost activation.
        if (!m_bChanging) {
            GetDirectDrawManager()->Reload();
            HDC dc = nullptr;
            if (m_BackBuffer.GetDC(&dc) == 0) {
                ::BitBlt(dc, 0, 0, m_Backup.GetWidth(), m_Backup.GetHeight(), m_Backup.GetDC(),
                         0, 0, SRCCOPY);
                m_BackBuffer.ReleaseDC(dc);
            }
        }
    } else if (message == WM_ACTIVATEAPP && wParam == 0) {
        // Another application became active: the picture goes to m_Backup before full screen is
        // left, since the mode change may cost the surface its contents.
        HDC dc = nullptr;
        if (m_BackBuffer.GetDC(&dc) == 0) {
            ::BitBlt(m_Backup.GetDC(), 0, 0, m_Backup.GetWidth(), m_Backup.GetHeight(), dc, 0, 0,
                     SRCCOPY);
            m_BackBuffer.ReleaseDC(dc);
        }
        if (m_bFullScreen) SetFullScreen(0);
    }
    return 0;
}
