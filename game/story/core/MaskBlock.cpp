/*
 * Zeroes the mask record and finds a region by comparing all three colour bytes exactly, lowest
 * index first.
 */
#include "game/story/core/MaskBlock.h"

#include <cstring>

void MaskBlock::Clear() { std::memset(this, 0, sizeof *this); }

int MaskBlock::Match(uint8_t red, uint8_t green, uint8_t blue) const {
    for (int n = 0; n < kRegions; ++n) {
        const MaskRegion& r = region[n];
        if (r.red == red && r.green == green && r.blue == blue) return n;
    }
    return -1;
}
