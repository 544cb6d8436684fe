/*
 * Pins down how CMessageText turns bytes into the cells of a MessagePage, lays them out in lines
 * and places cells and ruby in the window. The fixture pairs one text object with one cleared
 * page; a test typically appends bytes, which adds cells and lays the page out, then reads the
 * page's fields or asks for positions. Alignment and writing direction are read when a position is
 * asked for, so a test may set them after appending. Rules with many cases run as tables. The
 * Japanese literals must compile to two bytes a character, because lengths and ruby offsets are
 * counted in bytes.
 */
#include "presentation/text/core/MessageText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The cells' kinds as runs: "27W B W" is 27 wide characters, a break and one more wide one.
std::string Kinds(const MessagePage& page) {
    // The index into this string is the cell's type value, so its order must match the numbering
    // of the cell types: wide, narrow, break, swallowed break, icon. A type outside 0 to 4 prints
    // as '?' instead of reading past the string.
    static const char kLetter[] = "WNBSI";
    std::string out;
    for (int32_t k = 0; k < page.cellCount;) {
        int32_t type = page.cells[k].type;
        int32_t n = 1;
        while (k + n < page.cellCount && page.cells[k + n].type == type) ++n;
        if (!out.empty()) out += ' ';
        if (n > 1) out += std::to_string(n);
        out += type >= 0 && type <= 4 ? kLetter[type] : '?';
        k += n;
    }
    return out;
}

// The length is capped at 4 so that a cell whose bytes fill the whole array needs no terminator. A
// cell without bytes gives "".
std::string CellText(const GlyphCell& cell) { return std::string(cell.text, strnlen(cell.text, 4)); }

class MessageTextTest : public ::testing::Test {
protected:
    // The page member has no initialiser, so its bytes are undefined until this call. Tests that
    // count cells or compare whole pages depend on starting from zero.
    MessageTextTest() { text.ClearPage(&page); }

    // Returns what AppendText returns: 1 when the whole text was taken, 0 when the page ran out of
    // cells. The size is passed separately, so the text needs no terminator.
    int Append(const std::string& s) { return text.AppendText(&page, s.data(), uint32_t(s.size())); }

    CMessageText text;
    MessagePage page;
};

// Text bytes to cells, with one or more appends in a row.
struct AppendCase {
    const char* name;
    std::vector<std::string> appends;
    // Expected result in the notation of Kinds.
    const char* kinds;
    // Units used on the current line after the last append: a wide character counts 1, a narrow
    // one 0.5, and a line holds 27. It goes below zero after a swallowed break, which sets the
    // line back by 2.
    float lineLength;
};

class AppendCells : public MessageTextTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendCells, GivesCellsAndRunningLength) {
    // Each append must report success, even one that adds no cell, such as an empty text or a lone
    // lead byte.
    for (const std::string& s : GetParam().appends) EXPECT_EQ(1, Append(s));
    EXPECT_EQ(GetParam().kinds, Kinds(page));
    EXPECT_FLOAT_EQ(GetParam().lineLength, page.lineLength);
}

// The wrap is made when the next character arrives, not when the line fills up: 54 narrow
// characters use 54 * 0.5 = 27 units and end without a break, and the 55th puts the break in front
// of itself. A text break arriving on a full line first causes that wrap and is then swallowed,
// leaving the length at 0 - 2 = -2. One more wide character brings it to -1, and 29 of them fill
// the line to 27.
const AppendCase kAppendCases[] = {
    {"WideFillsLineExactly", {Repeat("あ", 27)}, "27W", 27.0f},
    {"WideWrapsBeforeThe28th", {Repeat("あ", 28)}, "27W B W", 1.0f},
    {"NarrowFillsLineExactly", {Repeat("a", 54)}, "54N", 27.0f},
    {"NarrowWrapsBeforeThe55th", {Repeat("a", 55)}, "54N B N", 0.5f},
    {"MixedWidthsShareTheUnits", {Repeat("あ", 26) + "ab" + "c"}, "26W 2N B N", 0.5f},
    {"NoLineStartStaysPastTheWidth", {Repeat("あ", 27) + "。い"}, "28W B W", 1.0f},
    {"TwoNoLineStartsInARowStay", {Repeat("あ", 27) + "。」い"}, "29W B W", 1.0f},
    {"NarrowNeverBlocksTheWrap", {Repeat("あ", 27) + "!"}, "27W B N", 0.5f},
    {"CrLfAfterWrapIsSwallowed", {Repeat("あ", 27) + "\r\nい"}, "27W B S W", -1.0f},
    {"SwallowedBreakGivesTwoMoreUnits",
     {Repeat("あ", 27) + "\r\n" + Repeat("い", 30)}, "27W B S 29W B W", 1.0f},
    {"CrLfOfTheTextIsABreak", {"あ\r\nい"}, "W B W", 1.0f},
    {"CrLfAtLineStartWithoutWrapIsKept", {"\r\n\r\n"}, "2B", 0.0f},
    {"TwoAppendsContinueTheLine", {Repeat("あ", 20), Repeat("い", 10)}, "27W B 3W", 3.0f},
    {"WrapWaitsForTheNextAppend", {Repeat("あ", 27), "い"}, "27W B W", 1.0f},
    {"EmptyTextAddsNothing", {"あ", ""}, "W", 1.0f},
    {"LoneLeadByteAtTheEndIsDropped", {"あ\x82"}, "W", 1.0f},
    {"OnlyALeadByteAddsNothing", {"\x82"}, "", 0.0f},
    {"LeadByteAfterNarrowAtTheEnd", {"ab\x88"}, "2N", 1.0f},
    // A CR as the last byte is a break of its own; the step over its pair reads nothing more.
    {"CrAsTheLastByteIsABreak", {"あ\r"}, "W B", 0.0f},
    {"CrAsTheLastByteAfterAWrapIsSwallowed", {Repeat("あ", 27) + "\r"}, "27W B S", -2.0f},
};

// The case's name becomes part of the test's name, so names must be unique within the table and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, AppendCells, ::testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageTextTest, CellsHoldTheirBytesSizeAndColour) {
    text.SetColor(1, 2, 3);
    text.SetFontSize(24);
    Append("あb\r\n");
    ASSERT_EQ(3, page.cellCount);
    EXPECT_EQ("あ", CellText(page.cells[0]));
    EXPECT_EQ("b", CellText(page.cells[1]));
    EXPECT_EQ("\r\n", CellText(page.cells[2]));
    // The loop includes the break at index 2: it carries the current size and colour just as the
    // characters do.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(24, page.cells[k].size);
        EXPECT_EQ(1, page.cells[k].red);
        EXPECT_EQ(2, page.cells[k].green);
        EXPECT_EQ(3, page.cells[k].blue);
        EXPECT_EQ(0, page.cells[k].reserved);
    }
}

// Cell 27 is the wrap's own break and cell 28 the swallowed CR LF. Empty bytes tell both apart
// from a break of the text, which keeps its "\r\n".
TEST_F(MessageTextTest, AutomaticAndSwallowedBreaksHoldNoBytes) {
    Append(Repeat("あ", 27) + "\r\nい");
    EXPECT_EQ("", CellText(page.cells[27]));
    EXPECT_EQ("", CellText(page.cells[28]));
}

TEST_F(MessageTextTest, CharactersAdvanceBySizeAndOnePixel) {
    Append("あいab う");
    // A wide cell advances 20 + 1 = 21 pixels and a narrow one 20 / 2 + 1 = 11. The space is
    // narrow, so the last character starts at 64 + 11 = 75.
    const int32_t xs[] = {0, 21, 42, 53, 64, 75};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(xs[k], page.cells[k].x) << k;
}

// A line's end is the index one past its break: two characters and the break give 3. A line that
// no break has closed yet keeps 0, so 0 means "still open" and not "empty".
TEST_F(MessageTextTest, LinesRecordHeightsEndsAndTops) {
    Append("あい\r\nう");
    EXPECT_EQ(23, page.lineHeights[0]);
    EXPECT_EQ(3, page.lineEnds[0]);
    EXPECT_EQ(23, page.lineHeights[1]);
    EXPECT_EQ(0, page.lineEnds[1]);
    EXPECT_EQ(1, page.cells[3].line);
    EXPECT_EQ(23, page.cells[3].y);
    EXPECT_EQ(0, page.cells[3].x);
}

TEST_F(MessageTextTest, SwallowedBreakTakesNoRoom) {
    Append(Repeat("あ", 27) + "\r\nい");
    EXPECT_EQ(1, page.cells[28].line);
    EXPECT_EQ(0, page.cells[28].x);
    EXPECT_EQ(0, page.cells[29].x);
    EXPECT_EQ(1, page.cells[29].line);
    EXPECT_EQ(0, page.lineEnds[1]);
}

struct HeightCase {
    int32_t first, second, height;
};

TEST_F(MessageTextTest, LineHeightRisesOnlyForALargerCell) {
    const HeightCase cases[] = {{20, 22, 23}, {20, 24, 27}, {24, 20, 27}, {20, 20, 23}};
    for (const HeightCase& c : cases) {
        // Without this the height recorded in the previous round would carry over and hide a wrong
        // result.
        text.ClearPage(&page);
        text.AppendCells(&page, "あ", 2, c.first, 255, 255, 255);
        text.AppendCells(&page, "い", 2, c.second, 255, 255, 255);
        EXPECT_EQ(c.height, page.lineHeights[0]) << c.first << " then " << c.second;
    }
}

// Kinsoku exchanges made by the layout.
struct KinsokuCase {
    const char* name;
    std::string text;
    std::vector<std::string> cells;  // bytes of each cell after layout ("" for no bytes)
    // Expected lines of the last cells; the list may be shorter than the list of cells, but not
    // longer.
    std::vector<int32_t> lines;
};

class Kinsoku : public MessageTextTest, public ::testing::WithParamInterface<KinsokuCase> {};

TEST_P(Kinsoku, MovesCharactersAroundBreaks) {
    Append(GetParam().text);
    ASSERT_EQ(int32_t(GetParam().cells.size()), page.cellCount);
    // Aligns the shorter list with the end of the page. With 29 cells and 3 lines the check starts
    // at cell 26. A list of lines longer than the cells would wrap this unsigned difference.
    size_t skip = GetParam().cells.size() - GetParam().lines.size();
    for (size_t k = 0; k < GetParam().cells.size(); ++k)
        EXPECT_EQ(GetParam().cells[k], CellText(page.cells[k])) << k;
    for (size_t k = 0; k < GetParam().lines.size(); ++k)
        EXPECT_EQ(GetParam().lines[k], page.cells[skip + k].line) << skip + k;
}

// An opening bracket just before a break trades places with it and starts the next line; a closing
// character just after a text break trades places too and hangs on the line above. Several closing
// characters move one after another, so the break ends up behind them all. Narrow brackets stay
// where they are.
const KinsokuCase kKinsokuCases[] = {
    {"OpeningBracketBeforeTextBreakMoves", "あ「\r\nい", {"あ", "\r\n", "「", "い"}, {0, 0, 1, 1}},
    {"OpeningBracketBeforeWrapMoves", Repeat("あ", 26) + "「い",
     [] {
         // The 26 characters and the bracket fill the 27 units, so the wrap comes after the
         // bracket, at cell 27. The exchange then puts the break, which has no bytes, at cell 26.
         std::vector<std::string> v(26, "あ");
         v.insert(v.end(), {"", "「", "い"});
         return v;
     }(),
     {0, 1, 1}},
    {"ClosingCharacterAfterTextBreakHangs", "あ\r\n。", {"あ", "。", "\r\n"}, {0, 0, 0}},
    {"ClosingCharactersHangInTurn", "あ\r\n。」い", {"あ", "。", "」", "\r\n", "い"},
     {0, 0, 0, 0, 1}},
    {"NarrowBracketIsNoKinsoku", "a(\r\n)", {"a", "(", "\r\n", ")"}, {0, 0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Kinsoku, ::testing::ValuesIn(kKinsokuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageTextTest, HungCharacterTakesTheBreaksPlace) {
    Append("あ\r\n。");
    EXPECT_EQ(21, page.cells[1].x);
    EXPECT_EQ(0, page.cells[1].y);
    EXPECT_EQ(3, page.lineEnds[0]);
}

// Appending lays the page out again, so characters already moved around a break must not move a
// second time. The text mixes an opening bracket, a closing character and an automatic wrap to
// exercise each kind of move.
TEST_F(MessageTextTest, SecondLayoutChangesNothing) {
    Append("あ「\r\nい\r\n。う" + Repeat("え", 30));
    std::unique_ptr<MessagePage> before(new MessagePage(page));
    text.Layout(&page);
    EXPECT_EQ(0, std::memcmp(before.get(), &page, sizeof page));
}

// The page's arrays bound every append, however the text runs.
TEST_F(MessageTextTest, FullPageKeepsWhatFittedAndRefusesTheRest) {
    while (page.cellCount < 399) Append("a");
    // An append can add two cells, a break and a character, so the loop could in principle step
    // over 399. Here it does not: seven full lines take 7 * 55 = 385 cells, and 14 more characters
    // follow.
    ASSERT_EQ(399, page.cellCount);
    // One cell is free, so "b" is stored and "c" is refused. A result of 0 therefore does not mean
    // that nothing was added.
    EXPECT_EQ(0, Append("bcd"));
    EXPECT_EQ(400, page.cellCount);
    EXPECT_EQ("b", CellText(page.cells[399]));
    EXPECT_EQ(0, Append("e"));
    EXPECT_EQ(400, page.cellCount);
    EXPECT_EQ(0, text.AppendIcon(&page, "x", 1));
    EXPECT_EQ(0, text.AppendRubyText(&page, "f", 1, "r", 1));
    // Ruby whose base text found no room must leave no entry behind, since it would point at cells
    // that do not exist.
    EXPECT_EQ(0, page.rubyCount);
}

TEST_F(MessageTextTest, WrapIntoTheLastCellFillsThePage) {
    // Sets up a full line with one free cell directly. The next character needs two cells, its
    // wrap and itself, so the break takes the last one and the character is refused.
    page.cellCount = 399;
    page.lineLength = 27.0f;
    EXPECT_EQ(0, Append("あ"));
    EXPECT_EQ(400, page.cellCount);
    EXPECT_EQ(GLYPH_BREAK, page.cells[399].type);
}

TEST_F(MessageTextTest, CellCountFromAFileIsBounded) {
    // A count outside the page is pulled back into range before it is used as an index: 5000
    // becomes 400, a full page, and -7 becomes 0, so the append that follows stores its character
    // as cell 0.
    page.cellCount = 5000;
    EXPECT_EQ(0, Append("あ"));
    EXPECT_EQ(400, page.cellCount);
    EXPECT_EQ(0, text.IsAllShown(page));
    page.cellCount = -7;
    EXPECT_EQ(1, Append("あ"));
    EXPECT_EQ(1, page.cellCount);
}

// The page keeps 20 line records; lines past them must not spill into the fields after them.
TEST_F(MessageTextTest, LinesPastTheTwentiethKeepTheRecordsIntact) {
    // Added before the long text so that the ruby entry can show whether writing line records ran
    // over into it.
    text.AddRuby(&page, "る", 0, 0);
    Append(Repeat("a\r\n", 25) + "z");
    EXPECT_EQ(2 * 25 + 1, page.cellCount);
    for (int line = 0; line < 20; ++line) {
        EXPECT_EQ(23, page.lineHeights[line]) << line;
        EXPECT_EQ(2 * line + 2, page.lineEnds[line]) << line;
    }
    EXPECT_EQ(1, page.rubyCount);
    EXPECT_STREQ("る", page.ruby[0].text);
    EXPECT_EQ(25, page.cells[50].line);
    // Cells past the recorded lines still get a line number and a growing y, as if those lines
    // were 23 high as well.
    EXPECT_EQ(25 * 23, page.cells[50].y);
    text.SetAlignArea(1, 800, 600);
    EXPECT_EQ(400, text.GetLineOffset(page, 25));
    // Lines past the records have no height: the glyph's bottom is its line's top.
    EXPECT_EQ(26 * 12 + 25 * 23 - 20, text.GetCellPos(page, 50).y);
}

// A relayout makes the line as high as the new size, 15, without the 3 extra pixels of a normal
// layout. The one-pixel gap between characters stays: 15 + 1 = 16.
TEST_F(MessageTextTest, RelayoutSetsSizeAndDropsTheExtraPixels) {
    Append("あa\r\nい");
    text.Relayout(&page, 15);
    EXPECT_EQ(15, page.cells[0].size);
    EXPECT_EQ(16, page.cells[1].x);
    EXPECT_EQ(15, page.lineHeights[0]);
    EXPECT_EQ(15, page.cells[3].y);
}

struct OffsetCase {
    int32_t align, vertical, offset;
};

TEST_F(MessageTextTest, LineOffsetAlignsInTheArea) {
    // The first line holds ten wide characters, 10 * 20 = 200 pixels without the gaps.
    // Horizontally that leaves 800 - 200 = 600, or 300 when centred; vertically the area's height
    // counts, leaving 600 - 200 = 400, or 200. An unknown alignment such as 7 gives 0, like the
    // default.
    const OffsetCase cases[] = {{0, 0, 0}, {1, 0, 300}, {2, 0, 600}, {7, 0, 0},
                                {1, 1, 200}, {2, 1, 400}};
    Append(Repeat("あ", 10) + "\r\n" + "a");
    for (const OffsetCase& c : cases) {
        page.vertical = c.vertical;
        text.SetAlignArea(c.align, 800, 600);
        EXPECT_EQ(c.offset, text.GetLineOffset(page, 0)) << c.align << " " << c.vertical;
    }
    text.SetAlignArea(1, 800, 600);
    page.vertical = 0;
    EXPECT_EQ((800 - 10) / 2, text.GetLineOffset(page, 1));
}

TEST_F(MessageTextTest, LineWidthCountsNoBreaks) {
    Append("あa\r\nい");
    // The range excludes its end. Cells 0 to 2 are 20 + 10 + 0, since a break has no width, and an
    // empty or reversed range gives 0.
    EXPECT_EQ(30, text.GetLineWidth(page, 0, 3));
    EXPECT_EQ(50, text.GetLineWidth(page, 0, 4));
    EXPECT_EQ(0, text.GetLineWidth(page, 3, 3));
    EXPECT_EQ(0, text.GetLineWidth(page, 3, 1));
}

TEST_F(MessageTextTest, HorizontalCellsShareTheLineBottomBelowTheRubyBand) {
    text.SetOrigin(10, 5);
    text.AppendCells(&page, "あ", 2, 20, 255, 255, 255);
    text.AppendCells(&page, "い\r\nう", 6, 24, 255, 255, 255);
    // Line 0 is 27 high: a 20-pixel glyph sits 7 lower than a 24-pixel one.
    TextPoint a = text.GetCellPos(page, 0), b = text.GetCellPos(page, 1);
    EXPECT_EQ(10, a.x);
    EXPECT_EQ(5 + 12 + 27 - 20, a.y);
    EXPECT_EQ(31, b.x);
    EXPECT_EQ(5 + 12 + 27 - 24, b.y);
    TextPoint c = text.GetCellPos(page, 3);
    EXPECT_EQ(10, c.x);
    // The second line has two ruby bands above it, 2 * 12 = 24, and the first line's 27 pixels.
    // Cell 3 is 24 pixels high in a line of 27, so its top is at 59.
    EXPECT_EQ(5 + 24 + 27 + 27 - 24, c.y);
}

TEST_F(MessageTextTest, VerticalLinesRunRightToLeft) {
    text.SetOrigin(10, 5);
    Append("あいう\r\nえ");
    page.vertical = 1;
    for (int k = 0; k < 3; ++k) {
        TextPoint p = text.GetCellPos(page, k);
        // In vertical text the origin's two values change roles: 10 moves the text down along the
        // column, and 5 moves the columns in from the right edge of the 800-pixel area.
        EXPECT_EQ(800 - 5 - 12 - 23, p.x) << k;
        EXPECT_EQ(10 + 21 * k, p.y) << k;
    }
    TextPoint next = text.GetCellPos(page, 4);
    // The second column lies further left by the first column's 23 pixels and one more 12-pixel
    // ruby band, at 800 - 52 - 23 = 725.
    EXPECT_EQ(800 - (5 + 24 + 23) - 23, next.x);
    EXPECT_EQ(10, next.y);
}

TEST_F(MessageTextTest, RubyFollowsItsBaseCells) {
    text.SetOrigin(10, 5);
    Append("あ");
    ASSERT_EQ(1, text.AppendRubyText(&page, "漢字", 4, "かんじ", 6));
    ASSERT_EQ(1, page.rubyCount);
    const RubyEntry& r = page.ruby[0];
    EXPECT_EQ(1, r.active);
    EXPECT_EQ(1, r.first);
    // Unlike a line's end, this index is inclusive: the two base characters are cells 1 and 2.
    EXPECT_EQ(2, r.last);
    EXPECT_STREQ("かんじ", r.text);
    // Width 40, 6 bytes: centred by 40 / 2 - 15.
    TextPoint p = text.GetRubyCharPos(page, 0, 2);
    // The last argument is a byte offset into the ruby text, at 8 pixels a byte, so the second
    // two-byte character starts 2 * 8 = 16 further on. The history view uses 5 pixels a byte,
    // which gives 10 below.
    EXPECT_EQ(10 + 21 + 20 + 16 - 15, p.x);
    EXPECT_EQ(5 + 12 - 12 + 2, p.y);
    TextPoint h = text.GetHistoryRubyCharPos(page, 0, 2);
    EXPECT_EQ(10 + 21 + 20 + 10 - 15, h.x);
    EXPECT_EQ(5, h.y);
    page.vertical = 1;
    TextPoint v = text.GetRubyCharPos(page, 0, 2);
    TextPoint base = text.GetCellPos(page, 1);
    EXPECT_EQ(base.x + 23, v.x);
    EXPECT_EQ(base.y + 20 + 16 - 15, v.y);
}

TEST_F(MessageTextTest, RubyPositionMovesWithAWrap) {
    Append(Repeat("あ", 26));
    text.AppendRubyText(&page, "漢字", 4, "かんじ", 6);
    EXPECT_EQ(26, page.ruby[0].first);
    // The first base character fills the line and the second wraps, so the break at cell 27 lies
    // inside the range, which runs from 26 to 28.
    EXPECT_EQ(28, page.ruby[0].last);
    // The entry is added after its base text was laid out; the next layout places it.
    EXPECT_EQ(0, page.ruby[0].x);
    Append("\r\nい");
    EXPECT_EQ(26 * 21, page.ruby[0].x);
    EXPECT_EQ(0, page.ruby[0].y);
    text.AppendRubyText(&page, "字", 2, "じ", 2);
    // An empty append adds no cell but still lays the page out, which is what gives the new ruby
    // entry its position.
    Append("");
    EXPECT_EQ(21, page.ruby[1].x);
    EXPECT_EQ(2 * 23, page.ruby[1].y);
}

TEST_F(MessageTextTest, RubyEntriesAreBoundedAndCut) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(1, text.AddRuby(&page, "る", i, i));
    // The page has 20 ruby entries. One more is refused, and asking for the position of entry 20
    // gives x = 0 instead of reading past the array.
    EXPECT_EQ(0, text.AddRuby(&page, "る", 0, 0));
    EXPECT_EQ(20, page.rubyCount);
    EXPECT_EQ(0, text.GetRubyCharPos(page, 20, 0).x);
    text.ClearPage(&page);
    // 40 bytes of ruby keep 30: the 31st byte would split a character.
    text.AddRuby(&page, Repeat("る", 20).c_str(), 0, 0);
    EXPECT_EQ(Repeat("る", 15), page.ruby[0].text);
}


// Whole pages laid out: where chosen cells go in the window, and where the lines end.
struct CellAt {
    int32_t cell, x, y;
};

struct PageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // text and page as arguments.
    void (*build)(CMessageText& text, MessagePage& page);
    int32_t align;
    int32_t vertical;
    std::vector<CellAt> cells;
    std::vector<int32_t> lineEnds;  // of the first lines, in order
};

// Stands in for the fixture's Append, which the table's lambdas cannot reach.
void AppendString(CMessageText& text, MessagePage& page, const std::string& s) {
    text.AppendText(&page, s.data(), uint32_t(s.size()));
}

// Horizontal pages of 20-pixel cells: a line is 23 high after its 12-pixel ruby band, so a cell
// of line L has its top at 35 L + 15, and a wide character advances 21 pixels.
const PageCase kPageCases[] = {
    {"OpeningBracketAtTheWrapStartsTheNextLine",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("あ", 26) + "「い"); }, 0, 0,
     {{25, 25 * 21, 15}, {27, 0, 50}, {28, 21, 50}}, {27}},
    {"FullStopAtTheWrapHangsPastTheWidth",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("あ", 27) + "。う"); }, 0, 0,
     {{27, 27 * 21, 15}, {29, 0, 50}}, {29}},
    {"FullStopAfterATextBreakHangs",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, "あ\r\n。い"); }, 0, 0,
     {{1, 21, 15}, {3, 0, 50}}, {3}},
    {"RubyOverALineBreakStaysWithItsFirstCell",
     [](CMessageText& t, MessagePage& p) {
         AppendString(t, p, Repeat("あ", 26));
         t.AppendRubyText(&p, "漢字", 4, "かんじ", 6);
     },
     0, 0, {{26, 26 * 21, 15}, {28, 0, 50}}, {28}},
    {"IconsTakeACharactersPlace",
     [](CMessageText& t, MessagePage& p) {
         AppendString(t, p, "あ");
         // No icon list is loaded here, so the name matches nothing, yet the icon still takes a
         // cell and advances 21 pixels.
         t.AppendIcon(&p, "nothing", 7);
         AppendString(t, p, "い");
     },
     0, 0, {{1, 21, 15}, {2, 42, 15}}, {}},
    {"CentredLinesEachInTheArea",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("あ", 10) + "\r\nab"); }, 1,
     0, {{0, 300, 15}, {11, 390, 50}, {12, 401, 50}}, {11}},
    {"RightAlignedLinesEndAtTheAreaEdge",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("あ", 10) + "\r\nab"); }, 2,
     0, {{0, 600, 15}, {11, 780, 50}}, {11}},
    {"SwallowedBreakAddsNothingToACentredLine",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("あ", 27) + "\r\nい"); }, 1,
     0, {{29, 390, 50}}, {28}},
    // Vertical: lines run right to left from x = 800 - 12 - 23, characters down by 21.
    {"VerticalColumnsRunRightToLeft",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, "あいう\r\nえ"); }, 0, 1,
     {{0, 765, 0}, {2, 765, 42}, {4, 730, 0}}, {4}},
    {"VerticalCentringUsesTheAreaHeight",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, "あいう"); }, 1, 1,
     {{0, 765, 270}, {1, 765, 291}}, {}},
    {"TwentyLinesFillThePage",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("a\r\n", 19) + "z"); }, 0, 0,
     {{0, 0, 15}, {38, 0, 35 * 19 + 15}}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
                                           32, 34, 36, 38, 0}},
    // 400 cells: seven lines of 54 narrow characters and their breaks, then 15 more.
    {"FourHundredCellsEndThePage",
     [](CMessageText& t, MessagePage& p) { AppendString(t, p, Repeat("a", 450)); }, 0, 0,
     {{54, 54 * 11, 15}, {399, 14 * 11, 35 * 7 + 15}}, {55, 110, 165}},
};

class PageLayout : public MessageTextTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageLayout, PlacesCellsAndEndsLines) {
    const PageCase& c = GetParam();
    c.build(text, page);
    page.vertical = c.vertical;
    text.SetAlignArea(c.align, 800, 600);
    for (const CellAt& at : c.cells) {
        const TextPoint p = text.GetCellPos(page, at.cell);
        EXPECT_EQ(at.x, p.x) << "cell " << at.cell;
        EXPECT_EQ(at.y, p.y) << "cell " << at.cell;
    }
    // Checks just the lines the case lists; an empty list leaves the line ends unchecked.
    for (size_t line = 0; line < c.lineEnds.size(); ++line)
        EXPECT_EQ(c.lineEnds[line], page.lineEnds[line]) << "line " << line;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageTextTest, RubyOverALineBreakIsCentredOverItsWholeBase) {
    Append(Repeat("あ", 26));
    text.AppendRubyText(&page, "漢字", 4, "かんじ", 6);
    ASSERT_EQ(28, page.ruby[0].last);
    // Width 40 (the break counts nothing), 6 bytes: 40 / 2 + 8 b - 15 from the first base cell.
    EXPECT_EQ(26 * 21 + 5, text.GetRubyCharPos(page, 0, 0).x);
    EXPECT_EQ(26 * 21 + 37, text.GetRubyCharPos(page, 0, 4).x);
    EXPECT_EQ(2, text.GetRubyCharPos(page, 0, 0).y);
}

TEST_F(MessageTextTest, PageFullAtFourHundredCellsRefusesTheRest) {
    EXPECT_EQ(0, Append(Repeat("a", 450)));
    EXPECT_EQ(400, page.cellCount);
    EXPECT_EQ(GLYPH_NARROW, page.cells[399].type);
    EXPECT_EQ(7, page.cells[399].line);
}

class IconList : public MessageTextTest {
protected:
    IconList() {
        // The first row is a header and is skipped, and reading stops at the empty row, so "later"
        // must not be found.
        const std::string csv = "name,file\r\nstar,star.png\r\nheart,heart.bmp\r\n\r\nlater,x.png\r\n";
        text.ParseIconList(csv.data(), uint32_t(csv.size()));
    }
};

TEST_F(IconList, FindsNamesByteForByteUpToTheEmptyLine) {
    EXPECT_EQ(2, text.GetIconCount());
    EXPECT_EQ(0, text.FindIcon("star"));
    EXPECT_EQ(1, text.FindIcon("heart"));
    EXPECT_EQ(-1, text.FindIcon("Star"));
    EXPECT_EQ(-1, text.FindIcon("later"));
    EXPECT_EQ(-1, text.FindIcon("name"));
    char file[16];
    EXPECT_EQ(1, text.GetIconFile(1, file, sizeof file));
    EXPECT_STREQ("heart.bmp", file);
    // A bad index also empties the buffer, so the name left by the previous call cannot be
    // mistaken for a result.
    EXPECT_EQ(0, text.GetIconFile(-1, file, sizeof file));
    EXPECT_STREQ("", file);
    EXPECT_EQ(0, text.GetIconFile(2, file, sizeof file));
}

TEST_F(IconList, IconsAreCellsOfACharactersSize) {
    Append("あ");
    EXPECT_EQ(1, text.AppendIcon(&page, "heart", 5));
    // A name that is not in the list still gives a cell, marked by icon -1, so the text after it
    // keeps its place: 3 * 21 = 63.
    EXPECT_EQ(1, text.AppendIcon(&page, "missing", 7));
    Append("い");
    EXPECT_EQ("W 2I W", Kinds(page));
    EXPECT_EQ(1, page.cells[1].icon);
    EXPECT_EQ(-1, page.cells[2].icon);
    EXPECT_EQ("", CellText(page.cells[1]));
    EXPECT_EQ(63, page.cells[3].x);
    EXPECT_EQ(60, text.GetLineWidth(page, 0, 3));
}

TEST_F(IconList, ListIsBoundedAndRereadFromScratch) {
    std::string csv = "header\n";
    // Writes five rows more than the list keeps; the names from "i100" on are dropped and the
    // first 100 stay usable.
    for (int i = 0; i < 105; ++i) csv += "i" + std::to_string(i) + ",f.png\n";
    text.ParseIconList(csv.data(), uint32_t(csv.size()));
    EXPECT_EQ(100, text.GetIconCount());
    EXPECT_EQ(99, text.FindIcon("i99"));
    EXPECT_EQ(-1, text.FindIcon("i100"));
    // Each parse replaces the earlier list, even when the new data has just a header or is empty,
    // so old names must no longer be found.
    text.ParseIconList("header only", 11);
    EXPECT_EQ(0, text.GetIconCount());
    text.ParseIconList(nullptr, 0);
    EXPECT_EQ(-1, text.FindIcon("i0"));
}

TEST_F(MessageTextTest, MarksTakeTheCellCountForMinusOne) {
    Append("あい");
    // With -1 the mark takes the number of cells at that moment. Two cells give the start 2 and,
    // after one more character, the end becomes 3, so the mark spans just the added cell. An
    // explicit index is stored as given, even one past the last cell.
    EXPECT_EQ(1, text.SetMarkStart(&page, 3, -1));
    Append("う");
    EXPECT_EQ(1, text.SetMarkEnd(&page, 3, -1));
    EXPECT_EQ(1, text.SetMarkText(&page, 3, "選択"));
    const MessageMark* m = text.GetMark(&page, 3);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(1, m->active);
    EXPECT_EQ(2, m->start);
    EXPECT_EQ(3, m->end);
    EXPECT_STREQ("選択", m->text);
    EXPECT_EQ(1, text.SetMarkStart(&page, 0, 5));
    EXPECT_EQ(5, page.marks[0].start);
    // Valid marks are 0 to 19; the three indexes are the first one past the end, the next one and
    // a negative one.
    for (int32_t bad : {20, 21, -1}) {
        EXPECT_EQ(0, text.SetMarkStart(&page, bad, 0));
        EXPECT_EQ(0, text.SetMarkEnd(&page, bad, 0));
        EXPECT_EQ(0, text.SetMarkText(&page, bad, "x"));
        EXPECT_EQ(nullptr, text.GetMark(&page, bad));
    }
}

TEST_F(MessageTextTest, FadeStepsReachTheRubyOfTheirFirstCell) {
    EXPECT_EQ(1, text.IsAllShown(page));
    text.AppendRubyText(&page, "漢字", 4, "かんじ", 6);
    // The two base characters are the page's only cells, so index 2 is already out of range.
    EXPECT_EQ(0, text.SetFadeStep(&page, 2, 1));
    EXPECT_EQ(0, text.SetFadeStep(&page, -1, 1));
    EXPECT_EQ(1, text.SetFadeStep(&page, 1, 4));
    // The ruby follows the first cell of its base, so a step set on cell 1 leaves it alone and one
    // set on cell 0 is copied to it.
    EXPECT_EQ(0, page.ruby[0].fade);
    EXPECT_EQ(1, text.SetFadeStep(&page, 0, 3));
    EXPECT_EQ(3, page.ruby[0].fade);
    EXPECT_EQ(0, text.IsAllShown(page));
    EXPECT_EQ(1, text.ShowAll(&page));
    EXPECT_EQ(2, page.revealCount);
    EXPECT_EQ(10, page.cells[1].fade);
    EXPECT_EQ(10, page.ruby[0].fade);
    EXPECT_EQ(1, text.IsAllShown(page));
    // The result tells whether anything changed: a page that is already fully shown gives 0.
    EXPECT_EQ(0, text.ShowAll(&page));
}

TEST_F(MessageTextTest, ClearPageZeroesEveryByte) {
    Append("あ\r\nい");
    text.AddRuby(&page, "る", 0, 0);
    text.SetMarkText(&page, 1, "m");
    std::strcpy(page.speaker, "name");
    text.ClearPage(&page);
    static const MessagePage kZero = {};
    // Compares the object as a whole, so a field that ClearPage forgot would show up if the lines
    // above had filled it.
    EXPECT_EQ(0, std::memcmp(&kZero, &page, sizeof page));
}

// The renderer's face lists as the layout sees them.
class FakeFaces : public CFaceSource {
public:
    int32_t GetFaceCount(int vertical) const override {
        return int32_t(vertical ? verticalFaces.size() : horizontalFaces.size());
    }
    const char* GetFaceName(int vertical, int32_t index) const override {
        // The index is not checked here, so the caller must keep it below GetFaceCount for the
        // same direction.
        return (vertical ? verticalFaces : horizontalFaces)[size_t(index)].c_str();
    }
    void SetEscapement(int32_t degrees) override { escapement = degrees; }

    std::vector<std::string> horizontalFaces{"Arial Sjis", "ＭＳ ゴシック"};
    std::vector<std::string> verticalFaces{"@Arial Sjis", "@ＭＳ ゴシック"};
    // Starts at a value no test expects, so that 0 proves SetEscapement was called.
    int32_t escapement = -1;
};

TEST_F(MessageTextTest, FontsAreChosenFromTheRenderersLists) {
    FakeFaces faces;
    text.SetFaceSource(&faces);
    text.SelectFont("ＭＳ ゴシック");
    EXPECT_STREQ("ＭＳ ゴシック", text.GetFaceName());
    EXPECT_EQ(1, text.SetVertical(1));
    EXPECT_EQ(270, faces.escapement);
    text.SelectFont("ＭＳ ゴシック");
    // The same request now finds the vertical face, whose name in the list carries a leading '@';
    // the caller passes the plain name in both directions.
    EXPECT_STREQ("@ＭＳ ゴシック", text.GetFaceName());
    text.SelectFont("no such face");
    // An unknown name falls back to the first face of the current direction.
    EXPECT_STREQ("@Arial Sjis", text.GetFaceName());
    faces.verticalFaces.clear();
    text.SelectFont("ＭＳ ゴシック");
    // With no faces to choose from, the earlier choice stays.
    EXPECT_STREQ("@Arial Sjis", text.GetFaceName());
    text.SetVertical(0);
    EXPECT_EQ(0, faces.escapement);
    // Index 0 is also the answer for an unknown name and for an empty list, so it does not prove a
    // match.
    EXPECT_EQ(0, text.FindFontIndex("no such face"));
    faces.horizontalFaces.clear();
    EXPECT_EQ(0, text.FindFontIndex("ＭＳ ゴシック"));
}

TEST_F(MessageTextTest, SettingColoursComeFromTheSettings) {
    const uint8_t textColor[3] = {10, 20, 30}, readColor[3] = {40, 50, 60};
    text.LoadSettingColors(textColor, readColor);
    Append("a");
    EXPECT_EQ(10, page.cells[0].red);
    EXPECT_EQ(30, page.cells[0].blue);
    EXPECT_EQ(50, text.GetReadColor()[1]);
}

}  // namespace

namespace {

TEST(MessageTextDefaults, WhiteTwentyPixelTextInTheWholeGameArea) {
    std::unique_ptr<CMessageText> text(new CMessageText);
    // The parentheses zero the page, so it needs no ClearPage.
    std::unique_ptr<MessagePage> page(new MessagePage());
    text->AppendText(page.get(), Repeat("あ", 10).c_str(), 20);
    EXPECT_EQ(20, page->cells[0].size);
    EXPECT_EQ(255, page->cells[0].red);
    EXPECT_EQ(255, page->cells[0].green);
    EXPECT_EQ(255, page->cells[0].blue);
    const uint8_t* read = text->GetReadColor();
    EXPECT_EQ(0, read[0]);
    EXPECT_EQ(255, read[1]);
    EXPECT_EQ(255, read[2]);
    EXPECT_EQ(2, text->GetStyle());
    EXPECT_STREQ("", text->GetFaceName());
    EXPECT_EQ(0, text->GetLineOffset(*page, 0));
    text->SetAlign(2);
    // The area was never set, so this also shows its default width: ten characters of 20 pixels
    // end at 800.
    EXPECT_EQ(800 - 200, text->GetLineOffset(*page, 0));
    TextPoint p = text->GetCellPos(*page, 0);
    EXPECT_EQ(600, p.x);
    EXPECT_EQ(12 + 23 - 20, p.y);
}

}  // namespace
