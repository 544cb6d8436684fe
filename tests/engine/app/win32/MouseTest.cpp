#include <gtest/gtest.h>

#include "engine/app/win32/Mouse.h"

namespace {

TEST(Mouse, ScalesClientPositionsToGamePixels) {
    struct Case {
        int sizeMode, x, y, wantX, wantY;
    } cases[] = {
        {0, 640, 480, 640, 480},
        {1, 640, 480, 800, 600},  // 640x480 client onto the 800x600 game
        {1, 1, 1, 1, 1},          // 1.25 truncated
        {2, 799, 599, 799, 599},
        {1, -8, -4, -10, -5},  // left of or above the client during capture
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        ScaleMouseToGame(c.sizeMode, 800, &x, &y);
        EXPECT_EQ(x, c.wantX) << c.sizeMode << " " << c.x;
        EXPECT_EQ(y, c.wantY) << c.sizeMode << " " << c.y;
    }
}

TEST(Mouse, PositionsLeftOfTheWindowAreNegative) {
    CMouse mouse;
    // (-3, -2) as the system packs it into lParam.
    LPARAM lp = MAKELPARAM(static_cast<WORD>(-3), static_cast<WORD>(-2));
    EXPECT_EQ(mouse.WndProc(nullptr, WM_MOUSEMOVE, 0, lp), 0);
    int x = 0, y = 0;
    mouse.GetPos(&x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, -2);
}

}  // namespace
