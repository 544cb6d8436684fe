#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/saves/core/SaveSlotText.h"

namespace {

TEST(SaveSlotTextTest, NumbersUpTo96AreSlotsAndAboveAreQuickSaves) {
    struct Case {
        int number;
        const char* label;
    };
    const Case cases[] = {{0, "No.000"},   {5, "No.005"},    {95, "No.095"},
                          {96, "No.096"},  {97, "QSave.1"},  {103, "QSave.7"},
                          {104, "QSave.8"}};
    char out[32];
    for (const Case& c : cases) {
        CSaveSlotText::Label(c.number, out, sizeof out);
        EXPECT_STREQ(out, c.label) << c.number;
    }
    CSaveSlotText::FileName(103, out, sizeof out);
    EXPECT_STREQ(out, "save103.sav");
}

TEST(SaveSlotTextTest, DateAndClockOfTheTimeOfSaving) {
    const SaveTime t = {3, 5, 9, 6, 4, 124, 1, 126, 0};
    char out[64];
    CSaveSlotText::Date(t, out, sizeof out);
    EXPECT_STREQ(out, "Date:2024/05/06");
    CSaveSlotText::Clock(t, out, sizeof out);
    EXPECT_STREQ(out, "09:05:03");
    // damaged numbers still make a bounded text
    const SaveTime bad = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0};
    char small[16];
    CSaveSlotText::Date(bad, small, sizeof small);
    EXPECT_LT(std::string(small).size(), sizeof small);
}

// Eight quick saves rotate over 96-103: the counter names the next file, and the newest one is
// the file before it.
TEST(SaveSlotTextTest, QuickSavesRotateOverEightFiles) {
    for (int counter = 0; counter < 8; ++counter) {
        EXPECT_EQ(CSaveSlotText::NextQuickSave(counter), 96 + counter);
        EXPECT_EQ(CSaveSlotText::NewestQuickSave(counter), counter == 0 ? 103 : 95 + counter);
        EXPECT_EQ(CSaveSlotText::NewestQuickSave((counter + 1) % 8),
                  CSaveSlotText::NextQuickSave(counter));
    }
    // a counter out of its range still names one of the eight
    EXPECT_EQ(CSaveSlotText::NextQuickSave(9), 97);
    EXPECT_EQ(CSaveSlotText::NextQuickSave(-1), 103);
}

}  // namespace
