/*
 * Checks how ReadLayoutTable turns comma-separated text into button rows. ReadTable runs it over
 * an array filled with a marker value, so the tests can see which rows were filled, which were
 * zeroed, and what count came back. ReportCapture shows whether a table was accepted silently or
 * refused with a report.
 */
#include "screens/pattern/core/LayoutTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/archive/core/ArcTestSupport.h"

namespace {

// Two heading lines precede the rows. The 3 in the first does not set the result: tables with one
// or two rows under this heading return 1 or 2.
const char* const kHead = "btn,3\r\nlabel,extra,x,y,w,h,nx,ny,hx,hy,px,py,dx,dy\r\n";

// Builds fourteen fields whose values reveal their row and column: row 2 is the label, 20, then
// 202 to 213, so its width is 204.
std::string Row(int n) {
    std::string r = "ボタン" + std::to_string(n) + "," + std::to_string(n * 10);
    for (int i = 2; i < 14; ++i) r += "," + std::to_string(n * 100 + i);
    return r;
}

struct Read {
    std::vector<ButtonLayout> rows;
    int count;
};

Read ReadTable(const std::string& text, int limit, int keepExtra = 0) {
    // One more than limit, because table rows are stored from index 1 and index 0 stays a zeroed
    // row.
    Read r{std::vector<ButtonLayout>(size_t(limit) + 1), 0};
    for (auto& row : r.rows) row.nExtra = -7;  // the reader zeroes every row first
    r.count = ReadLayoutTable(text.data(), uint32_t(text.size()), r.rows.data(), limit, keepExtra,
                              "t.lib");
    return r;
}

TEST(LayoutTableTest, ARowGivesAllFourPicturesOneRectangle) {
    Read r = ReadTable(std::string(kHead) + Row(1) + "\r\n", 3, 1);
    ASSERT_EQ(r.count, 1);
    const ButtonLayout& row = r.rows[1];
    for (int look = 0; look < 4; ++look) {
        const ButtonPart& p = row.parts[look];
        EXPECT_EQ(p.dx, 102);
        EXPECT_EQ(p.dy, 103);
        EXPECT_EQ(p.w, 104);
        EXPECT_EQ(p.h, 105);
        // Each picture has its own x,y pair in the sheet: 106,107 for look 0 up to 112,113 for
        // look 3.
        EXPECT_EQ(p.sx, 106 + 2 * look);
        EXPECT_EQ(p.sy, 107 + 2 * look);
    }
    EXPECT_EQ(row.nExtra, 10);
    EXPECT_EQ(r.rows[0].nExtra, 0);
    EXPECT_EQ(r.rows[2].parts[0].w, 0);
}

TEST(LayoutTableTest, RowsByLimitLineEndsAndNumbers) {
    struct Case {
        const char* what;
        std::string text;
        int limit;
        int keepExtra;
        int count;
        int lastWidth;  // width of row `count`
    } cases[] = {
        {"more rows than the limit keep the first ones",
         std::string(kHead) + Row(1) + "\r\n" + Row(2) + "\r\n" + Row(3) + "\r\n", 2, 0, 2, 204},
        {"the last line without a line end", std::string(kHead) + Row(1) + "\r\n" + Row(2), 5, 0,
         2, 204},
        {"a table ending in a lone CR is not read past", std::string(kHead) + Row(1) + "\r", 5, 0,
         1, 104},
        {"LF line ends", "btn,1\nheading\n" + Row(1) + "\n", 5, 0, 1, 104},
        {"an empty line is a row that is never hit",
         std::string(kHead) + "\r\n" + Row(2) + "\r\n", 5, 0, 2, 204},
        {"no rows", kHead, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ReportCapture reports;
        Read r = ReadTable(c.text, c.limit, c.keepExtra);
        EXPECT_EQ(r.count, c.count) << c.what;
        EXPECT_EQ(r.rows[size_t(c.count)].parts[BUTTON_HOVER].w, c.lastWidth) << c.what;
        // When the limit is reached there is no further element: limit 2 gives three rows, and
        // index 3 would lie outside the vector.
        if (c.limit > c.count) {
            EXPECT_EQ(r.rows[size_t(c.count) + 1].parts[0].w, 0) << c.what;
        }
        EXPECT_EQ(r.rows[1].nExtra, 0) << c.what;  // not kept
        EXPECT_TRUE(reports.Reports().empty()) << c.what;
    }
}

TEST(LayoutTableTest, NumbersAreReadAsAtoiDoes) {
    // Leading blanks and a sign are accepted and reading stops at the first other character: "
    // -4x" gives -4, "0x10" gives 0, and an empty field or "z9" gives 0.
    Read r = ReadTable(std::string(kHead) + "a,  -4x,+7,0x10,,z9,1,2,3,4,5,6,7,8\r\n", 1, 1);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.rows[1].nExtra, -4);
    EXPECT_EQ(r.rows[1].parts[0].dx, 7);
    EXPECT_EQ(r.rows[1].parts[0].dy, 0);
    EXPECT_EQ(r.rows[1].parts[0].w, 0);
    EXPECT_EQ(r.rows[1].parts[0].h, 0);
}

TEST(LayoutTableTest, ShortOrHostileTablesAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one heading line only", "btn,1\r\n"},
        {"a row of thirteen fields", std::string(kHead) + Row(1) + "\r\n" + "a,1,2,3,4,5,6,7,8,9,10,11,12\r\n"},
    };
    for (const auto& c : cases) {
        ReportCapture reports;
        Read r = ReadTable(c.text, 4);
        // One short row refuses the whole table: in the thirteen-field case the good row before it
        // is cleared as well, so no half-read layout remains.
        EXPECT_EQ(r.count, 0) << c.what;
        for (const auto& row : r.rows) EXPECT_EQ(row.parts[0].w, 0) << c.what;
        ASSERT_EQ(reports.Reports().size(), 1u) << c.what;
        EXPECT_NE(reports.Reports()[0].find("t.lib"), std::string::npos) << c.what;
    }
}

}  // namespace
