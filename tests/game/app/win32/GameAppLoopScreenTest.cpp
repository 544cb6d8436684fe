// The game's frame loop on a screen of 1280x768 of the test's own: every frame runs the tasks'
// update pass, then their draw pass, and the draw object presents in the update pass what the
// draw pass of the frame before drew.
#include <gtest/gtest.h>

#include <string>

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/engine/app/win32/AppTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"

namespace {

// A task ahead of the draw object that records its passes, draws one frame red and asks to quit
// once that frame is on the screen, with the quit question switched off so that the loop ends at
// the close check of that frame.
class Probe : public CTask {
public:
    Probe() {
        SetCallback(TASK_PHASE_UPDATE, &Probe::Update);
        SetCallback(TASK_PHASE_DRAW, &Probe::Draw);
    }
    int Update() {
        GetGameApp()->GetGameMain()->GetSettings()->value[SystemSettings::kConfirmBoxes] = 0;
        m_Passes += 'U';
        ++m_Frame;
        HWND w = GetGameApp()->GetWindow()->GetHandle();
        // Drawn once the window has nothing left to repaint, so that no WM_PAINT presents early.
        if (!m_PaintFrame && m_Frame >= 3 && !GetUpdateRect(w, nullptr, FALSE))
            m_PaintFrame = m_Frame;
        if (m_PaintFrame && m_Frame == m_PaintFrame + 1) m_BeforeFlip = OnScreen(w, 400, 300);
        if (m_PaintFrame && m_Frame == m_PaintFrame + 2) {
            m_AfterFlip = OnScreen(w, 400, 300);
            GetGameApp()->RequestQuit();
        }
        if (m_Frame == 600) GetGameApp()->RequestQuit();  // never left waiting
        return 0;
    }
    int Draw() {
        m_Passes += 'D';
        if (m_Frame == m_PaintFrame) {
            CDirectDrawSurface* back = GetGameApp()->GetDraw()->GetBackBuffer();
            PaintSurface(back, {0, 0, 800, 600}, RGB(255, 0, 0));
            back->AddDirtyRect(0, 0, 800, 600);
        }
        return 0;
    }
    std::string m_Passes;
    int m_Frame = 0;
    int m_PaintFrame = 0;
    COLORREF m_BeforeFlip = CLR_INVALID;
    COLORREF m_AfterFlip = CLR_INVALID;
};

TEST(GameLoop, UpdatesThenDrawsEveryFrameAndPresentsTheFrameBefore) {
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    Probe probe;
    std::string dir;
    {
        CGameApp app;
        dir = MakeTestInstallation(app, "qm_loop_");
        ASSERT_FALSE(dir.empty());
        WriteInstallationArchives(dir);
        ASSERT_EQ(app.GetTaskList()->AddTask(&probe, TASK_PRI_SCENE), CTaskList::ADD_OK);
        EXPECT_EQ(app.Run(800, 600, 2048, 0, SIZE_MODE_GAME, SCREEN_TYPE_DISPLAY, 1280, 768), 0);
        EXPECT_EQ(app.GetWindow()->GetHandle(), nullptr);
    }
    UnregisterClassA(GetWindowClassName(), GetAppInstance());
    RemoveTestInstallation(dir);

    ASSERT_NE(probe.m_PaintFrame, 0);
    EXPECT_EQ(probe.m_Frame, probe.m_PaintFrame + 2);
    std::string expected;
    for (int i = 0; i < probe.m_Frame; ++i) expected += "UD";
    EXPECT_EQ(probe.m_Passes, expected);
    // Init filled the back buffer black; the red frame reached the screen one update later.
    EXPECT_EQ(probe.m_BeforeFlip, RGB(0, 0, 0));
    EXPECT_EQ(probe.m_AfterFlip, RGB(255, 0, 0));
}

}  // namespace
