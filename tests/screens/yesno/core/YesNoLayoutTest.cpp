#include <gtest/gtest.h>

#include <cstdint>

#include "screens/yesno/core/YesNoLayout.h"
#include "screens/yesno/core/YesNoType.h"

namespace {

TEST(YesNoAutoAnswerTest, EachQuestionIsAskedOrAnsweredByItsSwitches) {
    struct Case {
        int type;
        int confirm;   // settings int 4
        int own;       // the question's own switch (ints 82-87), where it has one
        bool silent;   // yes before the dialog sound
        bool afterSound;
    };
    const Case cases[] = {
        // The general switch answers the quit, title and card questions, after the sound.
        {YESNO_QUIT, 1, 1, false, false},
        {YESNO_QUIT, 0, 1, false, true},
        {YESNO_QUIT_REPLAY, 0, 1, false, true},
        {YESNO_TITLE, 0, 1, false, true},
        {YESNO_CARD, 0, 1, false, true},
        // Saving into an empty slot is silent with its own switch off, even when boxes are on.
        {YESNO_SAVE, 1, 0, true, false},
        {YESNO_SAVE, 0, 1, false, true},
        {YESNO_LOAD, 1, 0, true, false},
        {YESNO_OVERWRITE, 1, 0, true, false},
        // The quick questions have their own switch only.
        {YESNO_QUICK_SAVE, 0, 1, false, false},
        {YESNO_QUICK_SAVE, 1, 0, true, false},
        {YESNO_QUICK_LOAD, 1, 0, true, false},
        {YESNO_LAST_CHOICE, 1, 0, true, false},
        // Defaults and the key list always show.
        {YESNO_DEFAULTS, 0, 0, false, false},
        {YESNO_KEY_LIST, 0, 0, false, false},
    };
    const int own[] = {82, 83, 84, 85, 86, 87};
    for (const Case& c : cases) {
        int32_t settings[88] = {};
        settings[4] = c.confirm;
        for (int n : own) settings[n] = c.own;
        EXPECT_EQ(YesNoAutoAnswer::Silent(c.type, settings), c.silent) << c.type;
        EXPECT_EQ(YesNoAutoAnswer::AfterSound(c.type, settings), c.afterSound) << c.type;
    }
    // Each question reads its own switch, not a neighbour's.
    const int switchOf[][2] = {{YESNO_SAVE, 82}, {YESNO_LOAD, 83}, {YESNO_QUICK_SAVE, 84},
                               {YESNO_QUICK_LOAD, 85}, {YESNO_OVERWRITE, 86},
                               {YESNO_LAST_CHOICE, 87}};
    for (const auto& s : switchOf) {
        int32_t settings[88] = {};
        settings[4] = 1;
        for (int n : own) settings[n] = n == s[1] ? 0 : 1;
        for (const auto& t : switchOf)
            EXPECT_EQ(YesNoAutoAnswer::Silent(t[0], settings), t[0] == s[0]) << t[0] << " " << s[1];
    }
}

TEST(YesNoLayoutTest, BoxesShowTheirQuestionOnThePanelAndTheKeyListCoversTheScreen) {
    const struct {
        int type;
        int32_t sx, sy;
    } strips[] = {{YESNO_QUIT, 224, 0},         {YESNO_QUIT_REPLAY, 0, 0},
                  {YESNO_TITLE, 0, 0},          {YESNO_LOAD, 0, 96},
                  {YESNO_SAVE, 224, 48},        {YESNO_OVERWRITE, 224, 144},
                  {YESNO_QUICK_SAVE, 224, 96},  {YESNO_QUICK_LOAD, 0, 144},
                  {YESNO_LAST_CHOICE, 0, 192},  {YESNO_DEFAULTS, 0, 48}};
    for (const auto& s : strips) {
        const YesNoLayout l = YesNoLayout::For(s.type);
        EXPECT_EQ(l.strip.sx, s.sx) << s.type;
        EXPECT_EQ(l.strip.sy, s.sy) << s.type;
        EXPECT_TRUE(l.panel.enabled && l.yes.enabled && l.no.enabled && l.strip.enabled);
        // YES at (323, 314) and NO at (323, 346) on the screen.
        EXPECT_EQ(l.panel.x + l.yes.x, 323);
        EXPECT_EQ(l.panel.y + l.yes.y, 314);
        EXPECT_EQ(l.panel.y + l.no.y, 346);
        EXPECT_EQ(l.no.sy, 24);
    }
    const YesNoLayout keys = YesNoLayout::For(YESNO_KEY_LIST);
    EXPECT_EQ(keys.panel.width, 800);
    EXPECT_EQ(keys.panel.height, 600);
    EXPECT_FALSE(keys.yes.enabled || keys.no.enabled || keys.strip.enabled);
    EXPECT_EQ(keys.no.width, 800);
    EXPECT_EQ(keys.no.height, 600);
}

}  // namespace
