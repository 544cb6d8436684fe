#include "screens/flow/win32/Flow.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/lovestatus/win32/LoveStatus.h"
#include "tests/screens/gallery/win32/ExtrasTestSupport.h"

namespace {

using namespace extras_test;

// The flow chart, and with it the affection screen where leaving the story closes both.
// Rows 1-6 the tabs along the top (sheet 3, the button picture); every node row a 10 x 10 box at
// a place of its own (sheet 1, the icons), row 7 from the line picture (sheet 2).
Bytes FlowTable() {
    std::vector<Rect> rows;
    std::vector<int> extra;
    for (int row = 1; row <= 227; ++row) {
        if (row <= 6) {
            rows.push_back({20 + 100 * (row - 1), 10, 90, 30});
            extra.push_back(3);
        } else {
            rows.push_back({20 + 12 * ((row - 7) % 60), 100 + 12 * ((row - 7) / 60), 10, 10});
            extra.push_back(row == 7 ? 2 : 1);
        }
    }
    return Table(rows, extra);
}

const std::string kVariables = std::string("type,name,value,min,max\r\n") +
    ",flow_page,0,0,10\r\n,flow_no,0,0,100\r\n,g_flow_menu_1,0,0,10\r\n,g_flow_menu_2,0,0,10\r\n"
    ",g_root001,0,0,10\r\n,g_root002,0,0,10\r\n,g_zap001,0,0,10\r\n" + kLoveVariables;

class FlowTest : public ExtrasFixture {
protected:
    void SetUp() override {
        Files pictures = {{"Flow_icon.bmp", PartsSheet()},
                          {"Flow_button.bmp", PartsSheet()},
                          {"Flow_prologue_line.bmp", SolidBmp(400, 100, 250, 250, 0, 255)},
                          {"Flow_camp_line.bmp", SolidBmp(400, 100, 250, 250, 0, 255)},
                          {"好感度画面_bg.bmp", SolidBmp(800, 600, 30, 30, 30, 255)},
                          {"好感度チップセット.bmp", LoveChips()}};
        const char* backgrounds[] = {"Flow_BGa.bmp", "Flow_BGb.bmp", "Flow_BGc.bmp",
                                     "Flow_BGd.bmp", "Flow_BGe.bmp"};
        for (int i = 0; i < 5; ++i)
            pictures.push_back({backgrounds[i], SolidBmp(800, 600, uint8_t(10 + i), 128, 128, 255)});
        ASSERT_NO_FATAL_FAILURE(Open({{"main.txt", B("[top]\r\n")}},
                                     {{"variable.csv", B(kVariables)}}, pictures,
                                     {{"system7-1.lib", FlowTable()}}));
        MoveMouse(799, 599);
    }
    void TearDown() override {
        m_App.GetFlow()->Close();
        m_App.GetLoveStatus()->Close();
        CloseStory();
    }
    // The colour of a node row's box.
    Rgb Node(int row) { return Back(20 + 12 * ((row - 7) % 60) + 5, 100 + 12 * ((row - 7) / 60) + 5); }
};

TEST_F(FlowTest, ThePageOfTheStoryShowsTheNodesWhoseFlagsAreOneAndTheCurrentNode) {
    CFlow* flow = m_App.GetFlow();
    ASSERT_NO_FATAL_FAILURE(OpenFromStory(&CGameMain::OpenFlowChart, flow,
                                          {{"flow_page", 1}, {"flow_no", 2}, {"g_root001", 1},
                                           {"g_root002", 1}, {"g_zap001", 2},
                                           {"g_flow_menu_1", 1}, {"g_flow_menu_2", 1}}));
    EXPECT_EQ(flow->GetPage(), 0);
    EXPECT_EQ(flow->m_Priority, TASK_PRI_SCENE);
    EXPECT_EQ(Back(700, 500).r, 10);   // the first page's background
    EXPECT_EQ(Node(7).g, 250);         // the fixed row, from the line picture
    EXPECT_EQ(Node(8).r, 255);         // g_root001: normal picture
    EXPECT_EQ(Node(9).b, 255);         // g_root002, the current node: pressed picture
    EXPECT_EQ(Node(18).r, 10);         // g_zap001 is 2: hidden
    // Tabs: the current page's (1) in its hover picture, tab 2 shown, tabs 3-5 hidden.
    EXPECT_EQ(Back(25, 15).g, 255);
    EXPECT_EQ(Back(125, 15).r, 255);
    EXPECT_EQ(Back(225, 15).r, 10);
    MoveMouse(225, 15);
    Frame();
    EXPECT_EQ(flow->GetHoveredRow(), 0);
    // Tab 2 changes the page through a fade.
    ClickAt(125, 15);
    ASSERT_NO_FATAL_FAILURE(UntilListed(flow));
    Frame();
    EXPECT_EQ(flow->GetPage(), 1);
    EXPECT_EQ(Back(700, 500).r, 11);
    // The back tab leaves; the story runs again.
    ClickAt(525, 15);
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_FALSE(flow->IsRunning());
}

TEST_F(FlowTest, WithoutAStoryPageTheChartOpensOnNoPage) {
    CFlow* flow = m_App.GetFlow();
    ASSERT_NO_FATAL_FAILURE(OpenFromStory(&CGameMain::OpenFlowChart, flow));
    EXPECT_EQ(flow->GetPage(), -1);
    EXPECT_EQ(Back(700, 500).r, 0);
    EXPECT_EQ(Node(7).r, 0);
    EXPECT_EQ(Back(525, 15).r, 255);  // the back tab is always there
    Send(WM_RBUTTONUP);
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
}

TEST_F(FlowTest, LeavingTheStoryClosesTheFlowChartAndTheAffectionScreen) {
    struct Case {
        int (CGameMain::*opener)();
        CScreenTask* screen;
    } cases[] = {{&CGameMain::OpenFlowChart, m_App.GetFlow()},
                 {&CGameMain::OpenAffection, m_App.GetLoveStatus()}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenFromStory(c.opener, c.screen));
        m_Game->LeaveStory();
        Frame();
        EXPECT_FALSE(Listed(c.screen));
        EXPECT_FALSE(c.screen->IsRunning());
    }
}

}  // namespace
