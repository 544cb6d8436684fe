/*
 * Runs a complete application for each test and checks how its CDraw part creates, presents,
 * switches and restores the display surfaces. RunApp sets the application globals, builds a
 * DrawApp and calls Run, which makes the window and devices and then enters the overridden
 * MainLoop. That handles the waiting messages and passes the application to the test's body, so
 * the body may use the devices only until it returns. Colours are painted through a surface's DC
 * and read back from the back buffer or from the window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/core/ErrorLog.h"
#include "engine/app/win32/AppGlobals.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/app/win32/Mouse.h"
#include "engine/app/win32/QovApp.h"

namespace {

// An application whose main loop is the test body, with the window and devices Run made.
class DrawApp : public CQovApp {
public:
    explicit DrawApp(std::function<void(DrawApp&)> body) : m_Body(std::move(body)) {}
    // Pumping first handles the messages left from creating the window, so that they do not arrive
    // in the middle of the body. Returning 0 ends the application with the result RunApp expects.
    int MainLoop() override {
        Pump();
        m_Body(*this);
        return 0;
    }
    // PumpMessage handles a message, then the peek looks for another without removing it. A round
    // ends when PumpMessage returns 0 or the queue is empty; 50 rounds give messages posted in the
    // meantime a chance to be handled too.
    void Pump() {
        for (int i = 0; i < 50; ++i)
            while (PumpMessage() && PeekMessageA(&m_Msg, nullptr, 0, 0, PM_NOREMOVE)) {
            }
    }
    std::function<void(DrawApp&)> m_Body;
    MSG m_Msg;
};

void RunApp(std::function<void(DrawApp&)> body) {
    // The globals come first because the window class name and instance used below belong to them.
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    DrawApp app(std::move(body));
    EXPECT_EQ(app.Run(800, 600, 2048, 0, 0, 1, 1280, 768), 0);
    // A window class stays registered until the process ends or it is removed, so it is removed
    // here for the next test to start afresh.
    UnregisterClassA(GetWindowClassName(), GetAppInstance());
}

// Fills a rectangle of a surface through its DC.
void Paint(CDirectDrawSurface* s, RECT r, COLORREF colour) {
    HDC dc = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it. Painting does not mark
    // the area dirty; a test that wants it shown must call AddDirtyRect as well.
    ASSERT_EQ(s->GetDC(&dc), 0);
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    // The brush belongs to this helper and would leak on every call if it were not deleted.
    DeleteObject(brush);
    s->ReleaseDC(dc);
}

// What the window shows at a point of its client area (Wine reads the screen DC as black).
COLORREF OnScreen(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

COLORREF BackBufferPixel(CDraw* draw, int x, int y) {
    HDC dc = nullptr;
    // EXPECT is used because the function returns a value, which ASSERT does not allow.
    EXPECT_EQ(draw->GetBackBuffer()->GetDC(&dc), 0);
    COLORREF c = GetPixel(dc, x, y);
    draw->GetBackBuffer()->ReleaseDC(dc);
    return c;
}

TEST(Draw, RunMakesTheBackBufferOfTheDisplaySizeAndListsItAfterTheDisplayPart) {
    RunApp([](DrawApp& app) {
        CDraw* draw = app.GetDraw();
        CDirectDrawSurface* back = draw->GetBackBuffer();
        EXPECT_EQ(back->GetWidth(), 1280);
        EXPECT_EQ(back->GetHeight(), 768);
        EXPECT_EQ(back->GetFormat(), GetDirectDrawManager()->GetFormat());
        EXPECT_NE(back->GetFormat(), 0);
        EXPECT_EQ(back->GetCaps(), 0x800);
        EXPECT_EQ(draw->GetBackup()->GetWidth(), 1280);
        EXPECT_EQ(draw->GetBackup()->GetHeight(), 768);
        EXPECT_EQ(draw->GetFrameRate()->GetFrameRate(), 30u);
        CMsgHandlerList* list = app.GetWindow()->GetHandlerList();
        // Compares order and identity, not just membership. The draw object is entered through its
        // CDisplayMode part, so the cast is needed to get the address the list holds.
        std::vector<CMsgHandler*> expected = {app.GetWindow(), &app, GetDirectDrawManager(),
                                              static_cast<CDisplayMode*>(draw), back,
                                              app.GetSoundManager(), app.GetMouse()};
        ASSERT_EQ(list->GetCount(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(list->GetAt(static_cast<int>(i)), expected[i]) << i;
    });
}

TEST(Draw, WindowPresentationCopiesOnlyTheDirtyAreaClippedToTheBackBuffer) {
    RunApp([](DrawApp& app) {
        CDraw* draw = app.GetDraw();
        CDirectDrawSurface* back = draw->GetBackBuffer();
        HWND w = app.GetWindow()->GetHandle();
        Paint(back, {0, 0, 800, 600}, RGB(255, 0, 0));
        back->AddDirtyRect(0, 0, 800, 600);
        // Puts a known last entry into the log, so that anything Present reports would replace it.
        g_ErrorLog.Printf("before");
        draw->Present();
        EXPECT_EQ(g_ErrorLog.GetLast(), "before");
        // The mark must be gone after presenting, or the unmarked blue below would be copied as
        // well.
        EXPECT_FALSE(back->IsDirty());
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(255, 0, 0));
        EXPECT_EQ(OnScreen(w, 799, 599), RGB(255, 0, 0));

        // Drawn but not marked: nothing reaches the screen.
        Paint(back, {0, 0, 800, 600}, RGB(0, 0, 255));
        draw->Present();
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(255, 0, 0));

        // A dirty area reaching past the back buffer is cut to it, not refused by DirectDraw.
        g_ErrorLog.Printf("before");
        // Reaches past every edge of the 1280x768 surface. Without clipping the copy would fail
        // and leave a log entry in place of the marker.
        back->AddDirtyRect(-100, -100, 5000, 5000);
        draw->Present();
        EXPECT_EQ(g_ErrorLog.GetLast(), "before");
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(0, 0, 255));
        EXPECT_EQ(OnScreen(w, 799, 599), RGB(0, 0, 255));
    });
}

TEST(Draw, FullScreenThatTheDisplayCannotTakeStaysInTheWindow) {
    // The rig's screen is 1280x1024: neither 800x600 nor 1280x768 can be set.
    RunApp([](DrawApp& app) {
        CDraw* draw = app.GetDraw();
        HWND w = app.GetWindow()->GetHandle();
        using Switch = int (CDraw::*)(int);
        // Both switches run in the same application, so the second also shows that the refused
        // first one left a state from which another attempt can be made.
        for (Switch sw : {static_cast<Switch>(&CDraw::SetFullScreen),
                          static_cast<Switch>(&CDraw::SetFullScreenCentred)}) {
            EXPECT_NE((draw->*sw)(1), 0);
            EXPECT_EQ(draw->IsFullScreen(), 0);
            EXPECT_EQ(draw->IsCentred(), 0);
            EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
            RECT r;
            GetClientRect(w, &r);
            EXPECT_EQ(r.right, 800);
            EXPECT_EQ(r.bottom, 600);
            // A refused switch must clear the flag, since a display change that arrives while it
            // is set does not restore the back buffer.
            EXPECT_EQ(draw->m_bChanging, 0);
        }
    });
}

TEST(Draw, LeavingFullScreenOnADesktopOfTheClientSizeDoesNotEnterItAgain) {
    RunApp([](DrawApp& app) {
        CDraw* draw = app.GetDraw();
        // A window of the desktop's size: the desktop mode can always be set.
        draw->m_ClientWidth = draw->m_DesktopWidth;
        draw->m_ClientHeight = draw->m_DesktopHeight;
        // Pretends to be in full screen without switching. Leaving must end with 0 even though a
        // mode of the client's size is available.
        draw->m_bFullScreen = 1;
        draw->SetFullScreen(0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
        // Set again because the call above cleared it; now the centred switch takes the same path.
        draw->m_bFullScreen = 1;
        draw->SetFullScreenCentred(0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
    });
}

TEST(Draw, DisplayChangeRebuildsSurfacesAndRestoresTheBackBufferUnlessSwitching) {
    RunApp([](DrawApp& app) {
        CDraw* draw = app.GetDraw();
        HWND w = app.GetWindow()->GetHandle();
        CDirectDrawSurface* back = draw->GetBackBuffer();
        // Losing the activation saves the back buffer into the backup image.
        Paint(back, {0, 0, 1280, 768}, RGB(0, 128, 0));
        SendMessageA(w, WM_ACTIVATEAPP, FALSE, 0);
        const uint8_t* saved = draw->GetBackup()->GetPixel(5, 5);
        // Byte 1 of a stored pixel is green and byte 0 is blue, so RGB(0, 128, 0) reads as 128 and
        // 0.
        EXPECT_EQ(saved[1], 128);
        EXPECT_EQ(saved[0], 0);

        // The buffer now differs from its backup, which lets the two messages below be told apart:
        // blue if ignored, green if restored.
        Paint(back, {0, 0, 1280, 768}, RGB(0, 0, 255));
        draw->m_bChanging = 1;
        // The message gives the screen's 1280x1024, while the back buffer is 1280x768 from the
        // arguments of Run.
        SendMessageA(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
        EXPECT_EQ(g_ErrorLog.GetLast(), "が来たよ");
        EXPECT_EQ(BackBufferPixel(draw, 5, 5), RGB(0, 0, 255));
        draw->m_bChanging = 0;

        // The same message with the flag cleared rebuilds the surface and copies the backup into
        // it.
        SendMessageA(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
        EXPECT_NE(back->GetSurface(), nullptr);
        EXPECT_EQ(back->GetWidth(), 1280);
        EXPECT_TRUE(GetDirectDrawManager()->IsRegistered(back));
        EXPECT_EQ(BackBufferPixel(draw, 5, 5), RGB(0, 128, 0));
        // The last pixel of the last row, 1280-1 and 768-1, shows that the restore covers the full
        // surface.
        EXPECT_EQ(BackBufferPixel(draw, 1279, 767), RGB(0, 128, 0));
    });
}

}  // namespace
