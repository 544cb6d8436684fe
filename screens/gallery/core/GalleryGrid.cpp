/*
 * Converts between cells, scroll positions and pointer coordinates for a thumbnail grid, keeping
 * no state: the caller passes in the tab's row count and the current scroll.
 */
#include "screens/gallery/core/GalleryGrid.h"

int GalleryGrid::EntryIndex(const int* tabRows, int tab, int scroll, int cell) {
    int before = 0;
    for (int t = 0; t < tab; ++t) before += tabRows[t];
    // With 6 rows in tab 0, cell 1 of tab 1 at scroll 0 is entry 0 + 4 * 6 = 24.
    return (cell - 1) + kColumns * (before + scroll);
}

int GalleryGrid::MaxScroll(int rows) { return rows > kShownRows ? rows - kShownRows : 0; }

int GalleryGrid::ThumbY(int rows, int scroll) {
    if (rows <= kShownRows) return kBarY;
    return kBarY + (kBarSpan / (rows - kShownRows)) * scroll;
}

int GalleryGrid::ScrollAt(int rows, int x, int y, int* scroll) {
    if (rows <= kShownRows) return 0;
    if (x < kBarX || x >= kBarX + kBarWidth || y < kBarY) return 0;
    // There is one segment for each scroll position, which is MaxScroll + 1. For 6 rows that makes
    // 4 segments of 375 / 4 = 93 pixels.
    const int segments = rows - 2;
    const int height = kBarSpan / segments;
    const int k = (y - kBarY) / height;
    // Rejects a pointer below the last segment, including the pixels lost to the division.
    if (k > MaxScroll(rows)) return 0;
    *scroll = k;
    return 1;
}

int GalleryGrid::Wheel(int rows, int scroll, int delta) {
    if (rows <= kShownRows) return scroll;
    if (delta < 0) return scroll < MaxScroll(rows) ? scroll + 1 : scroll;
    if (delta > 0) return scroll > 0 ? scroll - 1 : scroll;
    return scroll;
}
