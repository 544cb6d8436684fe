#pragma once
// The pixel loops of the transitions that the surface routines do not have: the threshold fade of
// the mask cross with its eight-level soft edge, and the ripple that moves 2 x 2 blocks of the
// water transition sideways. One loop per pixel format over plain memory; format 0 (no DirectDraw)
// draws nothing.
#include <cstdint>

#include "engine/pixels/core/PixelView.h"

// What a mask byte m shows at threshold theta: B where m <= theta, A where m > theta + 7, between
// them the blend (A * w + B * (255 - w)) / 256 with w = 36 * (m - theta).
struct MaskCrossWeights {
    static constexpr int kShowB = -1;
    static constexpr int kShowA = 256;
    int weight[256];  // weight of A per mask byte: kShowB, kShowA or 36 .. 252
    explicit MaskCrossWeights(int32_t theta);
};

// Every pixel of the area the four have in common. 0 drawn; 1 format 0 or an unknown format.
int MaskCrossPixels(const PixelView& dst, const PixelView& a, const PixelView& b,
                    const PlaneView& mask, int32_t theta);

// dst(x, y) of every 2 x 2 block := src(sourceX(x, y), y) and its neighbours, over the area the two
// have in common cut to even sizes; sourceX is given by the table row by row (one entry per block).
// 0 drawn; 1 an unknown format.
int MoveBlockPairsPixels(const PixelView& dst, const PixelView& src, const int32_t* sourceX,
                         int32_t blocksPerRow, int32_t blockRows);
