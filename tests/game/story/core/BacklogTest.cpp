/*
 * Checks the ring that stores message pages for reading back, through a fixture that owns one
 * store and one scratch window. Each test fills the scratch window with a page, or passes null for
 * a separator line, and Add turns it into an entry with a Begin and Finish pair. Voices set
 * beforehand wait in the store until a page takes them, so SetVoice has to come before the Add it
 * belongs to.
 */
#include "game/story/core/Backlog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class BacklogTest : public ::testing::Test {
protected:
    BacklogTest() : store(new BacklogStore()), window(new MessageWindowState()) {
        store->Clear();
    }

    // A page of one cell that says which page it is.
    const MessageWindowState& Page(int n) {
        // The one scratch window is wiped and reused, so a returned reference shows the latest
        // page only; tests that change more fields copy it first.
        std::memset(window.get(), 0, sizeof *window);
        window->page.cellCount = 1;
        window->page.cells[0].size = n;
        return *window;
    }
    // Begin and Finish go together as one entry: the tests look at head, count and the waiting
    // voices only after both have run.
    void Add(const MessageWindowState* w, int marker = 0) {
        store->Begin(w, marker);
        store->Finish();
    }
    // Reads the voice waiting for the page not yet added, not one stored in an entry; a character
    // without one gives an empty string.
    std::string Voice(int character) {
        char name[BacklogStore::kVoiceNameSize] = {};
        store->GetVoice(character, name, sizeof name);
        return name;
    }

    std::unique_ptr<BacklogStore> store;
    std::unique_ptr<MessageWindowState> window;
};

TEST_F(BacklogTest, TheRingKeepsNinetyNineAndOverwritesItsOldest) {
    for (int n = 1; n <= 100; ++n) Add(&Page(n));
    EXPECT_EQ(99, store->count);
    // Pages 1 to 100 fill slots 0 to 99, so head is back at 0, yet count stops at 99. Page 1 still
    // lies in slot 0 but is out of reach: the oldest page Newest gives is 2.
    EXPECT_EQ(0, store->head);
    EXPECT_EQ(100, store->Newest(0)->page.cells[0].size);
    EXPECT_EQ(2, store->Newest(98)->page.cells[0].size);
    EXPECT_EQ(nullptr, store->Newest(99));
    Add(&Page(101));
    EXPECT_EQ(101, store->entry[0].page.cells[0].size);
    EXPECT_EQ(99, store->count);
    EXPECT_EQ(1, store->head);
}

TEST_F(BacklogTest, AnEntryIsHorizontalLeftAlignedAtTheOrigin) {
    MessageWindowState w = Page(7);
    w.x = 30;
    w.y = 450;
    // The window and its page each carry a vertical flag, and both must be reset in the entry.
    w.vertical = w.page.vertical = 1;
    w.alignment = 2;
    std::strcpy(w.frame, "adv_win.bmp");
    Add(&w);
    const MessageWindowState& e = store->entry[0];
    EXPECT_EQ(0, e.x);
    EXPECT_EQ(0, e.y);
    EXPECT_EQ(0, e.vertical);
    EXPECT_EQ(0, e.page.vertical);
    EXPECT_EQ(0, e.alignment);
    EXPECT_STREQ("adv_win.bmp", e.frame);
    EXPECT_EQ(7, e.page.cells[0].size);
}

TEST_F(BacklogTest, LinesCloseUpSevenPixelsMorePerLine) {
    MessageWindowState w = Page(15);
    MessagePage& p = w.page;
    const int32_t types[] = {GLYPH_WIDE, GLYPH_BREAK, GLYPH_WIDE, GLYPH_BREAK, GLYPH_WIDE};
    const int32_t ys[] = {0, 0, 15, 15, 30};
    for (int k = 0; k < 5; ++k) {
        p.cells[k].type = types[k];
        p.cells[k].y = ys[k];
    }
    p.cellCount = 5;
    Add(&w);
    const GlyphCell* cells = store->entry[0].page.cells;
    EXPECT_EQ(0, cells[0].y);
    EXPECT_EQ(0, cells[1].y);
    EXPECT_EQ(15 - 7, cells[2].y);
    EXPECT_EQ(15 - 14, cells[3].y);  // a break closes up with its own shift
    EXPECT_EQ(30 - 14, cells[4].y);  // after two breaks: 14 pixels higher
}

TEST_F(BacklogTest, APageKeepsTheVoicesPlayedWithIt) {
    store->SetVoice(3, "mika_001.ogg");
    store->SetVoice(14, "ren_001.ogg");
    store->SetVoice(15, "nobody.ogg");
    store->SetVoice(-1, "nobody.ogg");
    EXPECT_EQ("mika_001.ogg", Voice(3));
    Add(&Page(1));
    EXPECT_STREQ("mika_001.ogg", store->voice[0][3]);
    EXPECT_STREQ("ren_001.ogg", store->voice[0][14]);
    // The next page starts with none, even where the ring held an old entry's voices.
    EXPECT_EQ("", Voice(3));
    // Filled beforehand, so the test sees that a failed lookup also empties the buffer.
    char name[8] = "x";
    EXPECT_EQ(0, store->GetVoice(3, name, sizeof name));
    EXPECT_STREQ("", name);
    EXPECT_EQ(0, store->GetVoice(15, name, sizeof name));
    // With page 1 this makes 100 entries, which brings head back to slot 0, where mika_001.ogg was
    // stored.
    for (int n = 2; n <= 100; ++n) Add(&Page(n));
    EXPECT_EQ(0, store->head);
    EXPECT_EQ("", Voice(3));
}

TEST_F(BacklogTest, ASeparatorLineTakesNoVoices) {
    store->SetVoice(0, "mika_002.ogg");
    Add(nullptr, 1);
    EXPECT_EQ(1, store->marker[0]);
    EXPECT_EQ(0, store->entry[0].page.cellCount);
    EXPECT_STREQ("", store->voice[0][0]);
    // The voices played so far stay with the page being read.
    EXPECT_EQ("mika_002.ogg", Voice(0));
    Add(&Page(1));
    EXPECT_EQ(0, store->marker[1]);
    EXPECT_STREQ("mika_002.ogg", store->voice[1][0]);
    EXPECT_EQ(2, store->count);
}

TEST_F(BacklogTest, VoiceNamesAreCutToTheirField) {
    std::string text = "a";
    for (int i = 0; i < 20; ++i) text += "\x82\xa0";  // a and 20 double-byte characters
    store->SetVoice(1, text.c_str());
    EXPECT_EQ(1u + 2 * 15, Voice(1).size());  // at most 31 bytes, whole characters
    char small[6];
    store->GetVoice(1, small, sizeof small);
    EXPECT_EQ(5u, std::strlen(small));  // "a" and two characters, not half of a third
}

}  // namespace
