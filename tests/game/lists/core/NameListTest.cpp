/*
 * Feeds literal CSV bytes to Parse and checks the rows through Find and Get. The first line is
 * skipped as a header, an empty line ends the rows, and a value that is empty, missing or not a
 * number reads as 0. The second test parses several texts into one list, so each Parse has to drop
 * the rows of the one before.
 */
#include "game/lists/core/NameList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameList, RowsUpToTheFirstEmptyLine) {
    const std::string file =
        "name,a,b,c,d,e,f,g\r\n"
        "美香,1,2,3,4,5,6,7\r\n"
        "Ren,-1,,x\r\n"
        "\r\n"
        "after,9\r\n";
    CNameList list;
    EXPECT_EQ(list.Parse(file.data(), uint32_t(file.size()), "name.csv"), 1);
    ASSERT_EQ(list.GetCount(), 2);
    const NameEntry* mika = list.Find("美香");
    ASSERT_NE(mika, nullptr);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(mika->value[i], i + 1);
    const NameEntry* ren = list.Find("Ren");
    ASSERT_NE(ren, nullptr);
    EXPECT_EQ(ren->value[0], -1);
    EXPECT_EQ(ren->value[1], 0);  // empty
    EXPECT_EQ(ren->value[2], 0);  // not a number
    EXPECT_EQ(ren->value[6], 0);  // missing
    // Names are compared byte for byte.
    EXPECT_EQ(list.Find("ren"), nullptr);
    EXPECT_EQ(list.Find("after"), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
}

TEST(NameList, LongNamesAreCutAtACharacterAndRowsStopAtAHundred) {
    std::string file = "header\r\n";
    // 15 double-byte characters and one byte more: 31 bytes hold 15 characters and the byte.
    const std::string longName = std::string("あいうえおかきくけこさしすせそ") + "x" + "た";
    file += longName + ",1\r\n";
    // The long name takes the first of the 100 rows, so n0 to n98 fill the other 99 and n99 is the
    // first row dropped.
    for (int i = 0; i < 120; ++i) file += "n" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    CNameList list;
    list.Parse(file.data(), uint32_t(file.size()), "name.csv");
    EXPECT_EQ(list.GetCount(), CNameList::kMaxRows);
    EXPECT_EQ(std::string(list.Get(0)->name), longName.substr(0, 31));
    EXPECT_NE(list.Find("n98"), nullptr);
    EXPECT_EQ(list.Find("n99"), nullptr);
    // A name that would split its last character keeps the whole characters only.
    const std::string odd = std::string("x") + "あいうえおかきくけこさしすせそた" + ",1\r\n";
    const std::string second = "header\r\n" + odd;
    list.Parse(second.data(), uint32_t(second.size()), "name.csv");
    EXPECT_EQ(std::string(list.Get(0)->name).size(), 31u);
    // Two bytes and 14 double-byte characters make 30 bytes; a fifteenth character would end at
    // 32, past the limit of 31, so it is left out whole.
    const std::string three = "header\r\n" + std::string("xy") + "あいうえおかきくけこさしすせそた,1\r\n";
    list.Parse(three.data(), uint32_t(three.size()), "name.csv");
    EXPECT_EQ(std::string(list.Get(0)->name).size(), 30u);
    list.Parse(nullptr, 0, "name.csv");
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
