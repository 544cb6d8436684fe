/*
 * Checks how gallery and sound lists are read from CSV text, how an entry counts as unlocked or
 * present, and the arithmetic of the thumbnail grid. No window or archive is needed: Parse puts
 * three lines in front of the rows under test and hands the text straight to a CGalleryList.
 * Source stands in for the player's progress with two sets of names, and the unlock and viewer
 * tests ask it what is set or seen. The sound list and the grid are tested on their own, the grid
 * through static functions fed with plain numbers.
 */
#include "screens/gallery/core/GalleryList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "screens/gallery/core/GalleryGrid.h"
#include "screens/gallery/core/SoundList.h"

namespace {

// Three lines come before the first entry, so the first row of a test's body is read as entry 0.
const char* const kHead = "CGリスト,1\r\n見出し\r\n列\r\n";

std::unique_ptr<CGalleryList> Parse(const GalleryListFormat& format, const std::string& body) {
    auto list = std::make_unique<CGalleryList>(format);
    std::string text = kHead + body;
    list->Parse(text.data(), uint32_t(text.size()), "list.csv");
    return list;
}

struct Source : UnlockSource {
    std::set<std::string> flags, seen;
    int IsFlagSet(const char* v) const override { return flags.count(v) > 0; }
    int IsSeen(const char* p) const override { return seen.count(p) > 0; }
};

TEST(GalleryListTest, PageMarkersStartPagesAndColumnsGiveNameUnlockAndListedNames) {
    auto list = Parse(kPictureListFormat,
                      "1,x,one,ＣＳＶ参照,a.bmp,b.bmp\r\n"
                      "2,x,two,フラグ,g_one,,g_skipped\r\n"
                      "【２】\r\n"
                      "3,x,三,何か,g_three\r\n");
    // Get takes the page and then the entry within it. The marker row takes up no entry, so the
    // row after it is entry 0 of page 1.
    const GalleryEntry* e = list->Get(0, 0);
    EXPECT_STREQ(e->name, "one");
    EXPECT_EQ(e->unlock, UNLOCK_BY_CG);
    ASSERT_EQ(e->count, 2);
    EXPECT_STREQ(e->names[1], "b.bmp");
    // Listed names end at the first empty field.
    EXPECT_EQ(list->Get(0, 1)->unlock, UNLOCK_BY_FLAG);
    // The row names g_one, an empty field and g_skipped, so only g_one is kept.
    EXPECT_EQ(list->Get(0, 1)->count, 1);
    EXPECT_STREQ(list->Get(1, 0)->name, "三");
    // An unlock word the list does not know (何か) falls back to the flag rule.
    EXPECT_EQ(list->Get(1, 0)->unlock, UNLOCK_BY_FLAG);
    // A cell with no row behind it is still an entry, with an empty name, not a null pointer.
    EXPECT_STREQ(list->Get(0, 2)->name, "");
    // The scene list knows no picture reference.
    EXPECT_EQ(Parse(kSceneListFormat, "1,x,s.txt,ＣＳＶ参照,g_a\r\n")->Get(0)->unlock, UNLOCK_BY_FLAG);
}

TEST(GalleryListTest, EntriesBeyondAPageEndOrSkipAndThePageCountEndsReading) {
    // Entries e0 to e13 are two more than the twelve a page holds, so e12 is the first that does
    // not fit.
    std::string lines;
    for (int i = 0; i < 14; ++i) lines += "n,x,e" + std::to_string(i) + ",フラグ,g\r\n";
    // The picture list stops at a thirteenth entry; the scene list skips it and goes on.
    auto pictures = Parse(kPictureListFormat, lines + "【】\r\nn,x,next,フラグ,g\r\n");
    EXPECT_STREQ(pictures->Get(0, 11)->name, "e11");
    // Reading ended at e12, so the marker and the entry after it were never reached.
    EXPECT_STREQ(pictures->Get(1, 0)->name, "");
    auto scenes = Parse(kSceneListFormat, lines + "【】\r\nn,x,next,フラグ,g\r\n");
    EXPECT_STREQ(scenes->Get(0, 11)->name, "e11");
    EXPECT_STREQ(scenes->Get(1, 0)->name, "next");
    // The movie list has one page: its first marker ends reading.
    auto movies = Parse(kMovieListFormat, "x,m1.txt,フラグ,g_m\r\n【】\r\nx,m2.txt,フラグ,g\r\n");
    // Movie rows have one leading column fewer: the name is field 1, the unlock word field 2 and
    // the listed names start at field 3.
    EXPECT_STREQ(movies->Get(0)->name, "m1.txt");
    EXPECT_STREQ(movies->Get(0)->names[0], "g_m");
    // The count is 2 though only one entry was read, so it gives the list's places, not its filled
    // rows. Get returns null from that count on.
    EXPECT_EQ(movies->GetCount(), 2);
    EXPECT_EQ(movies->Get(2), nullptr);
}

TEST(GalleryListTest, LongNamesAreCutToTheirFieldsAndListedNamesToTheKeptCount) {
    std::string longName(300, 'n');
    std::string line = "1,x," + longName + ",フラグ";
    for (int i = 0; i < 25; ++i) line += ",g" + std::to_string(i);
    auto scenes = Parse(kSceneListFormat, "1,x,あ" + longName + ",フラグ,g\r\n");
    // A line longer than the scene list's 259 bytes is cut; the name keeps within 259 bytes.
    EXPECT_LE(std::string(scenes->Get(0)->name).size(), 259u);
    auto pictures = Parse(kPictureListFormat, line + "\r\n");
    // Here only the name is cut, from 300 to 259 bytes. The fields after it survive, as the 25
    // listed names show.
    EXPECT_EQ(std::string(pictures->Get(0)->name), longName.substr(0, 259));
    EXPECT_EQ(pictures->Get(0)->count, 25);
    line = "1,x,s.txt,フラグ";
    for (int i = 0; i < 25; ++i) line += ",g" + std::to_string(i);
    // The scene list keeps 20 listed names of the 25 given.
    EXPECT_EQ(Parse(kSceneListFormat, line + "\r\n")->Get(0)->count, 20);
}

TEST(GalleryListTest, UnlockRules) {
    Source s;
    s.flags = {"g_on"};
    s.seen = {"b.bmp", "c.bmp"};
    auto list = Parse(kPictureListFormat,
                      "1,x,flag,フラグ,g_off,g_on\r\n"
                      "2,x,flagoff,フラグ,g_off\r\n"
                      "3,x,cg,ＣＳＶ参照,a.bmp,b.bmp\r\n"
                      "4,x,全部cg,ＣＳＶ参照,b.bmp,c.bmp\r\n"
                      "5,x,全部cg2,ＣＳＶ参照,b.bmp,a.bmp\r\n"
                      "6,x,×空,フラグ,g_on\r\n");
    // One flag set or one picture seen is enough, as in entries 0 and 2. A name starting with 全部
    // needs every picture: entry 3 has both, entry 4 lacks a.bmp. Entry 5 is unlocked by g_on
    // although its × name makes it not present, so the two questions are separate.
    const int expected[] = {1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(IsEntryUnlocked(*list->Get(i), s), expected[i]) << i;
    EXPECT_TRUE(IsEntryPresent(*list->Get(0)));
    EXPECT_FALSE(IsEntryPresent(*list->Get(5)));
    // An empty list: every cell present and locked.
    CGalleryList empty(kPictureListFormat);
    EXPECT_TRUE(IsEntryPresent(*empty.Get(0)));
    EXPECT_FALSE(IsEntryUnlocked(*empty.Get(0), s));
}

TEST(GalleryListTest, TheViewerSkipsUnseenPicturesAndStopsAtTheEnd) {
    Source s;
    s.seen = {"c.bmp", "e.bmp"};
    auto list = Parse(kPictureListFormat,
                      "1,x,cg,ＣＳＶ参照,a.bmp,b.bmp,c.bmp,d.bmp,e.bmp\r\n"
                      "2,x,全部,ＣＳＶ参照,a.bmp,b.bmp\r\n");
    const GalleryEntry& cg = *list->Get(0);
    // The search starts at the given position itself: from 0 it passes a.bmp and b.bmp and stops
    // at c.bmp, index 2.
    EXPECT_EQ(NextViewable(cg, 0, s), 2);
    EXPECT_EQ(NextViewable(cg, 3, s), 4);
    EXPECT_EQ(NextViewable(cg, 5, s), -1);
    // b.bmp is unseen, yet position 1 is returned: an entry whose name starts with 全部 is not
    // filtered picture by picture.
    EXPECT_EQ(NextViewable(*list->Get(1), 1, s), 1);
    // Positions past the names kept never read beyond the entry.
    EXPECT_EQ(NextViewable(*list->Get(1), 64, s), -1);
    EXPECT_EQ(NextViewable(*list->Get(1), 1000, s), -1);
}

TEST(GalleryListTest, SoundListKeepsFieldOneOfAtMostTwentyOneTracks) {
    std::string text = "サウンドリスト,21\r\n番号,ファイル\r\n";
    // Sound lists have two lines before the first track, not three. Of t0 to t22 the last two are
    // dropped.
    for (int i = 0; i < 23; ++i) text += std::to_string(i) + ",t" + std::to_string(i) + ".ogg\r\n";
    CSoundList list;
    list.Parse(text.data(), uint32_t(text.size()), "s.csv");
    EXPECT_EQ(list.GetCount(), 21);
    EXPECT_STREQ(list.Get(0)->name, "t0.ogg");
    EXPECT_STREQ(list.Get(20)->name, "t20.ogg");
    EXPECT_EQ(list.Get(21), nullptr);
    text = "h\r\nh\r\n1\r\n";
    list.Parse(text.data(), uint32_t(text.size()), "s.csv");
    // A row without a file field still counts as present, only with an empty name.
    EXPECT_EQ(list.Get(0)->present, 1);
    EXPECT_STREQ(list.Get(0)->name, "");
    // Parsing again clears the earlier tracks, otherwise t1.ogg would still be here.
    EXPECT_EQ(list.Get(1)->present, 0);
}

TEST(GalleryGridTest, CellsScrollBarAndWheel) {
    const int rows[] = {6, 3, 3, 6, 6, 3};
    // The arguments are tab, scroll and cell. Three rows of four scrolled away put cell 1 at entry
    // 12. Tab 3 starts after 6 + 3 + 3 = 12 rows, which is entry 48.
    EXPECT_EQ(GalleryGrid::EntryIndex(rows, 0, 3, 1), 12);
    EXPECT_EQ(GalleryGrid::EntryIndex(rows, 0, 3, 12), 23);
    EXPECT_EQ(GalleryGrid::EntryIndex(rows, 3, 0, 1), 48);
    // The bar covers x 738 to 761 and y 150 to 521, cut into four segments of 93. For example 243
    // - 150 = 93 gives scroll 1 and 429 - 150 = 279 gives scroll 3.
    struct Case {
        int x, y, ok, scroll;
    } cases[] = {{738, 150, 1, 0}, {761, 242, 1, 0}, {750, 243, 1, 1}, {750, 428, 1, 2},
                 {750, 429, 1, 3}, {750, 521, 1, 3}, {750, 522, 0, 0}, {737, 200, 0, 0},
                 {762, 200, 0, 0}, {750, 149, 0, 0}};
    for (const auto& c : cases) {
        // Starting from -1 makes a hit that leaves the scroll unwritten fail.
        int scroll = -1;
        EXPECT_EQ(GalleryGrid::ScrollAt(6, c.x, c.y, &scroll), c.ok) << c.y;
        if (c.ok) {
            EXPECT_EQ(scroll, c.scroll) << c.y;
        }
    }
    int scroll = 0;
    // A tab of three rows fits the screen, so its bar takes no clicks.
    EXPECT_EQ(GalleryGrid::ScrollAt(3, 750, 160, &scroll), 0);
    EXPECT_EQ(GalleryGrid::ThumbY(6, 3), 150 + 125 * 3);
    // Six rows with three in view scroll no further than 3. A negative delta scrolls down.
    EXPECT_EQ(GalleryGrid::Wheel(6, 3, -120), 3);
    EXPECT_EQ(GalleryGrid::Wheel(6, 2, -120), 3);
    EXPECT_EQ(GalleryGrid::Wheel(6, 0, 120), 0);
    EXPECT_EQ(GalleryGrid::Wheel(3, 0, -120), 0);
}

}  // namespace
