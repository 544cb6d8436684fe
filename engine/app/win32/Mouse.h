#pragma once
#include "engine/app/win32/MsgHandler.h"
#include "engine/display/core/SizeMode.h"

// Tracks the last cursor position and captures the mouse while a button is held.
class CMouse : public CMsgHandler {
public:
    CMouse();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The position in game pixels.
    void GetPos(int* x, int* y) const;
    int Register();

private:
    int m_X = 0;
    int m_Y = 0;
};

extern CMouse g_Mouse;

// Scales a client position to game pixels for a size mode.
void ScaleMouseToGame(SizeMode sizeMode, int gameWidth, int* x, int* y);
