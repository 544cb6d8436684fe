/*
 * Checks that pages and slots map to consecutively numbered save files and to labels, and that
 * stored values out of range fall back to the first page or slot.
 */
#include "screens/saveload/core/SaveSlots.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(SaveSlotsTest, FilesAndLabelsOfThePages) {
    char name[32];
    SaveSlots::FileName(0, 0, name, sizeof name);
    EXPECT_STREQ(name, "save0.sav");
    // Eight slots to a page: 11 * 8 + 7 = 95, and page 12 carries straight on at 96.
    SaveSlots::FileName(11, 7, name, sizeof name);
    EXPECT_STREQ(name, "save95.sav");
    SaveSlots::FileName(12, 0, name, sizeof name);  // the quick saves
    EXPECT_STREQ(name, "save96.sav");
    SaveSlots::FileName(12, 7, name, sizeof name);
    EXPECT_STREQ(name, "save103.sav");
    // Labels count from one: 0 * 8 + 4 + 1 = 5.
    EXPECT_EQ(SaveSlots::Label(0, 4), 5);
    EXPECT_EQ(SaveSlots::Label(12, 0), 97);
}

TEST(SaveSlotsTest, APageOrSlotOutOfRangeIsTheFirst) {
    struct Case {
        int32_t value;
        int page, slot;
    } cases[] = {{0, 0, 0}, {7, 7, 7}, {8, 8, 0}, {12, 12, 0}, {13, 0, 0},
                 {-1, 0, -1}, {-2, 0, 0}, {INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}};
    // -1 survives as a slot but not as a page; -2 becomes 0 for both.
    for (const Case& c : cases) {
        EXPECT_EQ(SaveSlots::ValidPage(c.value), c.page) << c.value;
        EXPECT_EQ(SaveSlots::ValidSlot(c.value), c.slot) << c.value;
    }
}

}  // namespace
