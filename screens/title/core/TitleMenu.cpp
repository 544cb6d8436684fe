/*
 * Holds the title's menus as fixed tables and answers every question from a copy made by Shown, so
 * drawing, hover and keyboard agree on which entries exist. Up and Down look the selection up by
 * its action and step through the table by index.
 */
#include "screens/title/core/TitleMenu.h"

#include <cstring>

namespace {

constexpr TitleEntry kSpecial[] = {{6, TITLE_PICTURES}, {7, TITLE_SCENES}, {8, TITLE_MUSIC},
                                   {9, TITLE_BACK}};
constexpr TitleEntry kCleared[] = {{1, TITLE_NEW_STORY}, {2, TITLE_LOAD}, {3, TITLE_CONFIG},
                                   {4, TITLE_SPECIAL}, {5, TITLE_QUIT}};
// Row and action part ways here: row 4 runs TITLE_QUIT, whose value is 5.
constexpr TitleEntry kNotCleared[] = {{1, TITLE_NEW_STORY}, {2, TITLE_LOAD}, {3, TITLE_CONFIG},
                                      {4, TITLE_QUIT}};

template <int N>
int CopyEntries(const TitleEntry (&from)[N], TitleEntry* to) {
    // Copies the whole table unchecked; the caller's array needs room for kMaxEntries.
    std::memcpy(to, from, sizeof from);
    return N;
}

int IndexOf(const TitleEntry* entries, int count, int action) {
    for (int i = 0; i < count; ++i)
        if (entries[i].action == action) return i;
    return -1;
}

}  // namespace

int TitleMenu::Shown(int menuMode, int cleared, TitleEntry* entries) {
    if (menuMode == TITLE_MENU_SPECIAL) return CopyEntries(kSpecial, entries);
    return cleared ? CopyEntries(kCleared, entries) : CopyEntries(kNotCleared, entries);
}

int TitleMenu::HoverOrder(int menuMode, int cleared, TitleEntry* entries) {
    const int n = Shown(menuMode, cleared, entries);
    // The rows come out as 1, 2, 3, 5, 4, so where quit and special overlap, special wins.
    if (menuMode != TITLE_MENU_SPECIAL && cleared) {
        // Quit is tried before the special entry.
        entries[3] = kCleared[4];
        entries[4] = kCleared[3];
    }
    return n;
}

int TitleMenu::Up(int menuMode, int cleared, int selection) {
    TitleEntry e[kMaxEntries];
    const int n = Shown(menuMode, cleared, e);
    const int i = IndexOf(e, n, selection);
    if (i < 0) return e[n - 1].action;
    if (i > 0) return e[i - 1].action;
    // At the top entry, Up goes to quit in the main menu but stays on TITLE_PICTURES in the
    // special one.
    return menuMode == TITLE_MENU_SPECIAL ? e[0].action : e[n - 1].action;
}

int TitleMenu::Down(int menuMode, int cleared, int selection) {
    TitleEntry e[kMaxEntries];
    const int n = Shown(menuMode, cleared, e);
    const int i = IndexOf(e, n, selection);
    if (i < 0) return e[0].action;
    if (i < n - 1) return e[i + 1].action;
    return menuMode == TITLE_MENU_SPECIAL ? e[n - 1].action : e[0].action;
}
