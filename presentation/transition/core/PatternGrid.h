#pragma once
// The cells of the pattern transition: the game area divided into columns and rows of one cell
// size, each count rounded to the nearest whole number (halves up), the last cells cut at the
// area's edges.
#include <cstdint>

#include "engine/pixels/core/PixelClip.h"

struct PatternGrid {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t areaWidth = 0;
    int32_t areaHeight = 0;

    // False for a cell size below 1 in either direction.
    static bool Make(int32_t areaWidth, int32_t areaHeight, int32_t cellWidth, int32_t cellHeight,
                     PatternGrid* out);
    // The cell in row i, column j cut to the area (and to limit x limit); false when nothing is
    // left of it.
    bool Cell(int32_t i, int32_t j, int32_t limitWidth, int32_t limitHeight, BlitRect* out) const;
};
