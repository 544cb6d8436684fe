// The mouse as a listener of the running application's window.
#include <gtest/gtest.h>

#include "engine/app/win32/Mouse.h"
#include "tests/engine/app/win32/AppTestSupport.h"

namespace {

using App = BodyApp<CQovApp>;

void MoveTo(HWND w, int x, int y) {
    // SendMessage returns only after the window procedure has handled the move, so the caller can
    // read the new position at once.
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

TEST(MouseOnScreen, EitherButtonCapturesTheMouseUntilItIsReleased) {
    RunWithBody<CQovApp>([](App& app) {
        HWND w = app.Window();
        struct Case {
            UINT down, up;
        } cases[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_RBUTTONDOWN, WM_RBUTTONUP}};
        for (const Case& c : cases) {
            // A capture left over from the case before would make the check after the press prove
            // nothing.
            ASSERT_EQ(GetCapture(), nullptr);
            SendMessageA(w, c.down, 0, MAKELPARAM(10, 10));
            EXPECT_EQ(GetCapture(), w) << c.down;
            SendMessageA(w, c.up, 0, MAKELPARAM(10, 10));
            EXPECT_EQ(GetCapture(), nullptr) << c.up;
        }
    });
}

TEST(MouseOnScreen, CentredFullScreenReportsGamePixels) {
    RunWithBody<CQovApp>([](App& app) {
        HWND w = app.Window();
        CMouse* mouse = app.GetMouse();
        int x = -1, y = -1;
        // In the window the client position is the game position.
        MoveTo(w, 240, 84);
        mouse->GetPos(&x, &y);
        EXPECT_EQ(x, 240);
        EXPECT_EQ(y, 84);

        ASSERT_EQ(app.GetDraw()->SetFullScreenCentred(1), 0);
        ASSERT_EQ(app.GetDraw()->IsCentred(), 1);
        // The 800x600 picture is centred on 1280x768, so (1280-800)/2 = 240 and (768-600)/2 = 84
        // are taken off: (1039, 683) becomes the last pixel, (799, 599). Points outside the
        // picture are not clamped, so (0, 0) gives (-240, -84).
        struct Case {
            int x, y, gameX, gameY;
        } cases[] = {{240, 84, 0, 0}, {1039, 683, 799, 599}, {640, 384, 400, 300}, {0, 0, -240, -84}};
        for (const Case& c : cases) {
            MoveTo(w, c.x, c.y);
            mouse->GetPos(&x, &y);
            EXPECT_EQ(x, c.gameX) << c.x;
            EXPECT_EQ(y, c.gameY) << c.y;
        }
        // Leaving full screen must drop the offset again, so the same point reads as it did at the
        // start.
        app.GetDraw()->SetFullScreenCentred(0);
        MoveTo(w, 240, 84);
        mouse->GetPos(&x, &y);
        EXPECT_EQ(x, 240);
        EXPECT_EQ(y, 84);
    });
}

}  // namespace
