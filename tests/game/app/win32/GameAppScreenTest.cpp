// The game's screen-mode switch on a screen of 1280x768 of the test's own.
#include <gtest/gtest.h>

#include "game/app/win32/GameApp.h"
#include "tests/engine/app/win32/AppTestSupport.h"

namespace {

using App = BodyApp<CGameApp>;

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
SIZE ClientSize(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    return {r.right, r.bottom};
}

// In screen coordinates and with the frame and caption, so it is larger than the client area of a
// framed window.
RECT WindowRect(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

TEST(SetScreenMode, CentredFullScreenAndBackToTheWindow) {
    RunWithBody<CGameApp>([](App& app) {
        CDraw* draw = app.GetDraw();
        app.SetScreenMode(1, 1, SIZE_MODE_GAME, 0);
        EXPECT_EQ(draw->IsFullScreen(), 1);
        EXPECT_EQ(draw->IsCentred(), 1);
        EXPECT_EQ(ClientSize(app.Window()).cx, 1280);
        // Centring is still asked for here, yet IsCentred must answer 0 once the application is
        // back in the window.
        app.SetScreenMode(0, 1, SIZE_MODE_GAME, 0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
        EXPECT_EQ(draw->IsCentred(), 0);
        EXPECT_EQ(ClientSize(app.Window()).cx, 800);
        EXPECT_EQ(ClientSize(app.Window()).cy, 600);
    });
}

TEST(SetScreenMode, AFullScreenTheDisplayCannotTakeReturnsToTheWindow) {
    // The game size, 800x600, is no mode of the screen.
    RunWithBody<CGameApp>([](App& app) {
        app.SetScreenMode(1, 0, SIZE_MODE_GAME, 0);
        // The request is refused by falling back, so the window must have its windowed traits
        // again: not topmost, movable, and 800x600 inside.
        EXPECT_EQ(app.GetDraw()->IsFullScreen(), 0);
        EXPECT_FALSE(IsTopmost(app.Window()));
        EXPECT_TRUE(HasMoveCommand(app.Window()));
        EXPECT_EQ(ClientSize(app.Window()).cx, 800);
        EXPECT_EQ(ClientSize(app.Window()).cy, 600);
    });
}

TEST(SetScreenMode, ANewSizeModeInTheWindowResizesAndCentresIt) {
    RunWithBody<CGameApp>([](App& app) {
        HWND w = app.Window();
        struct Case {
            SizeMode mode;
            LONG width, height;
        } cases[] = {{SIZE_MODE_640X480, 640, 480}, {SIZE_MODE_800X600, 800, 600}};
        // The smaller size comes first, so both steps are real changes from the size before.
        for (const Case& c : cases) {
            app.SetScreenMode(0, 0, c.mode, 0);
            EXPECT_EQ(app.m_SizeMode, c.mode);
            EXPECT_EQ(app.GetDraw()->IsFullScreen(), 0);
            EXPECT_EQ(ClientSize(w).cx, c.width) << c.mode;
            EXPECT_EQ(ClientSize(w).cy, c.height) << c.mode;
            RECT r = WindowRect(w);
            // The outer width is what gets centred, not the client width: a window 650 wide with
            // its frame would have its left edge at (1280 - 650) / 2 = 315.
            EXPECT_EQ(r.left, (1280 - (r.right - r.left)) / 2) << c.mode;
            EXPECT_EQ(r.top, (768 - (r.bottom - r.top)) / 2) << c.mode;
        }
    });
}

TEST(SetScreenMode, TheSameSizeModeInTheWindowDoesNothingUnlessForced) {
    RunWithBody<CGameApp>([](App& app) {
        HWND w = app.Window();
        // Moved off centre without a change of size, so that any recentring shows in the position.
        SetWindowPos(w, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        app.SetScreenMode(0, 0, SIZE_MODE_GAME, 0);
        EXPECT_EQ(WindowRect(w).left, 10);
        EXPECT_EQ(WindowRect(w).top, 20);
        // Same mode again, but the last argument forces it: the window returns to the centre and
        // keeps its client width of 800.
        app.SetScreenMode(0, 0, SIZE_MODE_GAME, 1);
        RECT r = WindowRect(w);
        EXPECT_EQ(r.left, (1280 - (r.right - r.left)) / 2);
        EXPECT_EQ(ClientSize(w).cx, 800);
    });
}

}  // namespace
