#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/lists/core/CsvReader.h"
#include "tests/engine/archive/core/ArcTestSupport.h"

namespace {

class CsvReaderTest : public ::testing::Test {
protected:
    std::string Field(const std::string& line, int n, int* result, uint32_t destSize = 260) {
        std::vector<char> dest(destSize, '#');
        *result = m_Csv.GetField(line.c_str(), uint32_t(line.size() + 1), dest.data(), destSize,
                                 ",", n);
        // dest is left alone for an empty or missing field.
        return *result ? std::string(dest.data(), strnlen(dest.data(), destSize)) : "";
    }
    CCsvReader m_Csv;
    ReportCapture m_Reports;
};

TEST_F(CsvReaderTest, FieldsOfALineWithAnEmptyOne) {
    struct Case {
        int n;
        int result;
        const char* field;
    } cases[] = {{0, 1, "bg01"}, {1, 1, "背景"}, {2, 0, ""}, {3, 1, "12"}, {4, 0, ""}, {9, 0, ""}};
    for (const auto& c : cases) {
        int result = -1;
        EXPECT_EQ(Field("bg01,背景,,12", c.n, &result), c.field) << c.n;
        EXPECT_EQ(result, c.result) << c.n;
    }
    int value = 0;
    EXPECT_EQ(m_Csv.GetFieldInt("a,-15x,", 8, &value, ",", 1), 1);
    EXPECT_EQ(value, -15);
    EXPECT_EQ(m_Csv.GetFieldInt("a,-15x,", 8, &value, ",", 2), 0);
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(CsvReaderTest, ADelimiterByteInsideADoubleByteCharacterDoesNotSplit) {
    // The trail byte of "ソ" (0x83 0x5C) is a backslash; of "ー" (0x81 0x5B) a bracket.
    int result = 0;
    EXPECT_EQ(m_Csv.ReadToken("ソフト\\x", 8, nullptr, 0, "\\", nullptr), 7u);
    char dest[16];
    EXPECT_EQ(m_Csv.ReadToken("ソフト\\x", 8, dest, sizeof dest, "\\", nullptr), 7u);
    EXPECT_STREQ(dest, "ソフト");
    EXPECT_EQ(Field("ソ,ー", 1, &result), "ー");
    // A two-byte delimiter matches a whole character only.
    EXPECT_EQ(m_Csv.ReadToken("あ、い", 6, dest, sizeof dest, "、", nullptr), 3u);
    EXPECT_STREQ(dest, "あ");
}

TEST_F(CsvReaderTest, ReadLineStepsOverEveryKindOfLineEnd) {
    struct Case {
        const char* what;
        std::string text;
        uint32_t step;
        const char* line;
    } cases[] = {
        {"CR LF", "abc\r\nnext", 5, "abc"},
        {"LF only", "abc\nnext", 4, "abc"},
        {"CR only", "abc\rnext", 4, "abc"},
        {"last line without an end", "abc", 3, "abc"},
        {"an empty line", "\r\nabc", 2, ""},
        {"a lead byte before the line end", std::string("ab\x82\r\nx"), 5, "ab"},
    };
    for (const auto& c : cases) {
        char dest[CCsvReader::kWorkSize];
        // The line is read in the middle of a larger text: start and count agree.
        std::string text = "xx" + c.text;
        EXPECT_EQ(m_Csv.ReadLine(text.data() + 2, uint32_t(text.size()), 2, dest, sizeof dest),
                  c.step)
            << c.what;
        EXPECT_STREQ(dest, c.line) << c.what;
    }
    // The half character was dropped with a report.
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    EXPECT_EQ(m_Reports.Reports()[0], "[×]表の末尾に2バイト文字の前半だけがあります");
}

TEST_F(CsvReaderTest, TokensLongerThanTheirDestinationAreCutWithAReport) {
    m_Csv.SetSource("list.csv");
    int result = 0;
    // Cut at a character boundary: "あいう" does not fit 6 bytes with its terminator.
    EXPECT_EQ(Field("x,あいう", 1, &result, 6), "あい");
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    EXPECT_EQ(m_Reports.Reports()[0].rfind("[×]表の項目が長すぎるため切り詰めました", 0), 0u);
    EXPECT_NE(m_Reports.Reports()[0].find("[list.csv]"), std::string::npos);

    // A line beyond the work buffers is cut to 1023 bytes; the step still covers all of it.
    std::string longLine(3000, 'a');
    longLine += "\r\nb";
    char dest[CCsvReader::kWorkSize];
    EXPECT_EQ(m_Csv.ReadLine(longLine.data(), uint32_t(longLine.size()), 0, dest, sizeof dest),
              3002u);
    EXPECT_EQ(std::strlen(dest), CCsvReader::kMaxToken);
    EXPECT_EQ(m_Reports.Reports().size(), 2u);
}

TEST_F(CsvReaderTest, SkipLineAndDropField) {
    EXPECT_EQ(m_Csv.SkipLine("head\r\nrow", 9, "\n"), 6u);
    EXPECT_EQ(m_Csv.SkipLine("no end", 6, "\n"), 6u);
    char dest[16];
    m_Csv.DropField("a,b,c", 5, dest, sizeof dest, ",");
    EXPECT_STREQ(dest, "b,c");
    m_Csv.DropField("single", 6, dest, sizeof dest, ",");
    EXPECT_STREQ(dest, "");
}

}  // namespace
