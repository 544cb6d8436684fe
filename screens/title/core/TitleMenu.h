#pragma once
// The title's two menus as entries of layout rows and the actions they run, and the keyboard's
// way through them. Memory only.

// The title's menu actions (the selection).
enum TitleAction {
    TITLE_NONE = 0,
    TITLE_NEW_STORY = 1,
    TITLE_LOAD = 2,
    TITLE_CONFIG = 3,
    TITLE_SPECIAL = 4,
    TITLE_QUIT = 5,
    TITLE_PICTURES = 6,
    TITLE_SCENES = 7,
    TITLE_MUSIC = 8,
    TITLE_BACK = 9,
};

enum TitleMenuMode { TITLE_MENU_MAIN = 0, TITLE_MENU_SPECIAL = 1 };

struct TitleEntry {
    int row;     // layout row 1-9
    int action;  // what a click on it runs
};

struct TitleMenu {
    static constexpr int kMaxEntries = 5;

    // The entries shown, in the order the hover test tries them (the last under the mouse wins).
    // Before the story is cleared the main menu has no special entry and its fourth row quits.
    static int HoverOrder(int menuMode, int cleared, TitleEntry* entries);
    // The entries shown, from top to bottom.
    static int Shown(int menuMode, int cleared, TitleEntry* entries);
    // The arrow keys: the entry above or below among those shown. The main menu wraps round; the
    // special menu stops at its ends. From no selection Up takes the last entry, Down the first.
    static int Up(int menuMode, int cleared, int selection);
    static int Down(int menuMode, int cleared, int selection);
};
