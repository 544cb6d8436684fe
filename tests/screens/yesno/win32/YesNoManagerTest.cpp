// The yes/no box frame by frame over a test installation without pictures or sounds: the hit
// rectangles come from the layout, and every sound the box asks for is named in the error log as
// missing, which shows what it played.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

class YesNoTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B("<JumpClear>")}}, {}));
        m_Box = m_App.GetYesNoManager();
        m_Game->GetSettings()->SetDefaults();
    }
    void TearDown() override {
        if (m_Box->IsListed()) m_Box->Close();
        CloseStory();
    }
    // The frames until the panel is fully shown.
    void FadeIn() {
        for (int i = 0; i < 7 && m_Box->IsOpening(); ++i) Frame(33);
        ASSERT_FALSE(m_Box->IsOpening());
    }
    // Frames until the box has faded out; how many it took.
    int FadeOut() {
        int n = 0;
        while (m_Box->IsOpen() && n < 20) {
            Frame(33);
            ++n;
        }
        return n;
    }
    int Played(const std::string& sound) { return LogCount(sound); }

    CYesNoManager* m_Box = nullptr;
};

// Over YES and over NO on the screen.
constexpr int kYesX = 330, kYesY = 320, kNoX = 470, kNoY = 360;

TEST_F(YesNoTest, FadesInThenTakesADecisionAndFadesOut) {
    MoveTo(kYesX, kYesY);
    ASSERT_EQ(m_Box->Open(YESNO_TITLE), 1);
    EXPECT_TRUE(m_Box->IsOpen());
    EXPECT_TRUE(m_Box->IsListed());
    EXPECT_EQ(Played("dialog.ogg"), 1);
    // Six frames of fade-in; a click and Enter in them are dropped.
    const int levels[] = {50, 100, 150, 200, 250, 255};
    for (int level : levels) {
        Click();
        Key(VK_RETURN);
        Frame(33);
        EXPECT_EQ(m_Box->GetFadeLevel(), level);
        EXPECT_FALSE(m_Box->IsClosing());
    }
    // The seventh frame shows the panel whole and finds YES under the mouse.
    Frame(33);
    EXPECT_FALSE(m_Box->IsOpening());
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_YES);
    EXPECT_EQ(Played("mouse.ogg"), 1);
    Click();
    Frame(33);
    EXPECT_TRUE(m_Box->IsClosing());
    EXPECT_EQ(Played("ok.ogg"), 1);
    EXPECT_EQ(FadeOut(), 6);
    EXPECT_FALSE(m_Box->IsListed());
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_YES);
    EXPECT_EQ(Played("dialog.ogg"), 1);
}

TEST_F(YesNoTest, KeysAndTheMouseDecide) {
    struct Case {
        const char* what;
        int type;
        int x, y;  // the mouse when the panel is shown
        WPARAM arrow;  // 0: none
        bool click;    // else Enter, or Esc where the arrow is VK_ESCAPE
        int answer;    // 0: the box stays up
        const char* sound;
    };
    const Case cases[] = {
        {"Left, Enter", YESNO_TITLE, 0, 0, VK_LEFT, false, YESNO_ANSWER_YES, "ok.ogg"},
        {"Right, Enter", YESNO_TITLE, 0, 0, VK_RIGHT, false, YESNO_ANSWER_NO, "cancel.ogg"},
        {"Esc", YESNO_LOAD, kYesX, kYesY, VK_ESCAPE, false, YESNO_ANSWER_NO, "cancel.ogg"},
        {"a click on NO", YESNO_SAVE, kNoX, kNoY, 0, true, YESNO_ANSWER_NO, "cancel.ogg"},
        {"a click on YES of the quit box is silent", YESNO_QUIT, kYesX, kYesY, 0, true,
         YESNO_ANSWER_YES, nullptr},
        {"Enter over neither button", YESNO_TITLE, 10, 10, 0, false, 0, nullptr},
        {"a click over neither button", YESNO_DEFAULTS, 10, 10, 0, true, 0, nullptr},
        {"the key list closes on a click anywhere", YESNO_KEY_LIST, 10, 10, 0, true,
         YESNO_ANSWER_NO, "cancel.ogg"},
        {"the key list closes on F1", YESNO_KEY_LIST, 10, 10, VK_F1, false, YESNO_ANSWER_NO,
         "cancel.ogg"},
        {"the key list after Left, Enter", YESNO_KEY_LIST, 10, 10, VK_LEFT, false,
         YESNO_ANSWER_YES, "ok.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.x, c.y);
        const int before = c.sound ? Played(c.sound) : 0;
        const int okBefore = Played("ok.ogg");
        ASSERT_EQ(m_Box->Open(c.type), 1);
        ASSERT_NO_FATAL_FAILURE(FadeIn());
        if (c.arrow == VK_ESCAPE || c.arrow == VK_F1) {
            Send(WM_KEYUP, c.arrow);
        } else {
            if (c.arrow) Send(WM_KEYDOWN, c.arrow);
            if (c.click) Click(); else Send(WM_KEYUP, VK_RETURN);
        }
        Frame(33);
        if (c.answer == 0) {
            EXPECT_FALSE(m_Box->IsClosing());
            m_Box->Close();
            continue;
        }
        EXPECT_TRUE(m_Box->IsClosing());
        FadeOut();
        EXPECT_FALSE(m_Box->IsListed());
        EXPECT_EQ(m_Box->GetAnswer(), c.answer);
        if (c.sound) EXPECT_EQ(Played(c.sound), before + 1);
        if (!c.sound) EXPECT_EQ(Played("ok.ogg"), okBefore);
    }
}

TEST_F(YesNoTest, EveryQuestionIsAnsweredYesOrNo) {
    const int types[] = {YESNO_QUIT,    YESNO_QUIT_REPLAY, YESNO_TITLE,      YESNO_TITLE_REPLAY,
                         YESNO_LOAD,    YESNO_SAVE,        YESNO_OVERWRITE,  YESNO_CARD,
                         YESNO_QUICK_SAVE, YESNO_QUICK_LOAD, YESNO_LAST_CHOICE, YESNO_DEFAULTS,
                         YESNO_KEY_LIST};
    MoveTo(10, 10);
    for (int type : types) {
        for (WPARAM arrow : {WPARAM(VK_LEFT), WPARAM(VK_RIGHT)}) {
            SCOPED_TRACE(type);
            ASSERT_EQ(m_Box->Open(type), 1);
            EXPECT_EQ(m_Box->GetType(), type);
            ASSERT_NO_FATAL_FAILURE(FadeIn());
            Key(arrow);
            Key(VK_RETURN);
            EXPECT_LE(FadeOut(), 7);
            EXPECT_FALSE(m_Box->IsListed());
            EXPECT_EQ(m_Box->GetAnswer(), arrow == VK_LEFT ? YESNO_ANSWER_YES : YESNO_ANSWER_NO);
        }
    }
}

TEST_F(YesNoTest, SettingsAnswerYesAtOnce) {
    SystemSettings* s = m_Game->GetSettings();
    // The general switch off: the quit question sounds and is answered without a box.
    (*s)[SystemSettings::kConfirmBoxes] = 0;
    m_Box->SetAnswer(YESNO_ANSWER_NO);
    EXPECT_EQ(m_Box->Open(YESNO_QUIT), 1);
    EXPECT_FALSE(m_Box->IsOpen());
    EXPECT_FALSE(m_Box->IsListed());
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_YES);
    EXPECT_EQ(Played("dialog.ogg"), 1);
    // Defaults are always asked.
    EXPECT_EQ(m_Box->Open(YESNO_DEFAULTS), 1);
    EXPECT_TRUE(m_Box->IsOpen());
    m_Box->Close();
    // Saving into an empty slot with its own switch off: silent, though boxes are on.
    (*s)[SystemSettings::kConfirmBoxes] = 1;
    (*s)[SystemSettings::kConfirmSave] = 0;
    m_Box->SetAnswer(YESNO_ANSWER_NO);
    EXPECT_EQ(m_Box->Open(YESNO_SAVE), 1);
    EXPECT_FALSE(m_Box->IsListed());
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_YES);
    EXPECT_EQ(Played("dialog.ogg"), 2);
}

TEST_F(YesNoTest, ASecondQuestionWhileOneIsUpChangesNothing) {
    MoveTo(kNoX, kNoY);
    ASSERT_EQ(m_Box->Open(YESNO_QUIT), 1);
    ASSERT_NO_FATAL_FAILURE(FadeIn());
    EXPECT_EQ(m_Box->Open(YESNO_KEY_LIST), 0);
    EXPECT_EQ(m_Box->GetType(), YESNO_QUIT);
    // A quick question its switch would answer leaves the selection of the box on screen.
    m_Game->GetSettings()->value[SystemSettings::kConfirmQuickSave] = 0;
    EXPECT_EQ(m_Box->Open(YESNO_QUICK_SAVE), 0);
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_NO);
    Click();
    FadeOut();
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_NO);
}

TEST_F(YesNoTest, TheQuitRequestWaitsForTheBox) {
    MoveTo(kNoX, kNoY);
    m_App.SetCloseRequest(1);
    EXPECT_EQ(m_App.GetCloseRequest(), 1);
    ASSERT_TRUE(m_Box->IsOpen());
    EXPECT_EQ(m_Box->GetType(), YESNO_QUIT);
    // Further requests while it is up are ignored, and the pending one stays.
    EXPECT_EQ(m_App.RequestQuit(), 0);
    m_App.SetCloseRequest(1);
    EXPECT_EQ(m_App.GetCloseRequest(), 1);
    EXPECT_EQ(m_App.CloseConfirmed(), 0);
    ASSERT_NO_FATAL_FAILURE(FadeIn());
    Click();
    FadeOut();
    // No: the request is cleared and the game goes on.
    EXPECT_EQ(m_App.CloseConfirmed(), 0);
    EXPECT_EQ(m_App.GetCloseRequest(), 0);
    EXPECT_EQ(m_App.CloseConfirmed(), 0);
    // Yes during a replay asks the replay's question, and is taken once.
    m_Game->SetReturnMode(RETURN_SCENE_GALLERY);
    MoveTo(kYesX, kYesY);
    EXPECT_EQ(m_App.RequestQuit(), 1);
    EXPECT_EQ(m_Box->GetType(), YESNO_QUIT_REPLAY);
    ASSERT_NO_FATAL_FAILURE(FadeIn());
    Click();
    FadeOut();
    EXPECT_EQ(m_App.CloseConfirmed(), 1);
    EXPECT_EQ(m_Box->GetAnswer(), YESNO_ANSWER_NONE);
    EXPECT_EQ(m_App.CloseConfirmed(), 0);
    m_Game->SetReturnMode(RETURN_STORY);
}

}  // namespace
