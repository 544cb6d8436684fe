#pragma once
// An application whose main loop is the test body, run with the game's sizes: the window and the
// devices that Run makes exist while the body runs. The test program carries the game's icon and
// string table, which the window class and title come from.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <utility>

#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/QovApp.h"

template <class App>
class BodyApp : public App {
public:
    explicit BodyApp(std::function<void(BodyApp&)> body) : m_Body(std::move(body)) {}
    int MainLoop() override {
        PumpPending();
        m_Body(*this);
        return 0;
    }
    // Handles every message that is waiting (sizing, showing and painting the window).
    void PumpPending() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && this->PumpMessage()) {
        }
    }
    HWND Window() { return this->GetWindow()->GetHandle(); }

private:
    std::function<void(BodyApp&)> m_Body;
};

// Runs the body inside Run(800, 600, 2048, gdiOnly, 0, 1, 1280, 768), as the game starts.
template <class App>
void RunWithBody(std::function<void(BodyApp<App>&)> body, int gdiOnly = 0) {
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    {
        BodyApp<App> app(std::move(body));
        EXPECT_EQ(app.Run(800, 600, 2048, gdiOnly, SIZE_MODE_GAME, SCREEN_TYPE_DISPLAY, 1280, 768),
                  0);
    }
    UnregisterClassA(GetWindowClassName(), GetAppInstance());
}

// What the window shows at a point of its client area.
inline COLORREF OnScreen(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

// Fills a rectangle of a surface through its device context.
inline void PaintSurface(CDirectDrawSurface* s, RECT r, COLORREF colour) {
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), 0);
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    DeleteObject(brush);
    s->ReleaseDC(dc);
}

inline bool IsTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

inline bool HasMoveCommand(HWND w) {
    return GetMenuState(GetSystemMenu(w, FALSE), SC_MOVE, MF_BYCOMMAND) != static_cast<UINT>(-1);
}
