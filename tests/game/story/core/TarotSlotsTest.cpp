/*
 * Checks the card slots: how Add sorts its names into file and label, which slot an index fills,
 * and how long names are cut. Clear has to run before the first Add; -1 clears the whole table, a
 * slot number just that slot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/story/core/TarotSlots.h"

namespace {

TEST(TarotSlotsTest, CardsTakeTheTwoNameRuleAndIndexSixFillsSlotFive) {
    TarotSlots t;
    t.Clear(-1);
    EXPECT_EQ(t.Add(0, "lab0", "", "cap0.bmp", 3), 1);
    EXPECT_EQ(t.Add(2, "b.txt", "lab2", "cap2.bmp", 7), 1);
    // An empty or null second name makes the first one the label; with two names the first is the
    // file. Index 6 lands in slot 5 but keeps 6 as its id.
    EXPECT_EQ(t.Add(6, "lab6", nullptr, "cap6.bmp", 9), 1);
    EXPECT_EQ(t.Add(7, "x", "", "", 1), 0);
    EXPECT_EQ(t.Add(-1, "x", "", "", 1), 0);
    EXPECT_STREQ(t.slot[0].file, "");
    EXPECT_STREQ(t.slot[0].label, "lab0");
    EXPECT_STREQ(t.slot[2].file, "b.txt");
    EXPECT_STREQ(t.slot[2].label, "lab2");
    EXPECT_EQ(t.slot[2].value, 7);
    EXPECT_STREQ(t.slot[5].label, "lab6");
    EXPECT_EQ(t.slot[5].id, 6);
    EXPECT_STREQ(t.slot[5].caption, "cap6.bmp");
    EXPECT_EQ(t.ResultOf(5), 1);
    EXPECT_EQ(t.ResultOf(2), 3);
    EXPECT_EQ(t.ResultOf(6), 0);
    t.Clear(2);
    EXPECT_EQ(t.slot[2].value, 0);
    EXPECT_EQ(t.slot[0].value, 3);
}

TEST(TarotSlotsTest, LongNamesAreCutAtACharacterToTheirFields) {
    TarotSlots t;
    t.Clear(-1);
    // 31 bytes allowed in a file field: 15 double-byte characters and a lead byte would split
    // the sixteenth, so the cut keeps 30 bytes.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\x82\xa0";
    t.Add(1, ("a" + wide).c_str(), wide.c_str(), wide.c_str(), 1);
    EXPECT_EQ(std::strlen(t.slot[1].file), 31u);  // "a" and 15 characters
    // Of 80 bytes, 31 whole characters stay, which makes 62.
    EXPECT_EQ(std::strlen(t.slot[1].label), 62u);
    EXPECT_EQ(std::strlen(t.slot[1].caption), 30u);
}

}  // namespace
