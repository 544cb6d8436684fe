// The game application's screen-mode switch, grey conversion and cursor.
#include "game/app/core/GreyPixels.h"
#include "game/app/win32/GameApp.h"

#include "engine/display/win32/DirectDrawManager.h"

// The size mode is stored even when going to full screen. A window already in the wanted size is
// left alone unless force is 1.
int CGameApp::SetScreenMode(int fullScreen, int kind, SizeMode sizeMode, int force) {
    bool changed = false;
    if (sizeMode != m_SizeMode || force == 1) {
        m_SizeMode = sizeMode;
        changed = true;
    }
    CDraw* draw = GetDraw();
    if (fullScreen) {
        int r = kind == 1 ? draw->SetFullScreenCentred(1) : draw->SetFullScreen(1);
        // A non-zero result means that full screen failed, so the game falls back to a window.
        if (r != 0) draw->SetFullScreen(0);
    } else if (draw->IsFullScreen() || changed) {
        draw->SetFullScreen(0);
    }
    return 1;
}

int CGameApp::ToGrey(CDirectDrawSurface* surface) {
    int format = GetDirectDrawManager()->GetFormat();
    // In this format the picture is left as it is, and the call still reports success.
    if (format == PIXEL_FORMAT_GDI) return 1;
    uint8_t* pixels = surface->Lock();
    ConvertToGrey(pixels, surface->GetWidth(), surface->GetHeight(), surface->GetPitch(), format);
    surface->Unlock();
    return 1;
}

void CGameApp::SetCursorShape(LPCSTR cursorId) {
    // Kept in m_hCursor because WM_SETCURSOR sets it again.
    m_hCursor = LoadCursorA(nullptr, cursorId);
    SetCursor(m_hCursor);
}
