#pragma once
// The sound manager: owns the DirectSound device and listens to window messages.
// This first form only claims the listener slot; DirectSound comes with the sound buffers.
#include "engine/win32/MsgHandler.h"

class CSoundManager : public CMsgHandler {
public:
    CSoundManager() { m_HandlerName = "CSoundManager"; }
    LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    int Init(HWND window) {
        m_hWnd = window;
        return 0;
    }

private:
    HWND m_hWnd = nullptr;
};
