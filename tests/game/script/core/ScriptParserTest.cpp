/*
 * Drives CScriptParser over small in-memory scripts and checks the units, tag arguments, speaker
 * lines, label table, call stack and script loading it yields. Unit reading is a loop in which the
 * caller passes the returned position back in until it exceeds the text length. Labels and calls
 * live in a ScriptRecord instead, whose text must be in place before the label table is built from
 * it. Text is Shift-JIS, where the second byte of a character can equal an ASCII bracket, comma or
 * slash, so many expectations turn on reading whole characters. The overflow handler is set on the
 * class, not on one parser, and the fixture therefore installs and removes it around each of its
 * tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/script/core/ScriptParser.h"
#include "game/script/core/ScriptSource.h"

namespace {

using Units = std::vector<std::string>;

// Every unit of a script, read as the story's step loop reads it: until the position passes the
// end of the text.
Units Tokenize(CScriptParser& parser, const std::string& script, int keep) {
    Units units;
    char unit[CScriptParser::kUnitSize];
    int32_t length = int32_t(script.size());
    // Each returned position is the next start, so a unit can be read only after the one before
    // it.
    for (int32_t pos = 0;;) {
        pos = parser.ReadNext(script.data(), length, pos, unit, sizeof unit, keep);
        // The comparison is strict because a unit may end exactly at the end of the text. For
        // "<KW>" the first call returns 4, equal to the length, and its unit counts; the call from
        // 4 then returns more than 4 with an empty unit. Stopping at equality would lose the last
        // tag.
        if (pos > length) {
            EXPECT_EQ(unit[0], '\0');
            break;
        }
        units.push_back(unit);
    }
    return units;
}

// The handler lambda captures nothing, so the captions are kept in static storage where it can
// reach them. They outlive a single test, which is why SetUp empties them.
std::vector<std::string>& Overflows() {
    static std::vector<std::string> captions;
    return captions;
}

class ScriptParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Overflows().clear();
        CScriptParser::SetOverflowHandler([](const char* caption) {
            Overflows().push_back(caption);
        });
    }
    // The handler would otherwise stay installed for the tests that run after this fixture.
    void TearDown() override { CScriptParser::SetOverflowHandler(nullptr); }
    CScriptParser m_Parser;
};

struct TokenCase {
    const char* what;
    // A std::string, not a C string, so that a script can hold a zero byte in its middle and still
    // pass its full length to the parser.
    std::string script;
    // Handed to ReadNext unchanged. With 0 a text run loses its leading line breaks; with 1 they
    // stay, so "\r\nabc" comes out as "abc" or "\r\nabc".
    int keep;
    Units units;
};

TEST_F(ScriptParserTest, ScriptsSplitIntoUnits) {
    // Lengths chosen around the limits. The character あ takes two bytes, so 1021 + 1 + 2 = 1024 is
    // one byte too many for a text run, while 1021 + 2 = 1023 just fits. The tag is 1 + 257 + 1 =
    // 259 bytes, the longest that is returned uncut.
    const std::string a1023(1023, 'a'), a1021(1021, 'a'), tag259 = "<" + std::string(257, 'x') + ">";
    // Text is handed out only when a tag follows it, so most text cases end in <KW>, and a case
    // that hides or lacks that tag expects no text at all. A lead byte such as 81 takes the next
    // byte with it: in "\x81<KW>" the "<" becomes half of a character, no tag remains and the list
    // is empty.
    const TokenCase cases[] = {
        {"a lone tag", "<KW>", 0, {"<KW>"}},
        {"text, then the tag it stops at", "abc<KW>def", 0, {"abc", "<KW>"}},
        {"text after the last tag is never shown", "<KW>tail\r\n", 0, {"<KW>"}},
        {"a label inside text is dropped", "abc[note]def<KW>", 0, {"abcdef", "<KW>"}},
        {"a line comment keeps the blank before it and the line end", "abc // remark\r\n<KW>", 0,
         {"abc \r\n", "<KW>"}},
        {"a tag in a line comment is no tag", "// <KW>\r\n<P>", 0, {"\r\n", "<P>"}},
        {"a tag in a block comment is no tag", "/* <X> */<KW>", 0, {"<KW>"}},
        {"a block comment inside text", "abc/*x*/def<KW>", 0, {"abcdef", "<KW>"}},
        // The tag scan looks at "/*" once per pass: the second comment is not one to it, and the
        // text walk takes the byte after the first comment as it is.
        {"a comment right after another", "/*a*//*<X>*/", 0, {"/*", "<X>"}},
        {"leading line breaks dropped in an empty window", "\r\nabc<KW>", 0, {"abc", "<KW>"}},
        {"leading line breaks kept when the window holds text", "\r\nabc<KW>", 1,
         {"\r\nabc", "<KW>"}},
        {"the byte after a label is taken as it is", "[lab]\r\ntext<KW>", 0,
         {"\r\ntext", "<KW>"}},
        {"a line break between tags", "<A>\r\n<B>", 0, {"<A>", "<B>"}},
        {"a tag holding a comment is copied whole", "<Move 1,/*x,*/2>", 0,
         {"<Move 1,/*x,*/2>"}},
        {"a > inside parentheses belongs to the tag", "<X a(>)b>c<KW>", 0,
         {"<X a(>)b>", "c", "<KW>"}},
        {"one level of parentheses", "<X ((>)>", 0, {"<X ((>)>"}},
        {"a speaker line", "【美香】\r\nこんにちは<KW>", 0, {"【美香】\r\nこんにちは", "<KW>"}},
        {"trail byte [ (ゼ) starts no label", "ゼ]x<KW>", 0, {"ゼ]x", "<KW>"}},
        {"trail byte \\ (ソ, 表) is part of its character", "ソ表<KW>", 0, {"ソ表", "<KW>"}},
        {"a lead byte hides a <", "\x81<KW>", 0, {}},
        {"a lead byte hides a > of a tag", "<T \x81>x>", 0, {"<T \x81>x>"}},
        {"a lead byte hides a /", "a\x81/*b<KW>", 0, {"a\x81/*b", "<KW>"}},
        {"a lead byte hides a ,", "<T \x81,>", 0, {"<T \x81,>"}},
        {"full-width blanks are text", "　x　<KW>", 0, {"　x　", "<KW>"}},
        {"1023 bytes of text fit", a1023 + "<KW>", 0, {a1023, "<KW>"}},
        {"a character that would end at byte 1024 overflows", a1021 + "aあ<KW>", 0,
         {a1021 + "a", "<KW>"}},
        {"a character ending at byte 1023 fits", a1021 + "あ<KW>", 0, {a1021 + "あ", "<KW>"}},
        {"a tag of 259 bytes", tag259 + "<KW>", 0, {tag259, "<KW>"}},
        {"a longer tag is cut at 259 bytes, reading goes on after it",
         "<" + std::string(300, 'x') + ">t<KW>", 0,
         {"<" + std::string(258, 'x'), "t", "<KW>"}},
        {"an unclosed tag runs to the end", "<X a(>b", 0, {"<X a(>b"}},
        {"an unclosed block comment hides the rest", "abc/*<KW>", 0, {}},
        {"a line comment without CR LF hides the rest", "abc//x\n<KW>", 0, {}},
        {"a lead byte as the last byte", "abc\x81", 0, {}},
        {"a lead byte as the last byte of a tag", "<KW\x81", 0, {"<KW\x81"}},
        {"an unclosed label stops at the tag", "ab[cd<KW>", 0, {"ab", "<KW>"}},
        {"a zero byte ends the script", std::string("ab\0<KW>", 7), 0, {}},
        {"an empty script", "", 0, {}},
    };
    // The captions are cleared once per test, not per case, so the count checked below covers the
    // whole table.
    for (const auto& c : cases) EXPECT_EQ(Tokenize(m_Parser, c.script, c.keep), c.units) << c.what;
    // Only the two runs beyond 1023 bytes overflowed.
    EXPECT_EQ(Overflows().size(), 1u);
}

TEST_F(ScriptParserTest, OverflowKeepsTheRunAndTellsTheScriptName) {
    m_Parser.SetCaption("main.txt");
    std::string script = std::string(1500, 'b') + "<KW>";
    // The 477 bytes beyond 1023 are skipped rather than returned as a second unit, and reading
    // resumes at the tag.
    EXPECT_EQ(Tokenize(m_Parser, script, 0), (Units{std::string(1023, 'b'), "<KW>"}));
    ASSERT_EQ(Overflows().size(), 1u);
    EXPECT_EQ(Overflows()[0], "main.txt");
    // A name longer than the record's field is cut at a character.
    m_Parser.SetCaption((std::string(30, 'n') + "あ.txt").c_str());
    // The two-byte あ begins at byte 31 of the name. It is dropped whole, since keeping only its
    // first byte would leave a broken character at the end.
    Tokenize(m_Parser, script, 0);
    // The first overflow of this test is still in the list, so the new caption is the last one.
    EXPECT_EQ(Overflows().back(), std::string(30, 'n'));
}

TEST_F(ScriptParserTest, PositionsOfUnitsAndOutsideReadPositions) {
    const std::string s = "ab<KW>cd";
    char unit[CScriptParser::kUnitSize];
    const int32_t n = int32_t(s.size());
    EXPECT_EQ(m_Parser.ReadNext(s.data(), n, 0, unit, sizeof unit, 0), 2);  // at the tag's "<"
    EXPECT_STREQ(unit, "ab");
    EXPECT_EQ(m_Parser.ReadNext(s.data(), n, 2, unit, sizeof unit, 0), 6);  // past its ">"
    EXPECT_STREQ(unit, "<KW>");
    // Position 6 is a proper start, but "cd" has no tag after it and ends the script like the
    // positions outside the text. A caller therefore needs just the one check against the length,
    // even for a negative start.
    for (int32_t pos : {6, n, n + 5, -1, -100000}) {
        EXPECT_GT(m_Parser.ReadNext(s.data(), n, pos, unit, sizeof unit, 0), n) << pos;
        EXPECT_STREQ(unit, "") << pos;
    }
    // A smaller unit buffer is never written beyond its end.
    char small[4];
    // The returned position does not depend on the buffer: the tag is cut to three bytes and a
    // terminator, yet reading continues at 6, after its ">".
    EXPECT_EQ(m_Parser.ReadNext(s.data(), n, 2, small, sizeof small, 0), 6);
    EXPECT_STREQ(small, "<KW");
    EXPECT_EQ(CScriptParser::IsText("ab"), 1);
    EXPECT_EQ(CScriptParser::IsText("<KW>"), 0);
}

// The end is one past the closing bracket: in "ab<KW>cd" the span starts at 2 and ends at 6. With
// no opening bracket the start is -1 and the end is the text length. An unclosed span also ends at
// the text length, so only the closed flag tells it from a span whose bracket is the last byte.
TEST(ScriptTags, BracketScanFindsTheNextSpanOutsideComments) {
    struct Case {
        const char* what;
        std::string text;
        int32_t position;
        char open, close;
        int32_t start, end;
        bool closed;
        const char* span;
    } cases[] = {
        {"a tag after text", "ab<KW>cd", 0, '<', '>', 2, 6, true, "<KW>"},
        {"from a later position", "<A>x<B>", 1, '<', '>', 4, 7, true, "<B>"},
        {"a tag in a block comment is passed over", "/*<X>*/<Y>", 0, '<', '>', 7, 10, true, "<Y>"},
        {"] inside parentheses belongs to the label", "x[a(])b]y", 0, '[', ']', 1, 8, true,
         "[a(])b]"},
        {"the label scan looks inside tags", "<T [a]>", 0, '[', ']', 3, 6, true, "[a]"},
        {"never closed", "ab<X", 0, '<', '>', 2, 4, false, "<X"},
        {"no open bracket", "abc", 0, '<', '>', -1, 3, false, ""},
        {"a position at the end", "<A>", 3, '<', '>', -1, 3, false, ""},
        {"a negative position", "<A>", -1, '<', '>', -1, 3, false, ""},
    };
    for (const auto& c : cases) {
        // One byte more than the tag limit, for the terminator.
        char out[CScriptParser::kMaxTag + 1];
        CScriptParser::BracketSpan s = CScriptParser::ScanBracket(
            c.text.data(), int32_t(c.text.size()), c.position, c.open, c.close, out, sizeof out);
        EXPECT_EQ(s.start, c.start) << c.what;
        EXPECT_EQ(s.end, c.end) << c.what;
        EXPECT_EQ(s.closed, c.closed) << c.what;
        EXPECT_STREQ(out, c.span) << c.what;
    }
    // A span longer than the buffer is cut there and still scanned to its close.
    char small[4];
    const std::string text = "<ABCDEF>x";
    CScriptParser::BracketSpan s =
        CScriptParser::ScanBracket(text.data(), int32_t(text.size()), 0, '<', '>', small, 4);
    EXPECT_STREQ(small, "<AB");
    // "<ABCDEF>" is 8 bytes, so the end is the true one although only three of them were stored.
    EXPECT_EQ(s.end, 8);
    EXPECT_TRUE(s.closed);
}

struct TagCase {
    const char* unit;
    const char* name;
    int count;
    std::vector<std::string> args;
};

// A blank ends the name but a comma does not, hence "Image,0" with no arguments and one empty
// argument for "<KW >". Parentheses shield a ">" but not a comma, so "a(2,3)" splits in two, while
// commas in comments do not count. In "メ@" the bytes are 83 81 40; the last two would pass for a
// full-width blank, 81 40, if the trimming at the end ignored where characters start.
TEST(ScriptTags, NamesAndArguments) {
    const TagCase cases[] = {
        {"<KW>", "KW", 0, {}},
        {"<KW >", "KW", 1, {""}},
        {"<Image,0>", "Image,0", 0, {}},
        {"<ＫＷ>", "", 0, {}},
        {"<Ｋ W a>", "W", 1, {"a"}},
        {"<Move 1, a(2,3)>", "Move", 3, {"1", "a(2", "3)"}},
        {"<X a(>)b>", "X", 1, {"a(>)b"}},
        {"<Move 1,/*x,*/2>", "Move", 2, {"1", "2"}},
        {"<KW a// c,\r\n,x>", "KW", 2, {"a", "x"}},
        {"<Msg\r\n 　abc　 ,\tdef\r\n>", "Msg", 2, {"abc", "def"}},
        {"<\r\n Jump\tlabel>", "Jump", 1, {"label"}},
        {"<Name 表,ソ>", "Name", 2, {"表", "ソ"}},
        {"<T メ@　>", "T", 1, {"メ@"}},
        {"<T a\r>", "T", 1, {"a\r"}},
        {"<Set\r\nx,,y>", "Set", 3, {"x", "", "y"}},
        {"<KW", "KW", 0, {}},
        {"<Cut a,b", "Cut", 2, {"a", "b"}},
    };
    for (const auto& c : cases) {
        char name[CScriptParser::kNameSize];
        // The filler makes a name that was not written or not terminated show up in the
        // comparison, the empty name included.
        std::memset(name, '#', sizeof name);
        EXPECT_EQ(CScriptParser::GetTagName(c.unit, name, sizeof name), c.count) << c.unit;
        EXPECT_STREQ(name, c.name) << c.unit;
        EXPECT_EQ(CScriptParser::CountArgs(c.unit), c.count) << c.unit;
        for (int i = 0; i < c.count; ++i) {
            char arg[CScriptParser::kNameSize];
            ASSERT_EQ(CScriptParser::GetArg(c.unit, i, arg, sizeof arg), 1) << c.unit << " " << i;
            EXPECT_EQ(arg, c.args[size_t(i)]) << c.unit << " " << i;
        }
        // The index equal to the count is the first one past the last argument, and it is refused
        // just like a negative one.
        char arg[8] = "unset";
        EXPECT_EQ(CScriptParser::GetArg(c.unit, c.count, arg, sizeof arg), 0) << c.unit;
        EXPECT_EQ(CScriptParser::GetArg(c.unit, -1, arg, sizeof arg), 0) << c.unit;
    }
}

TEST(ScriptTags, ArgumentsAreCutToTheirSlots) {
    // A long argument is cut at a character; arguments beyond the slots are not fetched.
    std::string unit = "<T " + std::string(9, 'a') + "あ";
    // Sixty numbers after the long first argument give 61 arguments in all.
    for (int i = 0; i < 60; ++i) unit += "," + std::to_string(i);
    unit += ">";
    // Ten bytes are usable beside the terminator. Nine go to the letters, and the one left cannot
    // hold あ, so it stays unused.
    char small[11];
    ASSERT_EQ(CScriptParser::GetArg(unit.c_str(), 0, small, sizeof small), 1);
    EXPECT_STREQ(small, "aaaaaaaaa");
    // Exactly three slots are allocated, so storing a fourth argument would write outside the
    // buffer.
    std::vector<char> slots(3 * CScriptParser::kNameSize, '#');
    auto* args = reinterpret_cast<char(*)[CScriptParser::kNameSize]>(slots.data());
    // The result counts every argument of the tag, not the ones stored, so a caller must limit its
    // own loop to the slots it passed.
    EXPECT_EQ(CScriptParser::GetArgs(unit.c_str(), args, 3), 61);
    // Slot 0 holds the long argument and slot 1 holds "0", so "1" lands in slot 2.
    EXPECT_STREQ(args[2], "1");
    EXPECT_EQ(CScriptParser::GetArgs("<KW a>", args, 3), 1);
    EXPECT_STREQ(args[0], "a");
    // This slot held "0" from the call before, so unused slots are emptied and stale arguments do
    // not carry over to the next tag.
    EXPECT_STREQ(args[1], "");
}

TEST(ScriptTags, EqualsNoCaseFoldsAsciiOnly) {
    EXPECT_EQ(CScriptParser::EqualsNoCase("SltAdd", "sltadd"), 1);
    EXPECT_EQ(CScriptParser::EqualsNoCase("ON", "on"), 1);
    EXPECT_EQ(CScriptParser::EqualsNoCase("ON", "ONE"), 0);
    EXPECT_EQ(CScriptParser::EqualsNoCase("[", "{"), 0);  // 0x5B and 0x7B differ by 32 too
    EXPECT_EQ(CScriptParser::EqualsNoCase("", ""), 1);
}

// One line break directly after 】 is removed, either CR LF or a single LF, so "\n\r\nx" leaves
// "\r\nx". An overlong name is cut without losing the text behind it. An unclosed 【 makes the
// whole rest the name, and an empty pair is still a speaker line, with an empty name.
TEST(ScriptTags, SpeakerLines) {
    struct Case {
        std::string unit;
        int result;
        const char* name;
        std::string text;
    } cases[] = {
        {"【美香】\r\nおはよう", 1, "美香", "おはよう"},
        {"【美香】おはよう", 1, "美香", "おはよう"},
        {"【美香】\n\r\nx", 1, "美香", "\r\nx"},
        {"【" + std::string(40, 'n') + "】x", 1, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "x"},
        {"【名前", 1, "名前", ""},
        {"【】" + std::string(300, 't'), 1, "", std::string(259, 't')},
        {"おはよう", 0, "", ""},
    };
    for (const auto& c : cases) {
        char name[CScriptParser::kSpeakerNameSize] = {};
        char text[CScriptParser::kSpeakerTextSize] = {};
        EXPECT_EQ(CScriptParser::SplitSpeaker(c.unit.c_str(), name, sizeof name, text, sizeof text),
                  c.result)
            << c.unit;
        // A unit without a speaker is checked by its result alone; what the buffers hold then is
        // not part of the test.
        if (!c.result) continue;
        EXPECT_STREQ(name, c.name) << c.unit;
        EXPECT_EQ(text, c.text) << c.unit;
    }
}

ScriptRecord RecordOf(const std::string& text) {
    ScriptRecord r;
    // The bytes are copied without a terminator, so the record's length is the text itself.
    // BuildLabels comes after this because it reads the text from the record.
    r.text.assign(text.begin(), text.end());
    CScriptParser::BuildLabels(&r);
    return r;
}

// A label's offset is the byte after its "]", where reading resumes after a jump: in
// "abc[note]def" the "]" is at 8 and the offset is 9. The label "end" would get offset 12, the
// length of its file, so nothing follows it. For "[ゾx]y" the offset is 5; a scan by single bytes
// would take 5D, the second half of ゾ, as the "]" and give 3.
TEST(ScriptLabels, TableInFileOrder) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, uint32_t>> labels;
    } cases[] = {
        {"a label inside text", "abc[note]def<KW>", {{"note", 9}}},
        {"first of two equal names comes first", "[a]x[A]y", {{"a", 3}, {"A", 7}}},
        {"a label ending the file is left out", "x[top]y[end]", {{"top", 6}}},
        {"labels in comments are left out", "/*[no]*/[yes]x//[no2]\r\n", {{"yes", 13}}},
        {"] inside parentheses", "[a(])b]x", {{"a(])b", 7}}},
        {"a trail byte ] (ゾ is 83 5D) stays inside", "[ゾx]y", {{"ゾx", 5}}},
        {"an unclosed label", "[abc<KW>", {}},
        {"a name taken verbatim", "[ top ]x", {{" top ", 7}}},
    };
    for (const auto& c : cases) {
        ScriptRecord r = RecordOf(c.text);
        // Counting works on the bare text and building on the record, and both must find the same
        // number of labels.
        EXPECT_EQ(CScriptParser::CountLabels(c.text.data(), int32_t(c.text.size())),
                  int(c.labels.size()))
            << c.what;
        ASSERT_EQ(r.labels.size(), c.labels.size()) << c.what;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // The name field has 64 bytes and no terminator when a name fills it, so its length
            // needs a bound.
            EXPECT_EQ(std::string(r.labels[i].name, strnlen(r.labels[i].name, 64)),
                      c.labels[i].first)
                << c.what;
            EXPECT_EQ(r.labels[i].offset, c.labels[i].second) << c.what;
        }
    }
}

TEST(ScriptLabels, SearchIgnoresCaseAndFirstWins) {
    ScriptRecord r = RecordOf("[Top]a[TOP]b[next]c");
    // "[Top]" ends at 5 and "[TOP]" at 11. Both match, and the earlier one wins.
    EXPECT_EQ(CScriptParser::FindLabel(r, "top"), 5);
    EXPECT_EQ(CScriptParser::FindLabel(r, "NEXT"), 18);
    EXPECT_EQ(CScriptParser::FindLabel(r, "none"), -1);
    EXPECT_EQ(CScriptParser::FindLabel(r, ""), -1);
}

TEST(ScriptLabels, LongNamesFillTheFieldOrAreCutAtACharacter) {
    // After 63 letters one byte of the field is left, too little for あ, so the second label is
    // stored with 63 bytes.
    const std::string full(64, 'L'), longer = std::string(63, 'M') + "あいう";
    ScriptRecord r = RecordOf("[" + full + "]x[" + longer + "]y");
    ASSERT_EQ(r.labels.size(), 2u);
    EXPECT_EQ(std::memcmp(r.labels[0].name, full.data(), 64), 0);  // no terminator
    EXPECT_EQ(CScriptParser::FindLabel(r, full.c_str()), 66);
    EXPECT_EQ(std::string(r.labels[1].name, strnlen(r.labels[1].name, 64)), std::string(63, 'M'));
    // A search with the full name still finds the label that was stored cut, so a script may refer
    // to it exactly as written.
    EXPECT_EQ(CScriptParser::FindLabel(r, longer.c_str()), int32_t(r.labels[1].offset));
    // A name beyond the tag limit is still scanned to its "]".
    ScriptRecord huge = RecordOf("[" + std::string(400, 'h') + "]z");
    ASSERT_EQ(huge.labels.size(), 1u);
    // The offset counts all 400 letters and both brackets, not just the part of the name that was
    // kept.
    EXPECT_EQ(huge.labels[0].offset, 402u);
}

TEST(ScriptCalls, PushPopAndDepth) {
    ScriptRecord r;
    // Fills the slots 0 to 99 with distinct positions and names, so the pop below can show that
    // the last one pushed comes back first: 99 * 10 = 990.
    for (int i = 0; i < CallStack::kDepth; ++i)
        ASSERT_EQ(CScriptParser::PushCall(&r, i * 10, ("s" + std::to_string(i) + ".txt").c_str()),
                  1);
    EXPECT_EQ(CScriptParser::PushCall(&r, 5, "over.txt"), 0);  // the 101st
    // A refused push leaves the depth as it was.
    EXPECT_EQ(r.calls.top, 100);
    char name[32];
    EXPECT_EQ(CScriptParser::PopCall(&r, name, sizeof name), 990);
    EXPECT_STREQ(name, "s99.txt");
    // The freed slot is wiped as well as left, so no old return position or name stays behind in
    // the record.
    EXPECT_EQ(r.calls.position[99], 0);
    EXPECT_EQ(r.calls.name[99][0], '\0');
    EXPECT_EQ(CScriptParser::ClearCalls(&r), 1);
    EXPECT_EQ(r.calls.top, 0);
    std::strcpy(name, "keep");
    EXPECT_EQ(CScriptParser::PopCall(&r, name, sizeof name), -1);
    // Popping an empty stack must not take the depth below zero, or the next push would fail.
    EXPECT_EQ(r.calls.top, 0);
}

TEST(ScriptCalls, LongNamesAndDamagedStacks) {
    ScriptRecord r;
    const std::string longName = std::string(30, 'x') + "あ.txt";
    ASSERT_EQ(CScriptParser::PushCall(&r, 7, longName.c_str()), 1);
    char name[32];
    EXPECT_EQ(CScriptParser::PopCall(&r, name, sizeof name), 7);
    // The first half of あ would fit the name field, but the cut falls before the character.
    EXPECT_EQ(std::string(name), std::string(30, 'x'));
    // A name filling the field (as a damaged save may hold) comes out terminated.
    r.calls.top = 1;
    std::memset(r.calls.name[0], 'z', 32);
    // The position is 0 because the pop above cleared slot 0, where the 7 had been.
    EXPECT_EQ(CScriptParser::PopCall(&r, name, sizeof name), 0);
    EXPECT_EQ(std::strlen(name), 31u);
    // Values just outside and far outside the range. A top of 101 would make a pop read slot 100,
    // one past the last.
    for (int32_t top : {-3, 101, 5000}) {
        r.calls.top = top;
        EXPECT_EQ(CScriptParser::PopCall(&r, name, sizeof name), -1) << top;
        // Set again so that the push sees the damaged value whatever the pop left there.
        r.calls.top = top;
        EXPECT_EQ(CScriptParser::PushCall(&r, 1, "a.txt"), top < 0 || top >= 100 ? 0 : 1) << top;
    }
}

class FakeSource : public CScriptSource {
public:
    int ReadScript(const char* name, std::vector<char>* out) override {
        out->assign(3, 'q');  // a failing read may have written something already
        if (std::string(name) != "ok.txt") return 0;
        out->assign({'<', 'K', 'W', '>'});
        return 1;
    }
};

TEST(ScriptLoad, AFailedLoadLeavesAnEmptyScript) {
    CScriptParser parser;
    ScriptRecord r;
    EXPECT_EQ(parser.LoadScript("ok.txt", &r), 0);  // no source yet
    FakeSource source;
    parser.SetSource(&source);
    ASSERT_EQ(parser.LoadScript("ok.txt", &r), 1);
    EXPECT_EQ(r.GetLength(), 4);
    EXPECT_EQ(parser.LoadScript("missing.txt", &r), 0);
    // Neither the earlier four bytes nor the three the source wrote before failing remain, so a
    // caller that goes on after a failure finds no script to run.
    EXPECT_EQ(r.GetLength(), 0);
}

}  // namespace
