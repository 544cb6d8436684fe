/*
 * Follows the cursor from window messages and hands it out in game pixels. WndProc stores client
 * coordinates less the centring offset, and GetPos scales a copy on request. Register needs g_pApp
 * to be set, or the object never joins the listener list.
 */
#include "engine/app/win32/Mouse.h"

#include <windowsx.h>

#include "engine/display/win32/Draw.h"
#include "engine/app/win32/QovApp.h"

CMouse g_Mouse;

CMouse::CMouse() { m_HandlerName = "CMouse"; }

LRESULT CMouse::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        // Signed: during capture the cursor can be left of or above the client area.
        m_X = GET_X_LPARAM(lParam);
        m_Y = GET_Y_LPARAM(lParam);
        if (g_pApp && g_pApp->GetDraw()->IsCentred()) {
            m_X -= g_pApp->GetDraw()->GetOffsetX();
            m_Y -= g_pApp->GetDraw()->GetOffsetY();
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        SetCapture(window);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        ReleaseCapture();
        break;
    default:
        break;
    }
    // Zero leaves the message unclaimed, so later listeners still get it.
    return 0;
}

void ScaleMouseToGame(SizeMode sizeMode, int gameWidth, int* x, int* y) {
    if (sizeMode == SIZE_MODE_GAME) return;
    // Only the width sets the factor: with a 1024-pixel-wide game in an 800x600 client, x = 400
    // becomes 400 * 1.28 = 512.
    double factor = sizeMode == SIZE_MODE_640X480 ? gameWidth / 640.0 : gameWidth / 800.0;
    *x = static_cast<int>(*x * factor);
    *y = static_cast<int>(*y * factor);
}

void CMouse::GetPos(int* x, int* y) const {
    *x = m_X;
    *y = m_Y;
    if (g_pApp) ScaleMouseToGame(g_pApp->m_SizeMode, g_pApp->GetGameWidth(), x, y);
}

int CMouse::Register() {
    if (g_pApp) g_pApp->GetWindow()->GetHandlerList()->Add(this, 1);
    return 0;
}
