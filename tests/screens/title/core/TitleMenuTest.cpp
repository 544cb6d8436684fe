#include <gtest/gtest.h>

#include "screens/title/core/TitleMenu.h"

namespace {

TEST(TitleMenuTest, TheArrowsStayOnTheEntriesShown) {
    struct Case {
        const char* what;
        int mode, cleared, from, up, down;
    };
    const Case cases[] = {
        // Before the story is cleared the fourth place quits: Down from the third entry goes to
        // quit, not into the hidden special entry, and Up from quit comes back to the third.
        {"main, third entry", TITLE_MENU_MAIN, 0, TITLE_CONFIG, TITLE_LOAD, TITLE_QUIT},
        {"main, quit", TITLE_MENU_MAIN, 0, TITLE_QUIT, TITLE_CONFIG, TITLE_NEW_STORY},
        {"main, first entry wraps to quit", TITLE_MENU_MAIN, 0, TITLE_NEW_STORY, TITLE_QUIT,
         TITLE_LOAD},
        {"main, nothing selected", TITLE_MENU_MAIN, 0, TITLE_NONE, TITLE_QUIT, TITLE_NEW_STORY},
        {"cleared, special entry", TITLE_MENU_MAIN, 1, TITLE_SPECIAL, TITLE_CONFIG, TITLE_QUIT},
        {"cleared, third entry", TITLE_MENU_MAIN, 1, TITLE_CONFIG, TITLE_LOAD, TITLE_SPECIAL},
        {"cleared, quit wraps", TITLE_MENU_MAIN, 1, TITLE_QUIT, TITLE_SPECIAL, TITLE_NEW_STORY},
        // The special menu keeps to its own four entries and stops at its ends.
        {"special, first", TITLE_MENU_SPECIAL, 1, TITLE_PICTURES, TITLE_PICTURES, TITLE_SCENES},
        {"special, last", TITLE_MENU_SPECIAL, 1, TITLE_BACK, TITLE_MUSIC, TITLE_BACK},
        {"special, nothing selected", TITLE_MENU_SPECIAL, 1, TITLE_NONE, TITLE_BACK,
         TITLE_PICTURES},
        // A selection left over from the other menu starts afresh.
        {"special, a main entry", TITLE_MENU_SPECIAL, 1, TITLE_QUIT, TITLE_BACK, TITLE_PICTURES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleMenu::Up(c.mode, c.cleared, c.from), c.up) << c.what;
        EXPECT_EQ(TitleMenu::Down(c.mode, c.cleared, c.from), c.down) << c.what;
    }
}

TEST(TitleMenuTest, RowsStandForTheirActions) {
    TitleEntry e[TitleMenu::kMaxEntries];
    // Not cleared: row 4 is the quit button; the hover test tries the rows top down.
    ASSERT_EQ(TitleMenu::HoverOrder(TITLE_MENU_MAIN, 0, e), 4);
    EXPECT_EQ(e[3].row, 4);
    EXPECT_EQ(e[3].action, TITLE_QUIT);
    // Cleared: quit (row 5) is tried before the special entry (row 4), which wins an overlap.
    ASSERT_EQ(TitleMenu::HoverOrder(TITLE_MENU_MAIN, 1, e), 5);
    EXPECT_EQ(e[3].row, 5);
    EXPECT_EQ(e[4].row, 4);
    ASSERT_EQ(TitleMenu::Shown(TITLE_MENU_MAIN, 1, e), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e[i].row, e[i].action);
    ASSERT_EQ(TitleMenu::Shown(TITLE_MENU_SPECIAL, 1, e), 4);
    EXPECT_EQ(e[0].row, 6);
    EXPECT_EQ(e[3].action, TITLE_BACK);
}

}  // namespace
