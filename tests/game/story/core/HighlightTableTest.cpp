/*
 * Checks the table that pairs an image name with an overlay name, read from comma-separated text.
 * Parse replaces the rows of the previous call, and Find then answers from what was kept. Find
 * separates an image with no row, which gives null, from a row without an overlay, which gives an
 * empty string.
 */
#include "game/story/core/HighlightTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HighlightTable, RowsFromTheFirstLineUpToAnEmptyOne) {
    const std::string file =
        "Bg_Room.bmp,hl_room.bmp\r\n"
        "char_a.bmp,hl_a.bmp,ignored\r\n"
        "BG_ROOM.BMP,second.bmp\r\n"
        "noover.bmp\r\n"
        "\r\n"
        "after.bmp,hl_after.bmp\r\n";
    CHighlightTable table;
    ASSERT_EQ(table.Parse(file.data(), uint32_t(file.size()), "highlight.csv"), 1);
    // The repeated BG_ROOM.BMP row and the row without a second field both count; reading ends at
    // the empty line, so after.bmp is left out.
    EXPECT_EQ(table.GetCount(), 4);
    const struct {
        const char* image;
        const char* overlay;
    } cases[] = {{"bg_room.bmp", "hl_room.bmp"},  // the first row wins, ASCII case ignored
                 {"CHAR_A.bmp", "hl_a.bmp"},
                 {"noover.bmp", ""},
                 {"after.bmp", nullptr},
                 {"missing.bmp", nullptr}};
    for (const auto& c : cases) {
        const char* got = table.Find(c.image);
        if (!c.overlay) {
            EXPECT_EQ(got, nullptr) << c.image;
        } else {
            ASSERT_NE(got, nullptr) << c.image;
            EXPECT_STREQ(got, c.overlay);
        }
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

TEST(HighlightTable, AtMost1024RowsAndNamesCutTo31Bytes) {
    std::string file;
    for (int i = 0; i < 1100; ++i) file += "i" + std::to_string(i) + ",o" + std::to_string(i) + "\r\n";
    CHighlightTable table;
    ASSERT_EQ(table.Parse(file.data(), uint32_t(file.size()), "highlight.csv"), 1);
    // Rows i0 to i1023 fill the table; the remaining 76 are dropped and Parse still reports
    // success.
    EXPECT_EQ(table.GetCount(), CHighlightTable::kMaxRows);
    EXPECT_NE(table.Find("i1023"), nullptr);
    EXPECT_EQ(table.Find("i1024"), nullptr);
    // Fifteen double-byte characters and "xy": the cut keeps whole characters in 31 bytes.
    const std::string longName = std::string("あいうえおかきくけこさしすせそ") + "xy";
    const std::string one = longName + "," + longName + "\r\n";
    ASSERT_EQ(table.Parse(one.data(), uint32_t(one.size()), "highlight.csv"), 1);
    EXPECT_STREQ(table.Find(longName.substr(0, 31).c_str()), longName.substr(0, 31).c_str());
    // Empty input is no error: it leaves a table of no rows, without the row parsed just before.
    EXPECT_EQ(table.Parse(nullptr, 0, "highlight.csv"), 1);
    EXPECT_EQ(table.GetCount(), 0);
}

}  // namespace
