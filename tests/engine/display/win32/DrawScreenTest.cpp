// Presentation and display switches on a screen of 1280x768 of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/core/ErrorLog.h"
#include "engine/app/win32/Mouse.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "tests/engine/app/win32/AppTestSupport.h"

namespace {

using App = BodyApp<CQovApp>;

// Wraps RunWithBody for CQovApp. With gdiOnly left at 0 the application comes up on DirectDraw;
// the system menu test passes 1 to get the GDI form.
void RunApp(std::function<void(App&)> body, int gdiOnly = 0) {
    RunWithBody<CQovApp>(std::move(body), gdiOnly);
}

// Reads one pixel through the surface's DC. The check is EXPECT, not ASSERT, because ASSERT can
// only be used in a function returning void. The DC is given back before the colour is returned,
// so the next drawing call finds the surface free.
COLORREF BackBufferPixel(CDraw* draw, int x, int y) {
    HDC dc = nullptr;
    EXPECT_EQ(draw->GetBackBuffer()->GetDC(&dc), 0);
    COLORREF c = GetPixel(dc, x, y);
    draw->GetBackBuffer()->ReleaseDC(dc);
    return c;
}

TEST(Draw, RunMakesTheBackBufferOfTheDisplaySizeAndListsItAfterTheDisplayPart) {
    RunApp([](App& app) {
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
        // The list is compared by address and order. The cast takes the CMsgHandler base reached
        // through CDisplayMode, which is the pointer the list holds for the draw object; the back
        // buffer must come straight after it.
        std::vector<CMsgHandler*> expected = {app.GetWindow(), &app, GetDirectDrawManager(),
                                              static_cast<CDisplayMode*>(draw), back,
                                              app.GetSoundManager(), app.GetMouse()};
        // ASSERT stops here on a wrong count, so the loop never asks the list for an index it may
        // not have.
        ASSERT_EQ(list->GetCount(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(list->GetAt(static_cast<int>(i)), expected[i]) << i;
    });
}

TEST(Draw, WindowPresentationCopiesOnlyTheDirtyAreaClippedToTheBackBuffer) {
    RunApp([](App& app) {
        CDraw* draw = app.GetDraw();
        CDirectDrawSurface* back = draw->GetBackBuffer();
        HWND w = app.Window();
        PaintSurface(back, {0, 0, 800, 600}, RGB(255, 0, 0));
        back->AddDirtyRect(0, 0, 800, 600);
        // A marker in the error log: if it is still the last entry after Present, presenting
        // logged nothing.
        g_ErrorLog.Printf("before");
        draw->Present();
        EXPECT_EQ(g_ErrorLog.GetLast(), "before");
        // Present uses up the dirty area. The next step relies on this: a mark left behind would
        // let the blue through.
        EXPECT_FALSE(back->IsDirty());
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(255, 0, 0));
        // The last pixel of the 800x600 area, at 800-1 and 600-1, catches a copy that stops one
        // pixel short.
        EXPECT_EQ(OnScreen(w, 799, 599), RGB(255, 0, 0));

        // Drawn but not marked: nothing reaches the screen.
        PaintSurface(back, {0, 0, 800, 600}, RGB(0, 0, 255));
        draw->Present();
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(255, 0, 0));

        // A dirty area reaching past the back buffer is cut to it, not refused by DirectDraw.
        g_ErrorLog.Printf("before");
        // The rectangle begins above and left of the surface and ends beyond 1280x768, so all four
        // sides need cutting. The blue painted in the step before only now becomes visible, which
        // shows that it was waiting for a mark.
        back->AddDirtyRect(-100, -100, 5000, 5000);
        draw->Present();
        EXPECT_EQ(g_ErrorLog.GetLast(), "before");
        EXPECT_EQ(OnScreen(w, 10, 10), RGB(0, 0, 255));
        EXPECT_EQ(OnScreen(w, 799, 599), RGB(0, 0, 255));
    });
}

TEST(Draw, FullScreenThatTheDisplayCannotTakeStaysInTheWindow) {
    // 800x600 is no mode of the 1280x768 screen.
    RunApp([](App& app) {
        CDraw* draw = app.GetDraw();
        HWND w = app.Window();
        // A non-zero result reports the refusal. The checks below require that nothing of the
        // attempt remains: flags, topmost style, system menu and client size are those of the
        // window.
        EXPECT_NE(draw->SetFullScreen(1), 0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
        EXPECT_EQ(draw->IsCentred(), 0);
        EXPECT_FALSE(IsTopmost(w));
        EXPECT_TRUE(HasMoveCommand(w));
        RECT r;
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, 800);
        EXPECT_EQ(r.bottom, 600);
        // If this flag stayed set, later WM_DISPLAYCHANGE messages would be taken for part of a
        // switch and the back buffer would not be restored.
        EXPECT_EQ(draw->m_bChanging, 0);
    });
}

TEST(Draw, CentredFullScreenShowsTheGameImageBetweenBlackBarsAndReturnsToTheWindow) {
    RunApp([](App& app) {
        CDraw* draw = app.GetDraw();
        HWND w = app.Window();
        // This form keeps the screen at 1280x768 and needs no 800x600 mode, so it succeeds where
        // SetFullScreen is refused.
        EXPECT_EQ(draw->SetFullScreenCentred(1), 0);
        EXPECT_EQ(draw->IsFullScreen(), 1);
        EXPECT_EQ(draw->IsCentred(), 1);
        EXPECT_TRUE(IsTopmost(w));
        EXPECT_FALSE(HasMoveCommand(w));
        RECT r;
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, 1280);
        EXPECT_EQ(r.bottom, 768);
        // Something outside the game image of the back buffer is painted over black.
        PaintSurface(draw->GetBackBuffer(), {0, 0, 1280, 768}, RGB(0, 255, 255));
        PaintSurface(draw->GetBackBuffer(), {0, 0, 800, 600}, RGB(255, 0, 0));
        // No AddDirtyRect call comes before this, unlike in the window test: the centred image has
        // to appear without a mark from the caller.
        draw->Present();
        // The image starts at (1280-800)/2 = 240 across and (768-600)/2 = 84 down, and its last
        // pixel is at 240+799 = 1039 and 84+599 = 683.
        EXPECT_EQ(OnScreen(w, 240, 84), RGB(255, 0, 0));
        EXPECT_EQ(OnScreen(w, 1039, 683), RGB(255, 0, 0));
        // Each point lies one pixel outside one edge of the image: left, right, top, bottom. An
        // image off by a single pixel, or cyan leaking from the back buffer, fails here.
        for (POINT bar : {POINT{239, 300}, POINT{1040, 300}, POINT{640, 83}, POINT{640, 684}})
            EXPECT_EQ(OnScreen(w, bar.x, bar.y), RGB(0, 0, 0)) << bar.x << "," << bar.y;

        EXPECT_EQ(draw->SetFullScreenCentred(0), 0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
        EXPECT_EQ(draw->IsCentred(), 0);
        EXPECT_FALSE(IsTopmost(w));
        EXPECT_TRUE(HasMoveCommand(w));
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, 800);
        EXPECT_EQ(r.bottom, 600);
    });
}

TEST(Draw, OnlyTheDirectDrawFullScreenTakesMoveOffTheSystemMenu) {
    // A client area of the screen's size, so that both forms can set their display mode.
    struct Case {
        const char* form;
        int gdiOnly;
        bool moveInFullScreen;
    } cases[] = {{"DirectDraw", 0, false}, {"GDI", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        RunApp(
            [&c](App& app) {
                CDraw* draw = app.GetDraw();
                HWND w = app.Window();
                // Makes sure that gdiOnly really chose the form under test; otherwise both cases
                // could run on the same one and still look plausible.
                EXPECT_EQ(GetDirectDrawManager()->GetFormat() == PIXEL_FORMAT_GDI, c.gdiOnly == 1);
                // Run made an 800x600 window, and that size is no mode of this screen. Changing
                // the stored client size makes SetFullScreen ask for 1280x768 instead.
                draw->m_ClientWidth = 1280;
                draw->m_ClientHeight = 768;
                EXPECT_TRUE(HasMoveCommand(w));
                EXPECT_EQ(draw->SetFullScreen(1), 0);
                EXPECT_EQ(draw->IsFullScreen(), 1);
                EXPECT_TRUE(IsTopmost(w));
                EXPECT_EQ(HasMoveCommand(w), c.moveInFullScreen);
                draw->SetFullScreen(0);
                EXPECT_EQ(draw->IsFullScreen(), 0);
                EXPECT_FALSE(IsTopmost(w));
                EXPECT_TRUE(HasMoveCommand(w));
            },
            c.gdiOnly);
    }
}

TEST(Draw, LeavingFullScreenOnADesktopOfTheClientSizeDoesNotEnterItAgain) {
    RunApp([](App& app) {
        CDraw* draw = app.GetDraw();
        // A window of the desktop's size: the desktop mode can always be set.
        draw->m_ClientWidth = draw->m_DesktopWidth;
        draw->m_ClientHeight = draw->m_DesktopHeight;
        // The flag is set by hand, with no real switch before it. If the way out marked full
        // screen whenever a display mode could be set, the flag would end at 1 here.
        draw->m_bFullScreen = 1;
        draw->SetFullScreen(0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
        // The first call cleared the flag, so it is set again to put the centred switch through
        // the same check.
        draw->m_bFullScreen = 1;
        draw->SetFullScreenCentred(0);
        EXPECT_EQ(draw->IsFullScreen(), 0);
    });
}

TEST(Draw, DisplayChangeRebuildsSurfacesAndRestoresTheBackBufferUnlessSwitching) {
    RunApp([](App& app) {
        CDraw* draw = app.GetDraw();
        HWND w = app.Window();
        CDirectDrawSurface* back = draw->GetBackBuffer();
        // Losing the activation saves the back buffer into the backup image.
        PaintSurface(back, {0, 0, 1280, 768}, RGB(0, 128, 0));
        // SendMessage returns after the window procedure has run, so the backup image can be read
        // at once.
        SendMessageA(w, WM_ACTIVATEAPP, FALSE, 0);
        // Pixels are stored blue, green, red: index 1 is the green value 128 and index 0 the blue
        // value 0.
        const uint8_t* saved = draw->GetBackup()->GetPixel(5, 5);
        EXPECT_EQ(saved[1], 128);
        EXPECT_EQ(saved[0], 0);

        // Blue makes the buffer differ from the green backup. From here on a blue pixel means that
        // the buffer was left alone and a green one that it was restored.
        PaintSurface(back, {0, 0, 1280, 768}, RGB(0, 0, 255));
        // With the flag set the message is logged, but the back buffer keeps its pixels.
        draw->m_bChanging = 1;
        SendMessageA(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 768));
        EXPECT_EQ(g_ErrorLog.GetLast(), "が来たよ");
        EXPECT_EQ(BackBufferPixel(draw, 5, 5), RGB(0, 0, 255));
        draw->m_bChanging = 0;

        SendMessageA(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 768));
        // The surface object stays the same while what it holds is rebuilt, so the pointer taken
        // at the start is still good and must be registered with the manager.
        EXPECT_NE(back->GetSurface(), nullptr);
        EXPECT_EQ(back->GetWidth(), 1280);
        EXPECT_TRUE(GetDirectDrawManager()->IsRegistered(back));
        EXPECT_EQ(BackBufferPixel(draw, 5, 5), RGB(0, 128, 0));
        // The far corner shows that the whole 1280x768 surface comes back, not just the 800x600
        // game image.
        EXPECT_EQ(BackBufferPixel(draw, 1279, 767), RGB(0, 128, 0));
    });
}

}  // namespace
