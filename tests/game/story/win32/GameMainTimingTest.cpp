// Skip, auto and the cursor over a story of pages that wait for a click.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Sets both the length of the script and the limits of the skip test, so changing it keeps the two
// in step.
constexpr int kPages = 12;

// Builds one page per count, held by its own click wait. The icon tag comes first because skip and
// auto are refused while the system buttons are hidden; "done" turns 1 after the last wait has
// ended.
std::string Pages() {
    std::string s = "<SystemIcon ON>";
    for (int i = 0; i < kPages; ++i) s += "ページ" + std::to_string(i) + "<KW>";
    return s + "<Mov done, 1>";
}

class GameMainTimingTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B(Pages())}},
            {{"variable.csv", B("type,name,value,min,max\r\n,done,0,0,1\r\n")}}));
    }
    // A fatal assertion leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        // The first wait may take more than one frame to reach; the bound keeps a script that
        // never waits from looping forever.
        for (int i = 0; i < 5 && !m_Game->m_Flags.clickWait; ++i) Frame();
        ASSERT_EQ(m_Game->m_Flags.clickWait, 1);
    }
    int Done() { return m_Game->Vars()->GetValue("done"); }
    // Frames until the script has run through, at most limit.
    int FramesToEnd(int limit) {
        int n = 0;
        while (!Done() && n < limit) Frame(), ++n;
        // A script that does not finish gives back the limit, 36 for twelve pages, which fails the
        // callers' check against 13.
        return n;
    }
    // Completes the page at once, standing in for the frames that would reveal it glyph by glyph.
    void Reveal() {
        MessageWindowState* w = m_Game->GetWindowState(-1);
        m_App.GetMessageText()->ShowAll(&w->page);
    }
};

TEST_F(GameMainTimingTest, SkipRunsThroughReadTextAndUnreadTextOnlyWhenAllowed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Unread text: refused unless skipping unread text is allowed.
    m_Game->m_Settings[SystemSettings::kSkipUnread] = 0;
    m_Game->SetSkipMode(1);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    m_Game->m_Settings[SystemSettings::kSkipUnread] = 1;
    m_Game->SetSkipMode(1);
    ASSERT_EQ(m_Game->IsSkipMode(), 1);
    EXPECT_EQ(m_App.GetSystemButtons()->GetSkipLamp(), 1);
    // A page a frame, and frames are not paced.
    EXPECT_LE(FramesToEnd(3 * kPages), kPages + 1);
    EXPECT_EQ(Done(), 1);
    // Skip mode is still on after the script has ended, so the unpaced rate of 0 holds until skip
    // is switched off.
    EXPECT_EQ(m_App.GetDraw()->GetFrameRate()->GetFrameRate(), 0u);
    m_Game->SetSkipMode(0);
    EXPECT_EQ(m_App.GetDraw()->GetFrameRate()->GetFrameRate(), 30u);

    // The same pages again are read: skip is taken without the setting and runs through.
    m_Game->CloseStory();
    // Without this reset FramesToEnd would return 0 at once and the second run would prove
    // nothing.
    m_Game->Vars()->SetValue("done", 0, 1);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_Game->m_Settings[SystemSettings::kSkipUnread] = 0;
    m_Game->SetSkipMode(1);
    ASSERT_EQ(m_Game->IsSkipMode(), 1);
    EXPECT_LE(FramesToEnd(3 * kPages), kPages + 1);
    EXPECT_EQ(Done(), 1);
}

TEST_F(GameMainTimingTest, SkipAndAutoNeedTheSystemButtonsShown) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Unread text is allowed here so that the hidden buttons are the one reason left for a
    // refusal.
    m_Game->m_Settings[SystemSettings::kSkipUnread] = 1;
    m_App.GetSystemButtons()->SetGroupVisible(0, 0);
    m_Game->SetSkipMode(1);
    m_Game->SetAutoMode(1);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    // The requests of the settings go by the same rule.
    m_Game->m_Settings[SystemSettings::kAutoRequest] = 1;
    Frame();
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    // A refused request is used up too, which is why it has to be set again once the buttons are
    // back.
    EXPECT_EQ(m_Game->m_Settings[SystemSettings::kAutoRequest], 0);
    m_App.GetSystemButtons()->SetGroupVisible(0, 1);
    m_Game->m_Settings[SystemSettings::kAutoRequest] = 1;
    Frame();
    EXPECT_EQ(m_Game->IsAutoMode(), 1);
    EXPECT_EQ(m_App.GetSystemButtons()->GetAutoLamp(), 1);
}

TEST_F(GameMainTimingTest, AutoAdvancesAPageByItsTime) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_Game->m_Settings[SystemSettings::kAutoSpeed] = 8;         // 1500 ms
    m_Game->m_Settings[SystemSettings::kAutoSpeedVoiced] = 10;  // 500 ms
    m_Game->SetAutoMode(1);
    ASSERT_EQ(m_Game->IsAutoMode(), 1);
    struct Case {
        int voiced;
        uint32_t waited;
        bool revealed, advances;
    };
    // The order matters: the second case moves to a fresh page, the third needs that page
    // unrevealed, and the fourth reveals it. 1400 and 400 leave 100 ms of slack for a slow run.
    const Case cases[] = {
        {0, 1400, true, false}, {0, 1501, true, true},  {0, 5000, false, false},
        {1, 400, true, false},  {1, 501, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.voiced << " " << c.waited);
        ASSERT_EQ(m_Game->m_Flags.clickWait, 1);
        m_Game->m_Flags.voicedPage = c.voiced;
        if (c.revealed) Reveal();
        // Backdating the stamp replaces sleeping: 1501 ms ago is just past the 1500 ms of an
        // unvoiced page.
        m_Game->m_Settings[SystemSettings::kAutoTime] = int32_t(GetTimeMs() - c.waited);
        // An advance steps on to the next page's wait in the same update.
        const uint32_t position = m_Game->m_Script.position;
        m_Game->Update();
        // The position tells an advance from a standstill; clickWait is 1 in both cases, since the
        // next page waits again.
        EXPECT_EQ(m_Game->m_Script.position != position, c.advances);
    }
}

TEST_F(GameMainTimingTest, TheCursorHidesInAutoModeAfterFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_Game->Update();
    EXPECT_NE(m_App.m_hCursor, nullptr);
    m_Game->SetAutoMode(1);
    // Four seconds is inside the limit, so auto mode alone must not hide the cursor.
    m_Game->m_Input.cursorTime = GetTimeMs() - 4000;
    m_Game->Update();
    EXPECT_NE(m_App.m_hCursor, nullptr);
    m_Game->m_Input.cursorTime = GetTimeMs() - 5001;
    m_Game->Update();
    EXPECT_EQ(m_App.m_hCursor, nullptr);
    // A mouse move brings it back.
    m_Game->WndProc(m_App.GetWindow()->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_NE(m_App.m_hCursor, nullptr);
}

}  // namespace
