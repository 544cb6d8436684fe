#include "screens/pattern/win32/ScreenTask.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/win32/Mouse.h"
#include "game/lists/core/LibScramble.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/screens/pattern/win32/ScreenFixture.h"
#include "tests/presentation/text/win32/TextTestSupport.h"
#include "tools/core/BmpWriter.h"

namespace {

using namespace story_test;
using screen_test::CTitleOwner;

// Three buttons: row 2 overlaps row 1 and wins there. In the parts sheet each button has its
// four pictures side by side: red normal, green hover, blue pressed, white disabled.
const char* const kTable =
    "test,3\r\n"
    "label,extra,x,y,w,h,nx,ny,hx,hy,px,py,dx,dy\r\n"
    "one,0,100,100,50,40,0,0,50,0,100,0,150,0\r\n"
    "two,0,120,110,50,40,0,0,50,0,100,0,150,0\r\n"
    "three,0,400,300,60,30,0,0,50,0,100,0,150,0\r\n";

Bytes PartsSheet() {
    return WriteBmp(200, 40, true, [](int x, int) -> BmpPixel {
        switch (x / 50) {
        case 0: return {255, 0, 0, 255};
        case 1: return {0, 255, 0, 255};
        case 2: return {0, 0, 255, 255};
        default: return {255, 255, 255, 255};
        }
    });
}

// The smallest screen: a grey background, its buttons drawn only when hovered, the clicked row
// recorded.
class CTestScreen : public CScreenTask {
public:
    int Open(CTask* owner, TaskCallback callback) {
        if (!OpenScreen(owner, callback, TASK_PRI_SCENE)) return 0;
        GetGameApp()->LoadImage("scr_bg.bmp", &m_Background);
        GetGameApp()->LoadImage("scr_parts.bmp", &m_Parts);
        ReadLayout("test.lib", 3, 0);
        return 1;
    }
    void AskTitleNow() { AskTitle(); }
    int clicked = -1;
    int ended = 0;

protected:
    void Compose(CDirectDrawSurface* target) override {
        target->BitBlt(0, 0, 800, 600, &m_Background, 0, 0, 0);
        for (int row = 1; row <= 3; ++row) DrawButton(target, row, 0, 0);
    }
    void OnClick(int row) override {
        if (row) PlayClickSound();
        clicked = row;
    }
    void OnEnd() override { ++ended; }
};

class ScreenTaskTest : public StoryFixture {
protected:
    void SetUp() override {
        Bytes table(kTable, kTable + std::string(kTable).size());
        ScrambleLib(table.data(), uint32_t(table.size()), kLibKey);
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B("[top]\r\n")}}, {},
                                          {{"scr_bg.bmp", SolidBmp(800, 600, 128, 128, 128, 255)},
                                           {"scr_parts.bmp", PartsSheet()}},
                                          {{"test.lib", table}}));
    }
    void TearDown() override {
        m_Screen.Close();
        CloseStory();
    }
    void MoveMouse(int x, int y) { m_App.GetMouse()->WndProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // Frames until the screen's opening fade has ended and it runs listed.
    void OpenFromTitle() {
        ASSERT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 1);
        Frame();
        for (int i = 0; i < 20 && !Listed(&m_Screen); ++i) Frame(100);
        ASSERT_TRUE(Listed(&m_Screen));
    }
    Rgb Back(int x, int y) { return PixelAt(*m_App.GetDraw()->GetBackBuffer(), x, y); }

    CTestScreen m_Screen;
    CTitleOwner m_Title;
};

TEST_F(ScreenTaskTest, OpensOnceFadesInAndIgnoresClicksDuringTheFade) {
    ASSERT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 1);
    EXPECT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 0);
    Frame();
    // Asleep during the fade: not listed, and opening it again is still refused.
    EXPECT_EQ(m_Screen.GetState(), SCREEN_RUN);
    EXPECT_FALSE(Listed(&m_Screen));
    EXPECT_TRUE(Listed(m_App.GetUpdateCross()));
    EXPECT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 0);
    MoveMouse(430, 310);
    Send(WM_LBUTTONUP);
    for (int i = 0; i < 20 && !Listed(&m_Screen); ++i) Frame(100);
    ASSERT_TRUE(Listed(&m_Screen));
    EXPECT_EQ(m_Screen.m_Priority, TASK_PRI_SCENE);
    Frame();
    EXPECT_EQ(m_Screen.clicked, -1);
    EXPECT_EQ(Back(10, 10).r, 128);
}

TEST_F(ScreenTaskTest, HoverPicksTheLastRowUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTitle());
    struct Case {
        int x, y, row;
    } cases[] = {
        {105, 105, 1},  // row 1 alone
        {130, 120, 2},  // where rows 1 and 2 overlap the later row wins
        {170, 150, 2},  // the right and bottom edges belong to the row
        {171, 150, 0},
        {0, 0, 0},      // the rows the table does not have are never hit
        {430, 310, 3},
    };
    for (const auto& c : cases) {
        MoveMouse(c.x, c.y);
        Frame();
        EXPECT_EQ(m_Screen.GetHoveredRow(), c.row) << c.x << "," << c.y;
    }
    // Row 3 hovered shows its hover picture, pressed its pressed one; row 1 is not drawn.
    EXPECT_EQ(Back(401, 301).g, 255);
    EXPECT_EQ(Back(101, 101).r, 128);
    Send(WM_LBUTTONDOWN);
    Frame();
    EXPECT_EQ(Back(401, 301).b, 255);
    Send(WM_LBUTTONUP);
    Frame();
    EXPECT_EQ(m_Screen.clicked, 3);
    // A click off every button is row 0.
    MoveMouse(700, 500);
    Send(WM_LBUTTONUP);
    Frame();
    EXPECT_EQ(m_Screen.clicked, 0);
}

TEST_F(ScreenTaskTest, RightButtonLeavesToTheTitleWithoutAFadeAndCallsTheOwnerOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTitle());
    const int wokenBefore = m_Title.woken;
    Send(WM_RBUTTONUP);
    Frame();  // leave: from the title nothing fades
    EXPECT_FALSE(Listed(m_App.GetUpdateCross()));
    Frame();  // end
    EXPECT_FALSE(Listed(&m_Screen));
    EXPECT_EQ(m_Screen.ended, 1);
    EXPECT_EQ(m_Title.woken, wokenBefore + 1);
    EXPECT_FALSE(m_Screen.IsRunning());
    EXPECT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 1);
}

TEST_F(ScreenTaskTest, FromTheStoryItFadesBackAndTheStoryRunsAgain) {
    ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
    m_Game->End();  // as the story's openers do
    ASSERT_EQ(m_Screen.Open(m_Game, Completion(&CGameMain::OnSubScreenClosed)), 1);
    for (int i = 0; i < 20 && !Listed(&m_Screen); ++i) Frame(100);
    ASSERT_TRUE(Listed(&m_Screen));
    EXPECT_FALSE(Listed(m_Game));
    Send(WM_RBUTTONUP);
    Frame();
    EXPECT_EQ(m_Screen.GetState(), SCREEN_END);
    EXPECT_TRUE(Listed(m_App.GetUpdateCross()));
    for (int i = 0; i < 20 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_FALSE(Listed(&m_Screen));
    EXPECT_EQ(m_Screen.ended, 1);
}

TEST_F(ScreenTaskTest, ClosedDuringItsFadeItIsNeverWoken) {
    ASSERT_EQ(m_Screen.Open(&m_Title, Completion(&CTitleOwner::Woken)), 1);
    Frame();
    ASSERT_TRUE(Listed(m_App.GetUpdateCross()));
    m_Screen.Close();
    for (int i = 0; i < 10; ++i) Frame(100);
    EXPECT_FALSE(Listed(&m_Screen));
    EXPECT_FALSE(Listed(m_App.GetUpdateCross()));
    EXPECT_EQ(m_Title.woken, 0);
    EXPECT_EQ(m_Screen.ended, 0);
}

TEST_F(ScreenTaskTest, BackToTitleFollowsTheBoxsAnswer) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTitle());
    CYesNoManager* box = m_App.GetYesNoManager();
    // Answered no: the screen stays and the request is cleared. The box is shown, and closed
    // here with the answer the player would give.
    m_Screen.AskTitleNow();
    ASSERT_TRUE(box->IsOpen());
    box->Close();
    box->SetAnswer(YESNO_ANSWER_NO);
    Frame();
    EXPECT_EQ(m_Game->m_Confirm.titleReturn, 0);
    EXPECT_EQ(m_Screen.GetState(), SCREEN_RUN);
    // Answered yes, opened from the title: it leaves without touching the story.
    m_Screen.AskTitleNow();
    box->Close();
    box->SetAnswer(YESNO_ANSWER_YES);
    Frame();
    Frame();
    EXPECT_FALSE(Listed(&m_Screen));
    EXPECT_EQ(m_Screen.ended, 1);
    EXPECT_FALSE(Listed(m_Game));
}

}  // namespace
