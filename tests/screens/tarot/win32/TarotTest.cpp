#include "screens/tarot/win32/Tarot.h"

#include <gtest/gtest.h>

#include "engine/app/win32/Mouse.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"

namespace {

using namespace story_test;

// Slot 2 has no card; index 6 fills slot 5. Each label records which card was taken.
const char* kScript =
    "<TarotAdd 0, cap0.bmp, 1, l0><TarotAdd 1, cap1.bmp, 2, l1><TarotAdd 2, cap2.bmp, 0, l2>"
    "<TarotAdd 3, cap3.bmp, 3, l3><TarotAdd 4, cap4.bmp, 4, l4><TarotAdd 6, cap6.bmp, 5, l6>"
    "<TarotRun>[l0]<Mov went, 1><KW>[l1]<Mov went, 2><KW>[l3]<Mov went, 4><KW>"
    "[l4]<Mov went, 5><KW>[l6]<Mov went, 6><KW>[l2]<Mov went, 9><KW>";

Files Pictures() {
    Files f = {
        {"sys_trtbg.bmp", SolidBmp(800, 600, 40, 40, 40, 255)},
        {"tarot_r99.bmp", SolidBmp(100, 150, 0, 0, 200, 255)},
        {"tarot_s99.bmp", SolidBmp(180, 250, 0, 0, 100, 255)},
        {"cap0.bmp", SolidBmp(300, 60, 255, 0, 0, 255)},
        {"cap1.bmp", SolidBmp(300, 60, 0, 255, 0, 255)},
    };
    for (int v = 1; v <= 5; ++v) {
        char name[32];
        std::snprintf(name, sizeof name, "tarot_r%02d.bmp", v);
        f.push_back({name, SolidBmp(100, 150, uint8_t(50 * v), 200, 0, 255)});
        std::snprintf(name, sizeof name, "tarot_s%02d.bmp", v);
        f.push_back({name, SolidBmp(180, 250, 250, 250, uint8_t(50 * v), 255)});
    }
    return f;
}

// The deal draws places 5, 4, 3, 2, 1, 0: slot s lies at place 5 - s.
int g_Draw = 0;
int Reversed() { return 5 - (g_Draw++ % 6); }

class TarotTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B(kScript)}},
            {{"variable.csv", B("type,name,value,min,max\r\n,went,0,0,100\r\n")}}, Pictures()));
        g_Draw = 0;
        Tarot()->SetRandom(&Reversed);
        Point(0, 0);
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        for (int i = 0; i < 40 && !Listed(Tarot()); ++i) Frame(100);
        ASSERT_TRUE(Listed(Tarot()));
        ASSERT_FALSE(Listed(m_Game));
    }
    CTarot* Tarot() { return m_App.GetTarot(); }
    CYesNoManager* Box() { return m_App.GetYesNoManager(); }
    // The player's answer to the box a click has opened: the box closed with it.
    void Answer(int answer) {
        ASSERT_TRUE(Box()->IsOpen());
        Box()->Close();
        Box()->SetAnswer(answer);
    }
    void Point(int x, int y) { m_App.GetMouse()->WndProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // The middle of the card at a place.
    void PointAt(int place) {
        Point(TarotDeal::kPlace[place].x + 50, TarotDeal::kPlace[place].y + 75);
    }
    void Click() {
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
        Frame();
    }
    // Frames until the story runs again and has set the variable.
    int WentAfter() {
        for (int i = 0; i < 40 && !(Listed(m_Game) && Var() != 0); ++i) Frame(100);
        return Var();
    }
    int Var() { return m_Game->Vars()->GetValue("went"); }
    Rgb Back(int x, int y) { return PixelAt(*m_App.GetDraw()->GetBackBuffer(), x, y); }
};

TEST_F(TarotTest, CardsAreDealtFaceDownAndTurnOverUnderTheMouse) {
    for (int p = 0; p < 6; ++p) EXPECT_EQ(Tarot()->GetSlotAt(p), 5 - p);
    Frame();
    EXPECT_EQ(Tarot()->GetHoveredPlace(), -1);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(Back(TarotDeal::kPlace[p].x + 5, TarotDeal::kPlace[p].y + 5).b, 200) << p;
    // Slot 1 (card 2) lies at place 4: its face shows there, its large picture fades in.
    PointAt(4);
    Frame();
    EXPECT_EQ(Tarot()->GetHoveredPlace(), 4);
    EXPECT_EQ(Tarot()->GetPreviousPlace(), -1);
    EXPECT_EQ(Back(TarotDeal::kPlace[4].x + 5, TarotDeal::kPlace[4].y + 5).r, 100);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Back(20, 180).r, 250);
    EXPECT_EQ(Back(20, 180).b, 100);
    // Its caption shows whole; moving to slot 0's card at place 5 fades that one out.
    EXPECT_EQ(Back(210, 10).g, 255);
    PointAt(5);
    Frame();
    EXPECT_EQ(Tarot()->GetHoveredPlace(), 5);
    EXPECT_EQ(Tarot()->GetPreviousPlace(), 4);
    const Rgb mixed = Back(210, 10);
    EXPECT_GT(mixed.g, 200);
    EXPECT_GT(mixed.r, 0);
    // The card of slot 2 has no number: a back that cannot be pointed at.
    PointAt(3);
    Frame();
    EXPECT_EQ(Tarot()->GetHoveredPlace(), -1);
    EXPECT_EQ(Back(TarotDeal::kPlace[3].x + 5, TarotDeal::kPlace[3].y + 5).b, 200);
}

TEST_F(TarotTest, OnlyTheCardAskedAboutIsTakenAndOnlyOnYes) {
    PointAt(1);  // slot 4, card 5
    Frame();
    // A yes left over from another question takes nothing.
    Box()->SetAnswer(YESNO_ANSWER_YES);
    Frame();
    EXPECT_EQ(Tarot()->GetState(), SCREEN_RUN);
    // The box answers no: the card pick stays with the same card pointed at.
    Click();
    Answer(YESNO_ANSWER_NO);
    Frame();
    EXPECT_EQ(Tarot()->GetState(), SCREEN_RUN);
    EXPECT_EQ(Tarot()->GetHoveredPlace(), 1);
    // The right button does not leave.
    Send(WM_RBUTTONDOWN);
    Send(WM_RBUTTONUP);
    Frame();
    EXPECT_EQ(Tarot()->GetState(), SCREEN_RUN);
    // Asked, then answered yes: that card is taken even when the mouse has moved off it.
    Click();
    Point(0, 0);
    Answer(YESNO_ANSWER_YES);
    Frame();
    EXPECT_EQ(WentAfter(), 5);
    EXPECT_EQ(m_Game->m_Script.cardResult, 5);
    EXPECT_FALSE(Listed(Tarot()));
}

TEST_F(TarotTest, TheSixthCardSetsTheCardResultToOne) {
    PointAt(0);  // slot 5, added with index 6
    Frame();
    Click();
    Answer(YESNO_ANSWER_YES);
    Frame();
    EXPECT_EQ(WentAfter(), 6);
    EXPECT_EQ(m_Game->m_Script.cardResult, 1);
}

}  // namespace
