#pragma once
// Clipping of blits, fills and lines against surface sizes.
#include <cstdint>

// A clipped blit: destination corner, source corner and size (all sizes at least 1).
struct BlitRect {
    int32_t x = 0, y = 0;
    int32_t sx = 0, sy = 0;
    int32_t w = 0, h = 0;
};

// The offsets (i, j), 0 <= i < w, 0 <= j < h, whose destination (x + i, y + j) lies inside
// dstW x dstH and whose source (sx + i, sy + j) lies inside srcW x srcH. False when none is left
// (also for sizes of 0 or less).
bool ClipBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t dstW,
             int32_t dstH, int32_t srcW, int32_t srcH, BlitRect* out);
// The rectangle (x, y, w, h) cut to dstW x dstH; the source corner of the result is unused.
bool ClipRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t dstW, int32_t dstH,
              BlitRect* out);
// Cuts the line to the window (0, 0)-(width - 1, height - 1): each end that lies outside is moved
// onto the first edge it lies beyond (left, right, top, bottom) whose crossing falls inside the
// window. False when nothing of the line is left.
bool ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t width, int32_t height);
