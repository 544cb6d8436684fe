/*
 * Runs two CSV lists through Parse and checks row counts, lookups and the messages reported for
 * bad rows. The event picture list skips three header lines and the shortcut list one; both end at
 * a blank line and stop at a fixed number of rows. They treat an overlong name differently: the
 * picture list keeps an empty row so that later row numbers hold, while the shortcut list leaves
 * the row out. The fixture owns both lists and the report capture, so a test that parses twice
 * works on the same objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/lists/core/EventCgList.h"
#include "game/lists/core/ImageShortcutList.h"
#include "game/lists/core/LibScramble.h"
#include "tests/engine/archive/core/ArcTestSupport.h"

namespace {

// Both lists are large (the shortcut list about 2.4 MB): on the heap, as in the game.
class StartupListsTest : public ::testing::Test {
protected:
    // The text is taken by value because Parse gets a writable pointer and works on scrambled text
    // in the caller's buffer; the literals of the tests stay as they are.
    int ParseCg(std::string text, const char* name = "イベントＣＧリスト.csv") {
        m_Cg->Parse(&text[0], uint32_t(text.size()), name);
        return m_Cg->GetCount();
    }
    int ParseShortcuts(const std::string& text) {
        m_Shortcuts->Parse(text.data(), uint32_t(text.size()), "省略.csv");
        return m_Shortcuts->GetCount();
    }
    std::unique_ptr<CEventCgList> m_Cg = std::make_unique<CEventCgList>();
    std::unique_ptr<CImageShortcutList> m_Shortcuts = std::make_unique<CImageShortcutList>();
    ReportCapture m_Reports;
};

const char* kCgHeader = "イベントＣＧリスト\r\nファイル名,備考\r\n,\r\n";

TEST_F(StartupListsTest, EventPicturesAreNumberedByRow) {
    EXPECT_EQ(ParseCg(std::string(kCgHeader) + "ev01a,朝\r\nEV02B\r\nev03\r\n\r\nev04\r\n"), 3);
    EXPECT_EQ(m_Cg->Find("ev01a"), -1);  // not loaded until Load succeeds
    m_Cg->SetLoaded(1);  // as a successful Load does
    EXPECT_EQ(m_Cg->Find("ev01a"), 0);
    // The row holds EV02B, so picture names match without regard to case, unlike shortcut keys.
    EXPECT_EQ(m_Cg->Find("ev02b"), 1);
    EXPECT_EQ(m_Cg->Find("EV03"), 2);
    EXPECT_EQ(m_Cg->Find("ev04"), -1);  // after the blank line
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(StartupListsTest, EventPictureListEdges) {
    struct Case {
        const char* what;
        std::string text;
        int count;
        size_t reports;
    } cases[] = {
        {"header lines only", kCgHeader, 0, 0},
        {"LF line ends and no end on the last line", "h1\nh2\nh3\nev01\nev02", 2, 0},
        {"fewer header lines than three", "h1\r\nh2\r\n", 0, 1},
        {"empty file", "", 0, 1},
        {"a name too long for its 32 bytes keeps its row empty",
         std::string(kCgHeader) + std::string(32, 'x') + "\r\nev02\r\n", 2, 1},
    };
    // All cases share one list, so a count left over from the case before would show. The overlong
    // name has to stay the last case, because the checks after the loop read the rows it leaves.
    for (const auto& c : cases) {
        // Reports pile up in the capture, so they are cleared to count those of this case alone.
        m_Reports.Reports().clear();
        EXPECT_EQ(ParseCg(c.text), c.count) << c.what;
        EXPECT_EQ(m_Reports.Reports().size(), c.reports) << c.what;
    }
    // The row after a refused name keeps its own bit; the empty row matches nothing.
    EXPECT_STREQ(m_Cg->GetName(0), "");
    EXPECT_STREQ(m_Cg->GetName(1), "ev02");
}

TEST_F(StartupListsTest, TheEventPictureListHoldsAThousandNames) {
    std::string text = kCgHeader;
    for (int i = 0; i < 1005; ++i) text += "ev" + std::to_string(i) + "\r\n";
    // Rows 0 to 999 are kept and the five after them are dropped without disturbing the last one.
    EXPECT_EQ(ParseCg(text), 1000);
    EXPECT_STREQ(m_Cg->GetName(999), "ev999");
}

TEST_F(StartupListsTest, ALibListIsUnscrambledFirst) {
    std::string text = std::string(kCgHeader) + "ev01\r\n";
    ScrambleLib(reinterpret_cast<uint8_t*>(&text[0]), uint32_t(text.size()), kLibKey);
    // The .LIB ending of the name is what makes Parse unscramble the text; the other tests pass
    // plain text under a .csv name.
    EXPECT_EQ(ParseCg(text, "list.LIB"), 1);
    EXPECT_STREQ(m_Cg->GetName(0), "ev01");
}

TEST_F(StartupListsTest, ShortcutRowsAndTheirEmptyColumns) {
    std::string text =
        "キー,説明,画像,パーツ,X,Y\r\n"
        "mika,美香,st_mika01.bmp,st_mika_face.bmp,120,-8\r\n"
        "bg,,bg_room.bmp,,,\r\n"
        "\r\n"
        "late,,late.bmp,,,\r\n";
    EXPECT_EQ(ParseShortcuts(text), 2);
    const ImageShortcut* mika = m_Shortcuts->Find("mika");
    ASSERT_NE(mika, nullptr);
    EXPECT_STREQ(mika->image, "st_mika01.bmp");
    EXPECT_STREQ(mika->parts, "st_mika_face.bmp");
    EXPECT_EQ(mika->x, 120);
    EXPECT_EQ(mika->y, -8);
    const ImageShortcut* bg = m_Shortcuts->Find("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_STREQ(bg->parts, "");
    EXPECT_EQ(bg->x, 0);
    EXPECT_EQ(bg->y, 0);
    EXPECT_EQ(m_Shortcuts->Find("MIKA"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(m_Shortcuts->Find("late"), nullptr);
}

TEST_F(StartupListsTest, ShortcutRowsWithNamesTooLongAreLeftOut) {
    // The last row has no line end and must still be read. The image name of 304 bytes before it
    // costs only its own row.
    std::string text = "header\r\nlong,," + std::string(300, 'p') + ".bmp,,,\r\nok,,ok.bmp,,,";
    EXPECT_EQ(ParseShortcuts(text), 1);
    EXPECT_NE(m_Shortcuts->Find("ok"), nullptr);
    EXPECT_EQ(m_Shortcuts->Find("long"), nullptr);
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    // The report gives the key of the row, not the name that was too long.
    EXPECT_EQ(m_Reports.Reports()[0], "[×]リストの名前が長すぎるため読み飛ばしました [long]");

    std::string many = "header\r\n";
    for (int i = 0; i < 3002; ++i) many += "k" + std::to_string(i) + ",,i.bmp,,,\r\n";
    EXPECT_EQ(ParseShortcuts(many), 3000);
}

}  // namespace
