/*
 * Opens the affection screen from a running story with chosen variable values, then reads single
 * back-buffer pixels to tell which chip was drawn and where. Both ways out, the close button and
 * the right mouse button, must stop the screen and put the story back in the task list.
 */
#include "screens/lovestatus/win32/LoveStatus.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/gallery/win32/ExtrasTestSupport.h"

namespace {

using namespace extras_test;

class LoveStatusTest : public ExtrasFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            Open({{"main.txt", B("[top]\r\n")}},
                 {{"variable.csv", B(std::string("type,name,value,min,max\r\n") + kLoveVariables)}},
                 {{"好感度画面_bg.bmp", SolidBmp(800, 600, 30, 30, 30, 255)},
                  {"好感度チップセット.bmp", LoveChips()}},
                 {}));
        // Parks the mouse in the far corner so that the close button starts out not hovered, which
        // the brightness of 90 checked later relies on.
        MoveMouse(799, 599);
    }
    void TearDown() override {
        m_App.GetLoveStatus()->Close();
        CloseStory();
    }
};

TEST_F(LoveStatusTest, TheAffectionScreenPlacesEachChipByItsLevel) {
    CLoveStatus* love = m_App.GetLoveStatus();
    ASSERT_NO_FATAL_FAILURE(OpenFromStory(&CGameMain::OpenAffection, love,
                                          {{"g_好感度_ソラフェ", 0}, {"g_好感度_オルミナ", 2},
                                           {"g_好感度_ヴェスカ", 4}, {"g_好感度_トゥメリ", 7}}));
    EXPECT_EQ(Back(60, 320).r, 255);   // level 0: lowest place, sheet row 0
    EXPECT_EQ(Back(60, 300).r, 30);
    EXPECT_EQ(Back(250, 200).g, 255);  // level 2 at y 193
    EXPECT_EQ(Back(440, 140).b, 255);  // level 4 as level 3: y 133
    EXPECT_EQ(Back(630, 400).r, 30);   // level 7: no chip
    EXPECT_EQ(Back(700, 570).r, 90);   // the close button, not hovered
    MoveMouse(700, 570);
    // The hover picture reaches the back buffer only when a frame is drawn after the move.
    Frame();
    EXPECT_EQ(Back(700, 570).r, 255);
    ClickAt(700, 570);
    // Leaving takes several frames, so step 100 at a time until the story is listed, giving up
    // after 30.
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_FALSE(love->IsRunning());
}

TEST_F(LoveStatusTest, TheRightButtonLeavesToo) {
    CLoveStatus* love = m_App.GetLoveStatus();
    ASSERT_NO_FATAL_FAILURE(OpenFromStory(&CGameMain::OpenAffection, love));
    Send(WM_RBUTTONUP);
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_FALSE(love->IsRunning());
}

}  // namespace
