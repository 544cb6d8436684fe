/*
 * Checks small helpers of the application: number and date text, rectangle hits, path parts, the
 * byte shift applied to library data, and the clearing of one word in a settings file. The tests
 * share no state and compare exact results. Text is Shift-JIS, so buffer sizes count bytes, and a
 * full-width character takes two of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/app/core/AppUtil.h"
#include "game/lists/core/LibScramble.h"
#include "game/app/core/StartupSetting.h"

namespace {

std::string Number(int32_t value, int fullWidth, int commas, int size = 64) {
    char buffer[64];
    // The filler makes a missing terminator visible: '#' characters would follow the number in the
    // result.
    std::memset(buffer, '#', sizeof buffer);
    FormatNumber(buffer, size, value, fullWidth, commas);
    return std::string(buffer, strnlen(buffer, size_t(size)));
}

TEST(AppUtil, FormatNumber) {
    struct Case {
        int32_t value;
        int fullWidth, commas;
        const char* text;
    } cases[] = {
        {-1234, 1, 1, "－１，２３４"},
        {123, 0, 1, "123"},
        {0, 1, 1, "０"},
        {1234567, 0, 1, "1,234,567"},
        {1234567, 0, 0, "1234567"},
        {INT_MIN, 0, 1, "-2,147,483,648"},
        {INT_MAX, 1, 0, "２１４７４８３６４７"},
    };
    // INT_MIN has no positive counterpart in 32 bits, so its digits cannot come from simply
    // negating the value.
    for (const auto& c : cases) EXPECT_EQ(Number(c.value, c.fullWidth, c.commas), c.text);
    // A small buffer is cut at a character boundary and stays terminated.
    EXPECT_EQ(Number(-1234, 1, 0, 6), "－１");
    // Size 3 leaves two bytes for text. Size 6 above leaves five, of which two full-width
    // characters fill four and a third would not fit.
    EXPECT_EQ(Number(-1234, 0, 0, 3), "-1");
    EXPECT_EQ(Number(5, 0, 0, 1), "");
}

// A rectangle at 10 with width 100 still includes 10 + 100 = 110, but not 111.
TEST(AppUtil, IsPointInRectIncludesAllEdges) {
    EXPECT_EQ(IsPointInRect(110, 70, 10, 20, 100, 50), 1);
    EXPECT_EQ(IsPointInRect(10, 20, 10, 20, 100, 50), 1);
    EXPECT_EQ(IsPointInRect(111, 70, 10, 20, 100, 50), 0);
    EXPECT_EQ(IsPointInRect(50, 19, 10, 20, 100, 50), 0);
}

TEST(AppUtil, PathParts) {
    struct Case {
        const char* path;
        const char* title;
        const char* ext;
    } cases[] = {
        {"C:\\game\\data\\bg01.BMP", "bg01.BMP", "BMP"},
        {"system2.lib", "system2.lib", "lib"},
        {"dir.v2\\readme", "readme", ""},
        {"表\\ソ.txt", "ソ.txt", "txt"},  // the trail byte of "表" and "ソ" is a backslash
        {"a.tar.gz", "a.tar.gz", "gz"},
    };
    // The dot in dir.v2 belongs to the folder, so readme has no extension; in a.tar.gz only the
    // part after the last dot counts.
    for (const auto& c : cases) {
        char buffer[32];
        GetFileTitle(c.path, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.title) << c.path;
        GetExtension(c.path, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.ext) << c.path;
    }
    EXPECT_EQ(IsExtension("a.LiB", "lib"), 1);
    EXPECT_EQ(IsExtension("a.libx", "lib"), 0);
    EXPECT_EQ(IsLeadByte("あ"), 1);
    EXPECT_EQ(IsLeadByte("a"), 0);
    EXPECT_EQ(IsLeadByte("ｱ"), 0);  // half-width katakana is one byte
}

TEST(AppUtil, Dates) {
    struct tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March; weekday 2 is Tuesday.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 9;
    t.tm_wday = 2;
    char buffer[64];
    FormatDateTime(t, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2024/03/05 07:09");
    FormatArchiveDate(t, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2024/ 3/ 5(火) 07:09");
}

TEST(LibScramble, SubtractsTheFirstKeyByteFromEveryByte) {
    uint8_t data[3] = {0x00, 0x82, 0xFF};
    // The subtraction wraps at 256: 0x00 - 0x82 = 0x7E and 0xFF - 0x82 = 0x7D. ScrambleLib adds
    // the byte back.
    DescrambleLib(data, 3, kLibKey);
    EXPECT_EQ(uint8_t(kLibKey[0]), 0x82);
    EXPECT_EQ(data[0], 0x7E);
    EXPECT_EQ(data[1], 0x00);
    EXPECT_EQ(data[2], 0x7D);
    ScrambleLib(data, 3, kLibKey);
    EXPECT_EQ(data[1], 0x82);
}

TEST(StartupSetting, ClearsTheFlagWordOfItsFile) {
    CStartupSetting s;
    std::snprintf(s.m_SettingFile, sizeof s.m_SettingFile, "qm_startup_setting.dat");
    uint8_t data[CStartupSetting::kFileSize];
    std::memset(data, 0x11, sizeof data);
    FILE* f = std::fopen(s.m_SettingFile, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data, 1, sizeof data, f);
    std::fclose(f);
    EXPECT_EQ(s.ClearFlag(), 1);
    f = std::fopen(s.m_SettingFile, "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(data, 1, sizeof data, f), sizeof data);
    std::fclose(f);
    std::remove(s.m_SettingFile);
    // Bytes 36 to 39 are the cleared word; the neighbours on both sides keep the 0x11 they were
    // filled with.
    EXPECT_EQ(data[35], 0x11);
    EXPECT_EQ(data[36] | data[37] | data[38] | data[39], 0);
    EXPECT_EQ(data[40], 0x11);
    EXPECT_EQ(s.ClearFlag(), 0);  // gone
}

}  // namespace
