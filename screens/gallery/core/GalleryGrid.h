#pragma once
// The thumbnail grid of the picture and scene galleries: four cells a row, three rows shown, tabs
// of a few rows each, a scroll bar of one segment per scroll position.
struct GalleryGrid {
    static constexpr int kColumns = 4;
    static constexpr int kShownRows = 3;
    static constexpr int kCells = kColumns * kShownRows;
    static constexpr int kTabs = 6;
    static constexpr int kBarX = 738;
    static constexpr int kBarY = 150;
    static constexpr int kBarWidth = 24;
    static constexpr int kBarSpan = 375;

    // The entry cell 1-12 shows on tab with scroll (the rows of the tabs before it come first).
    static int EntryIndex(const int* tabRows, int tab, int scroll, int cell);
    // The last scroll position of a tab of rows rows (0 when it has no more than three).
    static int MaxScroll(int rows);
    // The thumb's y at scroll (integer division first).
    static int ThumbY(int rows, int scroll);
    // The scroll position whose segment holds the pointer: 1 and *scroll, or 0 when the pointer
    // is outside the track's segments or the tab does not scroll.
    static int ScrollAt(int rows, int x, int y, int* scroll);
    // One wheel notch: towards the user (delta < 0) down the list.
    static int Wheel(int rows, int scroll, int delta);
};
