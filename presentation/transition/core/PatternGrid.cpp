/*
 * Divides an area into equal cells and cuts each one to what can be drawn. Make fixes the sizes
 * and counts that Cell later works from; Cell uses row and column only as multipliers and does not
 * check them against the counts.
 */
#include "presentation/transition/core/PatternGrid.h"

#include <algorithm>

namespace {
// n / d to the nearest whole number, halves up, for n >= 0 and d >= 1.
int32_t RoundedCount(int32_t n, int32_t d) { return int32_t((2 * int64_t(n) + d) / (2 * int64_t(d))); }
}  // namespace

bool PatternGrid::Make(int32_t areaWidth, int32_t areaHeight, int32_t cellWidth, int32_t cellHeight,
                       PatternGrid* out) {
    if (cellWidth < 1 || cellHeight < 1 || areaWidth < 0 || areaHeight < 0) return false;
    // An area of 800 x 600 in cells of 48 gives 17 columns (16.67) and 13 rows (12.5 goes up); the
    // last row starts at 576 and Cell cuts it to 24 lines.
    out->columns = RoundedCount(areaWidth, cellWidth);
    out->rows = RoundedCount(areaHeight, cellHeight);
    out->cellWidth = cellWidth;
    out->cellHeight = cellHeight;
    out->areaWidth = areaWidth;
    out->areaHeight = areaHeight;
    return true;
}

bool PatternGrid::Cell(int32_t i, int32_t j, int32_t limitWidth, int32_t limitHeight,
                       BlitRect* out) const {
    const int64_t x = int64_t(j) * cellWidth, y = int64_t(i) * cellHeight;
    const int64_t right = std::min<int64_t>({x + cellWidth, areaWidth, limitWidth});
    const int64_t bottom = std::min<int64_t>({y + cellHeight, areaHeight, limitHeight});
    if (right <= x || bottom <= y) return false;
    out->x = out->sx = int32_t(x);
    out->y = out->sy = int32_t(y);
    out->w = int32_t(right - x);
    out->h = int32_t(bottom - y);
    return true;
}
