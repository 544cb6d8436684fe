/*
 * Builds button tables as comma-separated text, parses them and checks the pictures, parents,
 * visibility and hit tests that result. The helpers turn a list of Button values into a whole
 * table, which the fixture hands to the parser. Data reports raised on the way land in one shared
 * list, emptied before each test, so a test can count them. Buttons are known by their index in
 * the table, so the order in which a test lists them decides what a parent field refers to.
 */
#include "screens/sysbutton/core/SystemButtonDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/core/DataReport.h"

namespace {

// The header holds, in order, the clickable mark, the command, the draggable mark, the parent (an
// index, or 絶対 for a top-level button) and the visibility. A trailing comma leaves the last field
// empty, which means visible.
struct Button {
    std::string header;  // fields 1-5 after the label
    // x, y, sx, sy, w, h of the normal state; the other states follow from it
    int x, y, w, h;
};

// Each state is shifted so that a mix-up shows: x grows by 1 and the source x by 10 per state.
// With x = 600 the third state, pressed, stands at 602 with source x 20.
std::string Block(const Button& b) {
    std::string s = "btn," + b.header + "\r\n";
    const char* names[] = {"通常", "ホバー", "押下", "無効", "重ね"};
    for (int i = 0; i < 5; ++i)
        s += std::string(names[i]) + ",0," + std::to_string(b.x + i) + "," + std::to_string(b.y) +
             "," + std::to_string(i * 10) + ",0," + std::to_string(b.w) + "," + std::to_string(b.h) +
             "\r\n";
    return s;
}

// The two flags leave out an end marker. The parser has to pass over two lines before the pictures
// and nine before the first button, so the counts here must match what it skips.
std::string Definitions(const std::vector<std::string>& pictures, const std::vector<Button>& buttons,
                        bool picturesEnd = true, bool buttonsEnd = true) {
    std::string s = "システムボタン定義\r\n番号,ファイル\r\n";
    for (const std::string& p : pictures) s += "画像," + p + ",extra\r\n";
    if (picturesEnd) s += "□画像定義終了\r\n";
    for (int i = 0; i < 9; ++i) s += "見出し\r\n";
    for (const Button& b : buttons) s += Block(b);
    if (buttonsEnd) s += "□定義終了\r\n";
    return s;
}

// The handler is a lambda without captures, so it reaches the list through this function instead
// of through the fixture.
std::vector<std::string>& Reports() {
    static std::vector<std::string> r;
    return r;
}

class SystemButtonDefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reports().clear();
        SetDataReport([](void*, const char* m, const char*) { Reports().push_back(m); }, nullptr);
    }
    // Without this the handler would stay installed after the test and go on filling the list.
    void TearDown() override { SetDataReport(nullptr, nullptr); }
    int Parse(const std::string& text) { return m_Defs.Parse(text.data(), uint32_t(text.size())); }
    CSystemButtonDefs m_Defs;
};

TEST_F(SystemButtonDefsTest, PicturesAndButtonBlocks) {
    const std::string text = Definitions(
        {"sys_parts.bmp", "", "×unused.bmp", "more.bmp"},
        {{"○,スキップ,×,絶対,", 600, 10, 40, 20},
         {"×,オート,○,0,非表示", 5, 30, 40, 20},
         {",,,絶対,非表示です", 100, 200, 10, 10}});
    ASSERT_EQ(Parse(text), 1);
    // The picture marked × becomes an empty name instead of being dropped, so more.bmp keeps index
    // 3.
    const std::vector<std::string> pictures = {"sys_parts.bmp", "", "", "more.bmp"};
    EXPECT_EQ(m_Defs.Pictures(), pictures);
    ASSERT_EQ(m_Defs.ButtonCount(), 3);
    const SystemButtonDef* skip = m_Defs.Button(0);
    EXPECT_EQ(skip->clickable, 1);
    EXPECT_EQ(skip->draggable, 0);
    EXPECT_STREQ(skip->command, "スキップ");
    EXPECT_EQ(skip->parent, -1);
    EXPECT_EQ(skip->visible, 1);
    EXPECT_EQ(skip->state[SYSBTN_PRESSED].x, 602);
    EXPECT_EQ(skip->state[SYSBTN_PRESSED].sourceX, 20);
    EXPECT_EQ(skip->state[SYSBTN_OVERLAY].width, 40);
    const SystemButtonDef* child = m_Defs.Button(1);
    EXPECT_EQ(child->clickable, 0);
    EXPECT_EQ(child->draggable, 1);
    EXPECT_EQ(child->parent, 0);
    EXPECT_EQ(child->visible, 0);
    // The field reads 非表示です, not exactly 非表示, and still hides the button.
    EXPECT_EQ(m_Defs.Button(2)->visible, 0);
    EXPECT_EQ(m_Defs.TopLevelCount(), 2);
    // A child's position is its parent's plus its own, in the same state.
    int x, y;
    m_Defs.GetPosition(1, SYSBTN_HOVER, &x, &y);
    // Hover adds 1 to both x values: parent 600 + 1, child 5 + 1. For y it is 10 + 30.
    EXPECT_EQ(x, 601 + 6);
    EXPECT_EQ(y, 40);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SystemButtonDefsTest, AMissingEndMarkerKeepsNothing) {
    const std::vector<Button> one = {{"○,スキップ,,絶対,", 0, 0, 10, 10}};
    ASSERT_EQ(Parse(Definitions({"a.bmp"}, one)), 1);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no picture end", Definitions({"a.bmp"}, one, false, true)},
        {"no button end", Definitions({"a.bmp"}, one, true, false)},
        // The end marker in the middle of a block is not where a header stands.
        {"cut block", Definitions({"a.bmp"}, one, true, false) +
                          "btn,○,x,,絶対,\r\n通常,0,1,1,1,1,1,1\r\n□定義終了\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        // A good table is loaded first each time, so the empty results below show that a failed
        // parse also discards what was held before.
        ASSERT_EQ(Parse(Definitions({"a.bmp"}, one)), 1);
        EXPECT_EQ(Parse(c.text), 0) << c.what;
        EXPECT_EQ(m_Defs.ButtonCount(), 0) << c.what;
        EXPECT_TRUE(m_Defs.Pictures().empty()) << c.what;
    }
    EXPECT_EQ(m_Defs.Parse(nullptr, 0), 0);
}

TEST_F(SystemButtonDefsTest, BadParentsAndAnEleventhTopLevelButtonAreRefused) {
    std::vector<Button> buttons;
    // Eleven top-level buttons, 50 apart; the last, index 10, is one more than the ten allowed.
    for (int i = 0; i < 11; ++i) buttons.push_back({"○,セーブ,,絶対,", i * 50, 0, 40, 40});
    buttons.push_back({"○,ロード,,99,", 0, 100, 40, 40});   // 11: names no button
    buttons.push_back({"○,ロード,,-3,", 0, 200, 40, 40});   // 12
    buttons.push_back({"○,ロード,,10,", 0, 300, 40, 40});   // 13: child of the refused 10
    buttons.push_back({"○,ロード,,2,", 0, 400, 40, 40});    // 14: a good child
    ASSERT_EQ(Parse(Definitions({"a.bmp"}, buttons)), 1);
    // Refused buttons still take up an index, so the parent numbers of later buttons stay right.
    EXPECT_EQ(m_Defs.ButtonCount(), 15);
    EXPECT_EQ(m_Defs.TopLevelCount(), 10);
    EXPECT_EQ(Reports().size(), 3u);
    EXPECT_EQ(m_Defs.IsExcluded(10), 1);
    EXPECT_EQ(m_Defs.IsExcluded(11), 1);
    EXPECT_EQ(m_Defs.IsExcluded(13), 1);
    EXPECT_EQ(m_Defs.IsExcluded(14), 0);
    EXPECT_EQ(m_Defs.HitTest(510, 10), -1);   // button 10
    EXPECT_EQ(m_Defs.HitTest(5, 105), -1);    // button 11
    EXPECT_EQ(m_Defs.HitTest(5, 305), -1);    // button 13
    // Button 2 stands at x = 2 * 50 = 100, so its child covers x from 100 and y from 400.
    EXPECT_EQ(m_Defs.HitTest(105, 405), 14);  // 2's position plus its own
    EXPECT_EQ(m_Defs.SetGroupVisible(10, 0), 0);
    EXPECT_EQ(m_Defs.IsGroupVisible(10), 0);
    EXPECT_EQ(m_Defs.IsGroupVisible(-1), 0);
}

TEST_F(SystemButtonDefsTest, HitTestRules) {
    std::vector<Button> buttons;
    buttons.push_back({"○,スキップ,,絶対,", 0, 0, 100, 100});   // 0
    buttons.push_back({"○,オート,,0,非表示", 10, 10, 20, 20});  // 1: child, own flag ignored
    buttons.push_back({"○,ロード,,絶対,", 50, 50, 100, 100});   // 2: overlaps 0, later wins
    buttons.push_back({"×,セーブ,,絶対,", 300, 0, 50, 50});     // 3: not clickable
    // Eight children without size fill indexes 4 to 11, so that the next button is number 12 and
    // the one after can name it as parent.
    for (int i = 4; i < 12; ++i) buttons.push_back({"○,x,,3,", 0, 0, 0, 0});
    buttons.push_back({"○,履歴スクロール,,絶対,", 400, 0, 50, 50});  // 12: never hit
    buttons.push_back({"○,ログ,,12,", 0, 100, 50, 50});              // 13: child of 12
    ASSERT_EQ(Parse(Definitions({"a.bmp"}, buttons)), 1);
    // Right and bottom edges count as inside: button 2 spans 50 to 150, so 150 hits and 151
    // misses. The child 1 spans 10 to 30 and wins over its parent there, while 31 falls back to
    // button 0. The last point lies in button 13, at 400 + 0 and 0 + 100, which is not hit either.
    const struct {
        int x, y, hit;
    } cases[] = {{0, 0, 0},     {100, 100, 2}, {49, 49, 0},   {150, 150, 2}, {151, 150, -1},
                 {15, 15, 1},   {30, 30, 1},   {31, 31, 0},   {310, 10, -1}, {410, 10, -1},
                 {410, 110, -1}};
    for (const auto& c : cases) EXPECT_EQ(m_Defs.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    // A hidden top-level button hides its children, whatever their own flags say.
    ASSERT_EQ(m_Defs.SetGroupVisible(0, 0), 1);
    EXPECT_EQ(m_Defs.IsGroupVisible(0), 0);
    EXPECT_EQ(m_Defs.IsVisible(1), 0);
    EXPECT_EQ(m_Defs.HitTest(15, 15), -1);
    EXPECT_EQ(m_Defs.HitTest(5, 5), -1);
    ASSERT_EQ(m_Defs.SetGroupVisible(0, 1), 1);
    // Button 1 shows again with its parent although its own field says 非表示.
    EXPECT_EQ(m_Defs.IsVisible(1), 1);
}

}  // namespace
