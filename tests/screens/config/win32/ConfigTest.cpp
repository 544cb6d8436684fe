// The configuration screen over the story and over the title: every control by click, the
// sliders by drag, the sample line, restore defaults through the yes/no box, "option.dat".
#include "screens/config/win32/Config.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/transition/win32/UpdateCross.h"
#include "screens/config/core/ConfigSlider.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/screens/pattern/win32/ScreenFixture.h"

namespace {

using namespace screen_test;
using S = SystemSettings;

class ConfigTest : public ScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B("[top]\r\n")}}, {},
            {{"config_bg.bmp", SolidBmp(800, 600, 128, 128, 128, 255)},
             {"config_parts.bmp", PartsSheet()}},
            {{"system3-1.lib", GridTable(ConfigSettings::kRows)}}));
        m_Game->m_Settings.SetDefaults();
        InitText();
    }
    void OpenFromStory() {
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        ASSERT_EQ(m_Game->OpenConfig(), 1);
        ASSERT_TRUE(WaitListed(Config()));
    }
    CConfig* Config() { return m_App.GetConfig(); }
    int32_t Setting(int field) { return m_Game->m_Settings[field]; }
    // Presses on slider n, moves to x and lets go there.
    void Drag(int n, int x) {
        const ConfigSlider* s = ConfigSlider::Get(n);
        MoveMouse(s->x + 2, s->y + 5);
        Frame();
        Send(WM_LBUTTONDOWN);
        EXPECT_EQ(Config()->GetDraggedSlider(), n);
        MoveMouse(x, s->y + 5);
        Frame();
        Send(WM_LBUTTONUP);
        Frame();
    }
    // The preview's sample cells as they are on show.
    std::vector<Rgb> Sample() {
        std::vector<Rgb> v;
        for (int y = 456; y < 478; ++y)
            for (int x = 60; x < 60 + 22 * 8; ++x) v.push_back(Back(x, y));
        return v;
    }
    static int DarkIn(const std::vector<Rgb>& v, int firstColumn, int columns) {
        int n = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const int column = int(i % (22 * 8));
            if (column >= firstColumn && column < firstColumn + columns && v[i].r < 60) ++n;
        }
        return n;
    }
    void LeaveToStory() {
        Send(WM_RBUTTONUP);
        ASSERT_TRUE(WaitListed(m_Game));
        EXPECT_FALSE(Listed(Config()));
    }
    std::string OptionFile() { return m_Dir + "sys\\option.dat"; }
};

TEST_F(ConfigTest, OpensOverTheStoryAndReturnsWithTheSettingsWritten) {
    ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
    ASSERT_EQ(m_Game->OpenConfig(), 1);
    EXPECT_FALSE(Listed(m_Game));
    EXPECT_EQ(Config()->m_Priority, TASK_PRI_OVERLAY);
    EXPECT_EQ(Config()->Open(m_Game, nullptr), 0);
    ASSERT_TRUE(WaitListed(Config()));
    EXPECT_EQ(Config()->m_Priority, TASK_PRI_SCENE);
    EXPECT_EQ(GetFileAttributesA(OptionFile().c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NO_FATAL_FAILURE(LeaveToStory());
    EXPECT_NE(GetFileAttributesA(OptionFile().c_str()), INVALID_FILE_ATTRIBUTES);
    // The story can open it again.
    ASSERT_EQ(m_Game->OpenConfig(), 1);
}

TEST_F(ConfigTest, EveryRowByClickChangesItsSettingAndTheValuesPersist) {
    ASSERT_NO_FATAL_FAILURE(OpenFromStory());
    struct Case {
        int row, field;
        int32_t value;
    } cases[] = {
        {9, S::kFullScreenKind, 1},   {8, S::kFullScreenKind, 0},  {9, S::kFullScreenKind, 1},
        {11, S::kNoImageWaits, 1},    {10, S::kNoImageWaits, 0},   {11, S::kNoImageWaits, 1},
        {15, S::kSkipUnread, 1},      {14, S::kSkipUnread, 0},     {15, S::kSkipUnread, 1},
        {17, S::kButtonOption, 0},    {16, S::kButtonOption, 1},   {17, S::kButtonOption, 0},
        {19, S::kMouseToBoxes, 0},    {18, S::kMouseToBoxes, 1},   {19, S::kMouseToBoxes, 0},
        {20, S::kConfirmSave, 0},     {21, S::kConfirmLoad, 0},    {22, S::kConfirmQuickSave, 0},
        {23, S::kConfirmQuickLoad, 0}, {24, S::kConfirmOverwrite, 0},
        {25, S::kConfirmBackToChoice, 0}, {25, S::kConfirmBackToChoice, 1},
        {27, S::kStopVoiceOnAdvance, 0}, {26, S::kStopVoiceOnAdvance, 1},
        {27, S::kStopVoiceOnAdvance, 0},
        {28, S::kMuteAll, 1},         {29, S::kMuteMusic, 1},      {30, S::kMuteVoice, 1},
        {31, S::kMuteEffects, 1},     {31, S::kMuteEffects, 0},
        {32, S::kCharacterMute, 1},   {35, S::kCharacterMute + 2, 0},
        {32, S::kCharacterMute + 2, 1},
    };
    for (const Case& c : cases) {
        ClickRow(c.row);
        EXPECT_EQ(Setting(c.field), c.value) << "row " << c.row;
    }
    ClickRow(13);
    EXPECT_STREQ(m_Game->m_Settings.FontFace(), ConfigSettings::kMincho);
    // The row of each current value is lit with the mouse away; the other row of its pair, an
    // unset toggle and the tabs not selected are not drawn.
    MoveMouse(790, 590);
    Frame();
    const struct {
        int row;
        bool lit;
    } looks[] = {{9, true},   {8, false},  {13, true},  {12, false}, {17, true}, {16, false},
                 {25, true},  {24, false}, {28, true},  {31, false}, {35, true}, {33, false},
                 {32, true},  {6, true},   {7, false},  {1, false}};
    for (const auto& l : looks) {
        const GridRect r = GridRow(l.row);
        EXPECT_EQ(Back(r.x + 2, r.y + 2).g == 255, l.lit) << "row " << l.row;
    }
    // A tab changes only which character the mute row shows.
    ClickRow(33);
    EXPECT_EQ(Setting(S::kCharacterMute + 2), 1);
    MoveMouse(790, 590);
    Frame();
    EXPECT_EQ(Back(GridRow(32).x + 2, GridRow(32).y + 2).g, 255);  // character 0 is muted too
    // Key list asks and changes nothing; quit asks the application to close.
    const SystemSettings before = m_Game->m_Settings;
    ClickRow(1);
    AnswerBox(YESNO_ANSWER_NO);
    Frame();
    EXPECT_EQ(std::memcmp(&before, &m_Game->m_Settings, sizeof before), 0);
    EXPECT_EQ(m_App.GetCloseRequest(), 0);
    ClickRow(5);
    EXPECT_EQ(m_App.GetCloseRequest(), 1);
    AnswerBox(YESNO_ANSWER_NO);
    m_App.SetCloseRequest(0);
    Frame();
    // Back leaves; what "option.dat" holds comes back.
    ClickRow(3);
    ASSERT_TRUE(WaitListed(m_Game));
    const SystemSettings saved = m_Game->m_Settings;
    m_Game->m_Settings.SetDefaults();
    ASSERT_EQ(m_Game->ReadSystemData(CGameMain::kSystemDataFile), 1);
    EXPECT_EQ(std::memcmp(&saved, &m_Game->m_Settings, sizeof saved), 0);
    EXPECT_STREQ(m_Game->m_Settings.FontFace(), ConfigSettings::kMincho);
    EXPECT_EQ(Setting(S::kMuteAll), 1);
}

TEST_F(ConfigTest, SlidersTakeTheirValueWhereTheKnobIsLetGo) {
    ASSERT_NO_FATAL_FAILURE(OpenFromStory());
    ClickRow(36);  // character 3
    struct Case {
        int slider, x, field;
        int32_t value;
    } cases[] = {
        {1, 100, S::kTextSpeed, 0},            {1, 900, S::kTextSpeed, 10},
        {2, 168 + 105, S::kAutoSpeedVoiced, 5}, {3, 168 + 100, S::kWindowTransparency, 122},
        {3, 900, S::kWindowTransparency, 255},  {3, 0, S::kWindowTransparency, 0},
        {4, 546 + 90, S::kMasterVolume, 5},     {5, 546 + 20, S::kMusicVolume, 1},
        {6, 800, S::kVoiceVolume, 10},          {7, 500, S::kEffectVolume, 0},
        {8, 546 + 54, S::kCharacterVolume + 3, 3},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Drag(c.slider, c.x));
        EXPECT_EQ(Setting(c.field), c.value) << "slider " << c.slider << " at " << c.x;
        EXPECT_EQ(Config()->GetDraggedSlider(), 0);
        // The knob stands at its value.
        const ConfigSlider* s = ConfigSlider::Get(c.slider);
        const Rgb knob = Back(s->KnobX(c.value) + 3, s->y + 5);
        EXPECT_EQ(knob.r, 255);
        EXPECT_EQ(knob.g, 255);
        EXPECT_EQ(knob.b, 0);
    }
    // While dragged the knob follows the mouse; no row is hovered.
    const ConfigSlider* s = ConfigSlider::Get(4);
    MoveMouse(s->x + 2, s->y + 5);
    Frame();
    Send(WM_LBUTTONDOWN);
    MoveMouse(650, s->y + 5);
    Frame();
    EXPECT_EQ(Back(650 - 4 + 3, s->y + 5).b, 0);
    EXPECT_EQ(Back(650 - 4 + 3, s->y + 5).g, 255);
    EXPECT_EQ(Config()->GetHoveredRow(), 0);
    Send(WM_LBUTTONUP);
    Frame();
    EXPECT_EQ(Setting(S::kMasterVolume), (650 - 546) / 18);
}

TEST_F(ConfigTest, TheSampleFollowsTheSpeedTheFontAndTheTransparency) {
    ASSERT_NO_FATAL_FAILURE(OpenFromStory());
    // Speed 10: the whole line at once, from the frame after the click that drew it again.
    ASSERT_NO_FATAL_FAILURE(Drag(1, 900));
    Frame();
    Frame();
    const std::vector<Rgb> gothic = Sample();
    EXPECT_GT(DarkIn(gothic, 0, 22 * 8), 20);
    EXPECT_GT(DarkIn(gothic, 22 * 7, 22), 0);
    ClickRow(13);
    Frame();
    Frame();
    const std::vector<Rgb> mincho = Sample();
    EXPECT_GT(DarkIn(mincho, 0, 22 * 8), 20);
    EXPECT_NE(std::memcmp(gothic.data(), mincho.data(), gothic.size() * sizeof(Rgb)), 0);
    // Speed 0: drawn again, the line starts empty and shows a character every nine frames.
    ASSERT_NO_FATAL_FAILURE(Drag(1, 100));
    Frame();
    EXPECT_EQ(DarkIn(Sample(), 0, 22 * 8), 0);
    for (int i = 0; i < 9; ++i) Frame();
    const std::vector<Rgb> one = Sample();
    EXPECT_GT(DarkIn(one, 0, 22), 0);
    EXPECT_EQ(DarkIn(one, 22, 22 * 7), 0);
    // The panel under the line: white over grey at the opacity 255 - transparency.
    struct Case {
        int x;
        int r;
    } cases[] = {{168, 255}, {900, 128}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Drag(3, c.x));
        EXPECT_NEAR(Back(40, 444).r, c.r, 2) << c.x;
    }
}

TEST_F(ConfigTest, RestoreDefaultsAsksAndOnlyAYesResets) {
    ASSERT_NO_FATAL_FAILURE(OpenFromStory());
    ClickRow(13);
    ASSERT_NO_FATAL_FAILURE(Drag(3, 168));
    ASSERT_NO_FATAL_FAILURE(Drag(5, 546));
    ClickRow(28);
    const SystemSettings changed = m_Game->m_Settings;
    // Answered no: nothing changes and the borrowed request is cleared.
    ClickRow(2);
    AnswerBox(YESNO_ANSWER_NO);
    Frame();
    EXPECT_EQ(m_Game->m_Confirm.quickSave, 0);
    EXPECT_EQ(std::memcmp(&changed, &m_Game->m_Settings, sizeof changed), 0);
    ClickRow(2);
    AnswerBox(YESNO_ANSWER_YES);
    Frame();
    EXPECT_EQ(m_Game->m_Confirm.quickSave, 0);
    EXPECT_STREQ(m_Game->m_Settings.FontFace(), ConfigSettings::kGothic);
    EXPECT_EQ(Setting(S::kWindowMode), 1);
    EXPECT_EQ(Setting(S::kWindowTransparency), 76);
    EXPECT_EQ(Setting(S::kMusicVolume), 8);
    EXPECT_EQ(Setting(S::kMuteAll), 0);
    EXPECT_TRUE(Listed(Config()));
}

TEST_F(ConfigTest, FromTheTitleEscAsksTheTitleQuestionAndAYesJustCloses) {
    CTitleOwner title;
    ASSERT_EQ(Config()->Open(&title, Completion(&CTitleOwner::Woken)), 1);
    ASSERT_TRUE(WaitListed(Config()));
    const int woken = title.woken;
    // Back is inert from the title.
    const GridRect back = GridRow(3);
    MoveMouse(back.x + 5, back.y + 5);
    Frame();
    EXPECT_EQ(Config()->GetHoveredRow(), 0);
    Send(WM_KEYUP, VK_ESCAPE);
    EXPECT_EQ(m_Game->m_Confirm.titleReturn, 1);
    AnswerBox(YESNO_ANSWER_NO);
    Frame();
    EXPECT_EQ(m_Game->m_Confirm.titleReturn, 0);
    EXPECT_TRUE(Listed(Config()));
    Send(WM_RBUTTONUP);
    AnswerBox(YESNO_ANSWER_YES);
    Frame();  // the answer: leave, without a fade
    Frame();  // end
    EXPECT_FALSE(Listed(Config()));
    EXPECT_FALSE(Listed(m_App.GetUpdateCross()));
    EXPECT_EQ(title.woken, woken + 1);
    EXPECT_FALSE(Listed(m_Game));
    EXPECT_NE(GetFileAttributesA(OptionFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ConfigTest, BackToTheTitleLeavesTheStoryWhichClosesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenFromStory());
    ClickRow(4);
    AnswerBox(YESNO_ANSWER_YES);
    Frame();
    // Closed at once, without a fade of its own and without waking the story it was opened over.
    EXPECT_FALSE(Config()->IsRunning());
    EXPECT_FALSE(Listed(Config()));
    EXPECT_NE(m_App.GetUpdateCross()->GetOwner(), Config());
    for (int i = 0; i < 5; ++i) Frame(100);
    EXPECT_FALSE(Listed(Config()));
    EXPECT_NE(GetFileAttributesA(OptionFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
