// The title frame by frame over a test installation with its two layout tables and no pictures or
// sounds: every sound it asks for is named in the error log as missing, which shows what it
// played, and its buttons come from the tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "screens/config/win32/Config.h"
#include "screens/saveload/win32/SaveLoad.h"
#include "game/app/win32/GameApp.h"
#include "game/lists/core/LibScramble.h"
#include "game/script/core/NumList.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/title/win32/Title.h"
#include "screens/wait/win32/TimeWait.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Rows 1-4 (before the story is cleared the fourth quits) and 6-9 of the special menu, 200 x 34
// at x 560 from y 270, 40 apart.
const char* kBefore =
    "rows,9\r\nlabel,extra,x,y,w,h,nx,ny,hx,hy,px,py,dx,dy\r\n"
    "new,0,560,270,200,34,0,0,0,0,0,0,0,0\r\nload,0,560,310,200,34,0,0,0,0,0,0,0,0\r\n"
    "config,0,560,350,200,34,0,0,0,0,0,0,0,0\r\nquit,0,560,390,200,34,0,0,0,0,0,0,0,0\r\n"
    "\r\n"
    "cg,0,560,270,200,34,0,0,0,0,0,0,0,0\r\nscene,0,560,310,200,34,0,0,0,0,0,0,0,0\r\n"
    "music,0,560,350,200,34,0,0,0,0,0,0,0,0\r\nback,0,560,390,200,34,0,0,0,0,0,0,0,0\r\n";
// After clearing: the special entry fourth and quit fifth.
const char* kAfter =
    "rows,9\r\nlabel,extra,x,y,w,h,nx,ny,hx,hy,px,py,dx,dy\r\n"
    "new,0,560,270,200,34,0,0,0,0,0,0,0,0\r\nload,0,560,310,200,34,0,0,0,0,0,0,0,0\r\n"
    "config,0,560,350,200,34,0,0,0,0,0,0,0,0\r\nspecial,0,560,390,200,34,0,0,0,0,0,0,0,0\r\n"
    "quit,0,560,430,200,34,0,0,0,0,0,0,0,0\r\n"
    "cg,0,560,270,200,34,0,0,0,0,0,0,0,0\r\nscene,0,560,310,200,34,0,0,0,0,0,0,0,0\r\n"
    "music,0,560,350,200,34,0,0,0,0,0,0,0,0\r\nback,0,560,390,200,34,0,0,0,0,0,0,0,0\r\n";

Bytes Scrambled(const char* text) {
    Bytes b = B(text);
    ScrambleLib(b.data(), uint32_t(b.size()), kLibKey);
    return b;
}

// The middle of the row in slot n (from 0) of the demo-like tables.
int RowY(int slot) { return 287 + 40 * slot; }
constexpr int kRowX = 650;

class TitleTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B("[top]\r\n")}},
            {{"variable.csv", B("type,name,value,min,max\r\n,g_clear,0,0,1\r\n")}}, {},
            {{"system4.lib", Scrambled(kBefore)}, {"system4-2.lib", Scrambled(kAfter)}}));
        m_App.GetNumList()->Load(CNumList::kFileName);
        m_Game->GetSettings()->SetDefaults();
        m_Title = m_App.GetTitle();
    }
    void TearDown() override {
        if (m_App.GetYesNoManager()->IsListed()) m_App.GetYesNoManager()->Close();
        m_Title->End();
        CloseStory();
    }
    // Frames of 100 ms until the title stands awake in the state (a state is set when the fade
    // or wait before it starts); the states seen on the way.
    std::vector<int> RunTo(int state, int frames = 300) {
        std::vector<int> seen;
        for (int i = 0; i < frames && (m_Title->GetTitleState() != state || !Listed(m_Title));
             ++i) {
            Frame(100);
            if (seen.empty() || seen.back() != m_Title->GetTitleState())
                seen.push_back(m_Title->GetTitleState());
        }
        return seen;
    }
    // The menu up and listed, after a start at the menu.
    void AtMenu(int type = 1) {
        m_Title->Start(type);
        RunTo(TITLE_MENU);
        ASSERT_EQ(m_Title->GetTitleState(), TITLE_MENU);
        ASSERT_TRUE(Listed(m_Title));
    }
    int Played(const std::string& sound) { return LogCount(sound); }

    CTitle* m_Title = nullptr;
};

TEST_F(TitleTest, TheIntroShowsTheBrandThenTheWarningThenTheMenu) {
    m_Title->Start(0);
    Frame();
    const int n = m_Title->GetCharacter();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 4);
    // Asleep while the brand logo fades in.
    EXPECT_FALSE(Listed(m_Title));
    EXPECT_EQ(m_App.GetUpdateCross()->GetOwner(), m_Title);
    const std::vector<int> seen = RunTo(TITLE_MENU, 400);
    EXPECT_EQ(seen, (std::vector<int>{TITLE_BRAND_VOICE, TITLE_WARNING, TITLE_WARNING_WAIT,
                                      TITLE_SHOW_MENU, TITLE_SHOW_BUTTONS, TITLE_GREET,
                                      TITLE_MENU}));
    const std::string v = std::to_string(n) + ".ogg";
    EXPECT_EQ(Played("brand_v" + v), 1);
    EXPECT_EQ(Played("title_v" + v), 1);
    EXPECT_EQ(Played(CTitle::kTitleBgm), 1);
    // Only the thrown character speaks.
    EXPECT_EQ(Played("brand_v"), 1);
}

TEST_F(TitleTest, AClickInTheIntroGoesStraightToTheMenu) {
    m_Title->Start(0);
    Frame();
    // The click ends the brand logo's fade; the title wakes and fades the menu in at once.
    Send(WM_LBUTTONUP);
    const std::vector<int> seen = RunTo(TITLE_MENU);
    EXPECT_EQ(seen.back(), TITLE_MENU);
    for (int s : seen) EXPECT_NE(s, TITLE_WARNING_WAIT);
    EXPECT_EQ(Played("brand_v"), 0);
    EXPECT_EQ(Played("title_v"), 1);
}

TEST_F(TitleTest, TheMouseAndTheArrowsChooseAmongTheEntriesShown) {
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    // The fourth row quits before the story is cleared.
    const struct {
        int slot, selection;
    } hovers[] = {{0, TITLE_NEW_STORY}, {1, TITLE_LOAD}, {2, TITLE_CONFIG}, {3, TITLE_QUIT}};
    for (const auto& h : hovers) {
        MoveTo(kRowX, RowY(h.slot));
        Frame(33);
        EXPECT_EQ(m_Title->GetSelection(), h.selection) << h.slot;
    }
    MoveTo(10, 10);
    Frame(33);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_NONE);
    EXPECT_EQ(Played("mouse.ogg"), 4);
    // Down from the third entry goes to quit, never into the hidden special entry.
    const int downs[] = {TITLE_NEW_STORY, TITLE_LOAD, TITLE_CONFIG, TITLE_QUIT, TITLE_NEW_STORY};
    for (int want : downs) {
        Key(VK_DOWN);
        EXPECT_EQ(m_Title->GetSelection(), want);
    }
    Key(VK_UP);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_QUIT);
    // Enter on quit asks; keys and clicks while the box is up leave the menu alone.
    Key(VK_RETURN);
    Frame(33);
    CYesNoManager* box = m_App.GetYesNoManager();
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(m_App.GetCloseRequest(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_QUIT);
    for (int i = 0; i < 7; ++i) Frame(33);
    box->WndProc(nullptr, WM_KEYUP, VK_ESCAPE, 0);
    for (int i = 0; i < 10 && box->IsOpen(); ++i) Frame(33);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(m_App.CloseConfirmed(), 0);
    EXPECT_EQ(m_App.GetCloseRequest(), 0);
    EXPECT_EQ(m_Title->GetTitleState(), TITLE_MENU);
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(TitleTest, TheFirstEntryStartsANewStory) {
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    MoveTo(kRowX, RowY(0));
    Frame(33);
    Click();
    Frame(33);
    EXPECT_EQ(Played("ok.ogg"), 1);
    EXPECT_FALSE(Listed(m_Title));
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_STORY);
}

// The load and configuration entries open their screens over the title, which ends its task
// until the screen wakes it.
TEST_F(TitleTest, TheLoadEntryOpensTheLoadScreen) {
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    MoveTo(kRowX, RowY(1));
    Frame(33);
    Click();
    Frame(33);
    EXPECT_TRUE(m_App.GetSaveLoad()->IsRunning());
    EXPECT_EQ(m_App.GetSaveLoad()->GetMode(), SAVELOAD_LOAD);
    EXPECT_FALSE(Listed(m_Title));
    m_App.GetSaveLoad()->Close();
}

TEST_F(TitleTest, TheConfigurationEntryOpensTheConfigurationScreen) {
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    MoveTo(kRowX, RowY(2));
    Frame(33);
    Click();
    Frame(33);
    EXPECT_TRUE(m_App.GetConfig()->IsRunning());
    EXPECT_FALSE(Listed(m_Title));
    m_App.GetConfig()->Close();
}

TEST_F(TitleTest, TheSpecialMenuOnceClearedAndBackByTheRightButton) {
    m_App.GetNumList()->SetValue("g_clear", 1, 0);
    ASSERT_TRUE(m_Title->IsCleared());
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    MoveTo(kRowX, RowY(4));
    Frame(33);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_QUIT);
    MoveTo(kRowX, RowY(3));
    Frame(33);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_SPECIAL);
    Click();
    Frame(33);
    EXPECT_EQ(m_Title->GetMenuMode(), TITLE_MENU_SPECIAL);
    // The arrows keep to the special entries and stop at their ends.
    MoveTo(10, 10);
    Frame(33);
    Key(VK_UP);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_BACK);
    Key(VK_DOWN);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_BACK);
    for (int i = 0; i < 4; ++i) Key(VK_UP);
    EXPECT_EQ(m_Title->GetSelection(), TITLE_PICTURES);
    Send(WM_RBUTTONUP);
    Frame(33);
    EXPECT_EQ(m_Title->GetMenuMode(), TITLE_MENU_MAIN);
    EXPECT_EQ(m_Title->GetTitleState(), TITLE_MENU);
}

TEST_F(TitleTest, TheSpecialMenuOpensThePictureGalleryAndTheTitleWaits) {
    m_App.GetNumList()->SetValue("g_clear", 1, 0);
    ASSERT_NO_FATAL_FAILURE(AtMenu());
    MoveTo(kRowX, RowY(3));
    Frame(33);
    Click();
    Frame(33);
    ASSERT_EQ(m_Title->GetMenuMode(), TITLE_MENU_SPECIAL);
    MoveTo(10, 10);
    Frame(33);
    for (int i = 0; i < 5; ++i) Key(VK_UP);
    ASSERT_EQ(m_Title->GetSelection(), TITLE_PICTURES);
    Key(VK_RETURN);
    Frame(33);
    EXPECT_TRUE(m_App.GetModeCg()->IsRunning());
    EXPECT_FALSE(Listed(m_Title));
    m_App.GetModeCg()->Close();
}

TEST_F(TitleTest, ARestartDuringAWaitLeavesOneTitle) {
    m_Title->Start(0);
    for (int i = 0; i < 100 && m_Title->GetTitleState() != TITLE_SHOW_MENU; ++i) Frame(100);
    // The warning's wait is bound to the title when the title starts again at its menu.
    ASSERT_EQ(m_App.GetTimeWait()->GetOwner(), m_Title);
    m_Title->Start(1);
    RunTo(TITLE_MENU);
    ASSERT_EQ(m_Title->GetTitleState(), TITLE_MENU);
    MoveTo(kRowX, RowY(0));
    Frame(33);
    Click();
    Frame(33);
    ASSERT_FALSE(Listed(m_Title));
    // The old wait ends in the story: it wakes nothing.
    for (int i = 0; i < 120; ++i) Frame(100);
    EXPECT_FALSE(Listed(m_Title));
    EXPECT_TRUE(Listed(m_Game));
}

}  // namespace
