/*
 * Checks a table of named script variables from parsing to use: rows become numeric or string
 * records, names are looked up, stores are clamped or cut, and conditions, If commands and
 * arithmetic work on the values. Most tests run on a fixture that parses one shared table into a
 * list with a recording viewer attached, so they can compare both the stored data and the notices
 * sent out. The viewer has to be attached before the parse, because the parse itself sends
 * notices. Table edge cases and pure arithmetic need no shared table and run without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "game/script/core/NumList.h"
#include "game/script/core/ScriptArith.h"
#include "game/script/core/ScriptCondition.h"
#include "tests/engine/archive/core/ArcTestSupport.h"

namespace {

// Everything the variable viewer is told, as lines.
class RecordingViewer : public CNumListViewer {
public:
    int ClearList() override {
        lines.push_back("clear");
        return 0;
    }
    // Kind is 0 for a number and 1 for a string. Row 1 of the test table gives "add 1 0 score=5
    // [0,10]", and the tests compare this exact spelling.
    int AddVariable(int32_t row, int kind, const char* name, const char* value, int32_t minimum,
                    int32_t maximum) override {
        lines.push_back("add " + std::to_string(row) + " " + std::to_string(kind) + " " + name +
                        "=" + value + " [" + std::to_string(minimum) + "," +
                        std::to_string(maximum) + "]");
        return 0;
    }
    int SetVariable(int32_t row, const char* value) override {
        lines.push_back("set " + std::to_string(row) + " " + value);
        return 0;
    }
    std::vector<std::string> lines;
};

// 26 letters, 10 digits and 4 capitals make 40 bytes, 8 more than the 32-byte name field holds.
const std::string kName40 = "abcdefghijklmnopqrstuvwxyz0123456789WXYZ";

// The table of the tests: numeric rows with and without a type, string rows in either case,
// global names, crossed bounds and a name longer than its field.
std::string Table() {
    return "種類,名前,値,最小,最大\r\n"
           ",flag_a,1,0,10\r\n"
           "NUM,score,5,0,10\r\n"
           "STR,title,はじめに,,\r\n"
           "str,DATE,2024/01/01\r\n"
           "STRX,notstr,7,0,9\r\n"
           ",G_clear,0,0,1\r\n"
           ",g_scene_mode,0,0,5\r\n"
           ",cross,5,10,3\r\n"
           "," + kName40 + ",12,0,99\r\n"
           ",8,77,0,100\r\n"
           ",neg,-3,-10,10\r\n";
}

// GoogleTest builds a new fixture for each test, so values stored or records freed in one test do
// not reach the next.
class NumListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Parse, or the "clear" and "add" lines that TableRowsBecomeRecords
        // expects would not be recorded.
        m_Vars.SetViewer(&m_Viewer);
        std::string t = Table();
        ASSERT_EQ(m_Vars.Parse(t.data(), uint32_t(t.size()), "variable.csv"), 1);
    }
    CNumList m_Vars;
    RecordingViewer m_Viewer;
    // As a member it exists before SetUp parses the table, so the check for no reports covers the
    // parse too.
    ReportCapture m_Reports;
};

TEST_F(NumListTest, TableRowsBecomeRecords) {
    EXPECT_EQ(m_Vars.GetCount(), 9);
    EXPECT_EQ(m_Vars.GetStringCount(), 2);
    const NumVariable* score = m_Vars.Find("score");
    ASSERT_NE(score, nullptr);
    // Rows count from 0 after the header, and string rows take numbers as well: "notstr" is row 4
    // although it is only the third numeric record.
    EXPECT_EQ(score->row, 1);
    EXPECT_EQ(score->value, 5);
    EXPECT_EQ(score->maximum, 10);
    EXPECT_EQ(m_Vars.Find("notstr")->row, 4);  // "STRX" is not "STR"
    // Values from the table are taken as they are, even outside crossed bounds.
    EXPECT_EQ(m_Vars.GetValue("cross"), 5);
    char text[256];
    ASSERT_EQ(m_Vars.GetString("title", text, sizeof text), 1);
    EXPECT_STREQ(text, "はじめに");
    EXPECT_EQ(m_Vars.FindString("DATE")->row, 3);
    // Numbers and strings are separate name spaces.
    EXPECT_EQ(m_Vars.Find("title"), nullptr);
    EXPECT_EQ(m_Vars.FindString("score"), nullptr);
    // One "clear" plus one "add" for each of the 11 rows, so row r is found at index r + 1.
    ASSERT_EQ(m_Viewer.lines.size(), 12u);
    EXPECT_EQ(m_Viewer.lines[0], "clear");
    EXPECT_EQ(m_Viewer.lines[2], "add 1 0 score=5 [0,10]");
    EXPECT_EQ(m_Viewer.lines[3], "add 2 1 title=はじめに [0,0]");
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(NumListTest, NamesIgnoreCaseAndCountTheirFirst32Bytes) {
    EXPECT_EQ(m_Vars.GetValue("FLAG_A"), 1);
    EXPECT_EQ(m_Vars.GetValue("g_clear"), 0);
    // The value of "g_clear" is 0, which an unknown name would read as well, so only Find shows
    // that the name really matched.
    EXPECT_NE(m_Vars.Find("G_CLEAR"), nullptr);
    // The 40-byte name of the table was kept on 32 bytes; any name with those 32 bytes finds it.
    EXPECT_EQ(m_Vars.GetValue(kName40.c_str()), 12);
    EXPECT_EQ(m_Vars.GetValue((kName40.substr(0, 32) + "other").c_str()), 12);
    // 31 bytes are not enough: the name must match in full up to the 32-byte limit, not just as a
    // prefix.
    EXPECT_EQ(m_Vars.GetValue(kName40.substr(0, 31).c_str()), 0);
    // The name fills all 32 bytes and leaves no terminator, so it is compared by length and not as
    // a C string.
    EXPECT_EQ(std::memcmp(m_Vars.Find(kName40.c_str())->name, kName40.data(), 32), 0);
    for (const char* name : {"g_clear", "G_x", "g_"}) EXPECT_EQ(CNumList::IsGlobalName(name), 1) << name;
    for (const char* name : {"gclear", "_g_x", "", "g"}) EXPECT_EQ(CNumList::IsGlobalName(name), 0) << name;
}

TEST_F(NumListTest, StoresAreClampedToTheBounds) {
    struct Case {
        const char* name;
        int32_t value;
        int32_t stored;
    } cases[] = {
        {"score", 15, 10}, {"score", -4, 0}, {"score", 10, 10}, {"score", 7, 7},
        {"cross", 5, 3},  // minimum 10 above maximum 3: the maximum wins
        {"cross", 20, 3}, {"neg", INT32_MIN, -10},
    };
    for (const auto& c : cases) {
        // The result is 1 even when the value had to be clamped; it tells that the name was found,
        // not that the value was kept unchanged.
        EXPECT_EQ(m_Vars.SetValue(c.name, c.value, 0), 1) << c.name << " " << c.value;
        EXPECT_EQ(m_Vars.GetValue(c.name), c.stored) << c.name << " " << c.value;
    }
    EXPECT_EQ(m_Vars.SetValue("missing", 1, 1), 0);
    EXPECT_EQ(m_Vars.GetValue("missing"), 0);
    // Drops the lines from the parse and the stores above, so that the comparison sees just the
    // notice of the next store.
    m_Viewer.lines.clear();
    m_Vars.SetValue("score", 3, 1);
    EXPECT_EQ(m_Viewer.lines, std::vector<std::string>{"set 1 3"});
}

TEST_F(NumListTest, StringsAreCutAtACharacter) {
    // The field holds 255 bytes and a terminator. With two bytes per kana, 254 + 2 = 256 is too
    // long, so the text ends at 254 and the one spare byte stays unused instead of taking half a
    // character.
    const std::string longText = std::string(254, 'x') + "あい";
    ASSERT_EQ(m_Vars.SetString("title", longText.c_str(), 1), 1);
    char text[300];
    // The filler makes sure that the terminator found later was written by GetString.
    std::memset(text, '#', sizeof text);
    ASSERT_EQ(m_Vars.GetString("title", text, sizeof text), 1);
    EXPECT_EQ(std::string(text), std::string(254, 'x'));
    char small[6];
    ASSERT_EQ(m_Vars.GetString("title", small, sizeof small), 1);
    EXPECT_STREQ(small, "xxxxx");
    std::strcpy(text, "untouched");
    EXPECT_EQ(m_Vars.GetString("none", text, sizeof text), 0);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(m_Vars.SetString("score", "x", 0), 0);  // a numeric name is no string variable

    // A table text longer than the field.
    std::string t = "h\r\nSTR,s," + std::string(253, 'y') + "ああ\r\n";
    CNumList vars;
    vars.Parse(t.data(), uint32_t(t.size()), "variable.csv");
    // Here one character still fits: 253 + 2 = 255, while the second would make 257.
    ASSERT_EQ(vars.GetString("s", text, sizeof text), 1);
    EXPECT_EQ(std::string(text), std::string(253, 'y') + "あ");

    char joined[256] = {};
    // Copies 250 bytes without a terminator; the zeroed array supplies it. Two kana then bring the
    // text to 254 bytes, and a third would need 256 where 255 is the limit.
    std::memcpy(joined, std::string(250, 'j').c_str(), 250);
    AppendScriptText(joined, sizeof joined, "あいう");
    EXPECT_EQ(std::string(joined), std::string(250, 'j') + "あい");
}

TEST_F(NumListTest, NumericArgumentRule) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"score", 5}, {"SCORE", 5}, {"8", 77},  // a variable named "8" wins over the number
        {"5", 5}, {"-12abc", -12}, {"+3", 3}, {"", 0}, {"abc", 0},
        {"title", 0},  // a string variable's name reads as a number
        {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"neg", -3},
    };
    // A numeric variable of that name is tried first. Otherwise the leading decimal digits count,
    // with an optional sign: "-12abc" gives -12, text without digits gives 0, and numbers beyond
    // 32 bits stop at the nearest limit.
    for (const auto& c : cases) EXPECT_EQ(m_Vars.ReadNumber(c.text), c.value) << c.text;

    char text[256];
    // A string variable gives its text, a numeric one its value in decimal, and a name that is
    // neither is returned as it stands.
    m_Vars.GetSourceText("title", text, sizeof text);
    EXPECT_STREQ(text, "はじめに");
    m_Vars.GetSourceText("neg", text, sizeof text);
    EXPECT_STREQ(text, "-3");
    m_Vars.GetSourceText("plain", text, sizeof text);
    EXPECT_STREQ(text, "plain");
}

TEST_F(NumListTest, WholeRecordsAndRecordAccess) {
    NumVariable r = {};
    r.row = 40;
    std::strcpy(r.name, "score");
    r.value = 500;  // outside the bounds: records are taken as they are
    r.maximum = 1000;
    EXPECT_EQ(m_Vars.SetRecord("score", r), 1);
    EXPECT_EQ(m_Vars.GetValue("score"), 500);
    EXPECT_EQ(m_Vars.SetRecord("none", r), 0);
    StrVariable s = {};
    std::strcpy(s.name, "DATE");
    std::memset(s.text, 'd', sizeof s.text);  // a full field from a damaged file
    EXPECT_EQ(m_Vars.SetStringRecord("date", s), 1);
    char text[300];
    m_Vars.GetString("DATE", text, sizeof text);
    // The 300-byte buffer has room to spare, so the limit of 255 comes from the 256-byte field,
    // whose last byte has to give way to a terminator.
    EXPECT_EQ(std::strlen(text), 255u);
    EXPECT_EQ(m_Vars.GetRecord(0)->row, 0);
    EXPECT_EQ(m_Vars.GetRecord(9), nullptr);
    EXPECT_EQ(m_Vars.GetRecord(-1), nullptr);
    EXPECT_EQ(m_Vars.GetStringRecord(0)->row, 2);
    EXPECT_EQ(m_Vars.GetStringRecord(1)->row, 0);  // replaced whole, row and all
    EXPECT_EQ(m_Vars.GetStringRecord(2), nullptr);
    m_Vars.Alloc(2, 1);
    // Record 1 was "score" with 500 from above, so a 0 here shows that Alloc replaces the old
    // contents.
    EXPECT_EQ(m_Vars.GetRecord(1)->value, 0);
    m_Vars.Free();
    EXPECT_EQ(m_Vars.GetCount() + m_Vars.GetStringCount(), 0);
}

TEST(NumListTable, EmptyLinesAndShortTables) {
    struct Case {
        const char* what;
        std::string table;
        int nums;
        int strs;
    } cases[] = {
        {"nothing at all", "", 0, 0},
        {"a header only", "type,name", 0, 0},
        {"no line end after the last row", "h\r\n,a,1,0,9", 1, 0},
        {"LF line ends", "h\n,a,1,0,9\nSTR,s,t\n", 1, 1},
        {"counting stops at the first empty line", "h\r\n,a,1,0,9\r\n\r\n,b,2,0,9\r\n", 1, 0},
        {"missing fields read as 0", "h\r\n,a\r\n", 1, 0},
    };
    for (const auto& c : cases) {
        // A new list for each table, with no viewer attached, so Parse also has to work without
        // one.
        CNumList vars;
        EXPECT_EQ(vars.Parse(c.table.data(), uint32_t(c.table.size()), "variable.csv"), 1)
            << c.what;
        EXPECT_EQ(vars.GetCount(), c.nums) << c.what;
        EXPECT_EQ(vars.GetStringCount(), c.strs) << c.what;
    }
    // Rows after an empty line are not read, but they keep their row numbers: a row past the
    // empty one never fills a record that was counted before it.
    CNumList vars;
    std::string t = "h\r\n,a,1,0,9\r\n\r\n,b,2,0,9\r\n";
    vars.Parse(t.data(), uint32_t(t.size()), "variable.csv");
    EXPECT_EQ(vars.Find("b"), nullptr);
    EXPECT_EQ(vars.Find("a")->maximum, 9);
}

struct ConditionCase {
    const char* condition;
    int holds;
};

// "=>" works as ">=", but "<>" is not "not equal": it fails for flag_a against both 1 and 2, and
// "!=" is the operator for that. Without an operator a condition fails, even for flag_a, which
// holds 1.
TEST_F(NumListTest, ConditionOperators) {
    // flag_a = 1, score = 5, neg = -3
    const ConditionCase cases[] = {
        {"flag_a=1", 1}, {"flag_a==1", 1}, {"flag_a=>1", 1}, {"flag_a=>2", 0},
        {"flag_a<>1", 0}, {"flag_a<>2", 0}, {"flag_a!=1", 0}, {"flag_a!=2", 1},
        {"score<6", 1}, {"score<5", 0}, {"score<=5", 1}, {"score>=6", 0}, {"score>4", 1},
        {"score>5", 0}, {"neg<0", 1}, {"flag_a 1", 0}, {"flag_a", 0},
        {"=0", 1}, {"(flag_a = 1)", 1}, {"( flag_a=1 )", 1}, {"score=\t5", 1},
        {"score = flag_a", 0}, {"5=score", 1}, {"8=77", 1},  // "8" names a variable
        {"変数=0", 1}, {"", 0},
    };
    // Both sides follow the numeric argument rule: "5=score" holds because the right side is
    // looked up too, and "=0" holds because an empty side reads as 0.
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateCondition(m_Vars, c.condition), c.holds) << c.condition;
    ConditionParts parts;
    // Blanks and parentheses are dropped wherever they stand, so the pieces around them join up:
    // "a b" becomes "ab" and "c )d" becomes "cd".
    SplitCondition("(a b>=c )d", &parts);
    EXPECT_STREQ(parts.left, "ab");
    EXPECT_STREQ(parts.op, ">=");
    EXPECT_STREQ(parts.right, "cd");
}

// Conditions joined by "&" form a group, and one group that holds is enough. In
// "flag_a=0,&,score=5,|,flag_a=1" the first group fails on flag_a and the second holds, which
// gives 1.
TEST_F(NumListTest, IfGroupsAndTargets) {
    const ConditionCase cases[] = {
        {"<If lab,flag_a=1,|,score=3>", 1},   {"<If lab,flag_a=0,|,score=5>", 1},
        {"<If lab,flag_a=0,|,score=3>", 0},   {"<If lab,flag_a=1,&,score=5>", 1},
        {"<If lab,flag_a=1,&,score=3>", 0},   {"<If lab,flag_a=0,&,score=5>", 0},
        {"<If lab,flag_a=0,&,score=5,|,flag_a=1>", 1},
        {"<If lab,flag_a=1,&,score=3,|,flag_a=0>", 0},
        {"<If lab,flag_a=1,x|,score=3>", 0},  // only a separator beginning with "|" splits groups
        {"<If lab,flag_a=1,,score=3>", 1},    // an empty separator ends a group that holds
        {"<If lab,flag_a=1>", 1},             {"<If lab,flag_a=0>", 0},
        {"<If lab>", 0},                      {"<If>", 0},
    };
    for (const auto& c : cases) {
        IfTarget target;
        EXPECT_EQ(EvaluateIf(m_Vars, c.condition, &target), c.holds) << c.condition;
        // The label is filled in even when the condition fails. Only "<If>" has ">" at index 3,
        // and with no arguments its label is empty.
        EXPECT_STREQ(target.label, c.condition[3] == '>' ? "" : "lab") << c.condition;
        EXPECT_STREQ(target.file, "") << c.condition;
    }
    IfTarget target;
    EXPECT_EQ(EvaluateIf(m_Vars, "<If next.TXT, top, score=5>", &target), 1);
    EXPECT_STREQ(target.file, "next.TXT");
    EXPECT_STREQ(target.label, "top");
    // The target still holds "next.TXT" from the call before, so the empty file expected here
    // shows that EvaluateIf resets it. A first argument is a file only if it ends in ".txt", in
    // either case; "a.txtx" is a label.
    EXPECT_EQ(EvaluateIf(m_Vars, "<If a.txtx,score=5>", &target), 1);
    EXPECT_STREQ(target.file, "");
    EXPECT_STREQ(target.label, "a.txtx");
}

// Sums and products wrap at 32 bits: 65536 * 65536 is 2^32 and leaves 0. Division truncates toward
// zero and the remainder takes the sign of the dividend. INT32_MIN / -1 needs its own handling,
// since the quotient does not fit and the plain C++ division is undefined. Division by zero
// returns 0 for "not stored".
TEST(ScriptArith, WrapsAndNeverTraps) {
    struct Case {
        ScriptArithOp op;
        int32_t a, b;
        int stored;
        int32_t result;
    } cases[] = {
        {ScriptArithOp::Add, 1, 2, 1, 3},
        {ScriptArithOp::Add, INT32_MAX, 1, 1, INT32_MIN},
        {ScriptArithOp::Sub, INT32_MIN, 1, 1, INT32_MAX},
        {ScriptArithOp::Mul, 65536, 65536, 1, 0},
        {ScriptArithOp::Mul, -3, 4, 1, -12},
        {ScriptArithOp::Div, 7, 2, 1, 3},
        {ScriptArithOp::Div, -7, 2, 1, -3},
        {ScriptArithOp::Mod, -7, 2, 1, -1},
        {ScriptArithOp::Mod, 7, -2, 1, 1},
        {ScriptArithOp::Div, 7, 0, 0, 0},
        {ScriptArithOp::Mod, 7, 0, 0, 0},
        {ScriptArithOp::Div, INT32_MIN, -1, 1, INT32_MIN},
        {ScriptArithOp::Mod, INT32_MIN, -1, 1, 0},
    };
    for (const auto& c : cases) {
        int32_t result = 0;
        EXPECT_EQ(ScriptArith(c.op, c.a, c.b, &result), c.stored) << int(c.op) << " " << c.a;
        EXPECT_EQ(result, c.result) << int(c.op) << " " << c.a << " " << c.b;
    }
    struct RndCase {
        int32_t low, high;
        uint32_t r;
        int32_t result;
    } rnd[] = {
        {1, 6, 0, 1}, {1, 6, 5, 6}, {1, 6, 6, 1}, {5, 4, 1234, 5},  // empty range
        {5, 3, 9, 5}, {5, 2, 1, 6},  // ranges below empty take their size
        {INT32_MIN, INT32_MAX, 7, INT32_MIN + 7}, {-2, 2, 32767, -2 + 32767 % 5},
    };
    // The result is low + r % size, with size = high - low + 1: for 1 to 6, r = 6 wraps round to
    // 1. Size 0 gives low, and a negative size counts by its magnitude, so 5 to 2 has size 2 and r
    // = 1 gives 6. The full 32-bit range has size 2^32, which a 32-bit size would turn into 0.
    for (const auto& c : rnd)
        EXPECT_EQ(ScriptRandom(c.low, c.high, c.r), c.result) << c.low << " " << c.high;
}

TEST_F(NumListTest, ArithmeticResultsAreClampedWhenStored) {
    int32_t v = 0;
    ScriptArith(ScriptArithOp::Add, m_Vars.GetValue("score"), 15, &v);
    m_Vars.SetValue("score", v, 1);
    EXPECT_EQ(m_Vars.GetValue("score"), 10);
    // Starts from the clamped 10, so 10 - 11 = -1 is raised to 0. Had the first store kept 20,
    // this would give 9.
    ScriptArith(ScriptArithOp::Sub, m_Vars.GetValue("score"), 11, &v);
    m_Vars.SetValue("score", v, 1);
    EXPECT_EQ(m_Vars.GetValue("score"), 0);
}

}  // namespace
