/*
 * Computes the bytes by which two pictures are mixed, from a mask or a distance map and the
 * progress of the transition. FitMaskPlane prepares a mask, and the Step functions then write the
 * work plane once per frame. The blind builds on the bytes left by earlier frames, so its plane
 * must be kept between calls and start at 0. The cross, circle and direction steps compute their
 * bytes anew from the level or offset.
 */
#include "presentation/transition/core/TransitionPlanes.h"

#include <algorithm>

#include "engine/pixels/core/BlendTables.h"

int FitMaskPlane(CAlphaMap* mask, int32_t width, int32_t height) {
    if (mask->IsCreated() && mask->GetWidth() == width && mask->GetHeight() == height) return 0;
    CAlphaMap fitted;
    if (fitted.Create(width, height) != 0) return 2;
    if (mask->IsCreated())
        fitted.Blt(0, 0, mask->GetWidth(), mask->GetHeight(), mask, 0, 0, 0);
    // The picture is already held in fitted, so the mask can be rebuilt at the new size. A failure
    // after this point leaves the caller's mask destroyed, while a failure above leaves it as it
    // was.
    mask->Destroy();
    if (mask->Create(width, height) != 0) return 2;
    mask->Blt(0, 0, width, height, &fitted, 0, 0, 0);
    return 0;
}

namespace {

// Calls fn(work row, mask row, width) over the rows the two planes share.
template <class Fn>
void ForCommonRows(CAlphaMap* work, const CAlphaMap& mask, Fn fn) {
    if (!work->IsCreated() || !mask.IsCreated()) return;
    const int32_t w = std::min(work->GetWidth(), mask.GetWidth());
    const int32_t h = std::min(work->GetHeight(), mask.GetHeight());
    for (int32_t y = 0; y < h; ++y) fn(work->GetRow(y), mask.GetRow(y), w);
}

}  // namespace

void StepImageBlindPlane(CAlphaMap* work, const CAlphaMap& mask, uint32_t level, int soft) {
    ForCommonRows(work, mask, [&](uint8_t* out, const uint8_t* m, int32_t w) {
        for (int32_t i = 0; i < w; ++i) {
            uint32_t e = level + m[i];
            if (soft != 1) {
                if (e >= 255) out[i] = 255;
                continue;
            }
            // The cap must come before the ramp: 255 gives 255, but 256 would wrap round to 10.
            if (e >= 255) e = 255;
            if (e > 235) {
                // For e = 236 the sum is 2606, which leaves 46; each further level adds 11 until
                // 255 is reached, without a wrap in between.
                const uint8_t v = uint8_t((11 * e + 10) % 256);
                if (v > out[i]) out[i] = v;
            }
        }
    });
}

void StepImageCrossPlane(CAlphaMap* work, const CAlphaMap& mask, uint32_t level, int mmx) {
    // For a mask byte of 100 the multiply form gives 50 at level 128, 100 at level 256 and 177 at
    // level 384.
    const uint32_t L = level > 511 ? 511 : level;
    ForCommonRows(work, mask, [&](uint8_t* out, const uint8_t* m, int32_t w) {
        if (mmx) {
            for (int32_t i = 0; i < w; ++i)
                out[i] = L <= 255 ? uint8_t((m[i] * L) >> 8)
                                  : uint8_t((255 * (L - 256) + m[i] * (512 - L)) >> 8);
        } else if (L <= 255) {
            for (int32_t i = 0; i < w; ++i) out[i] = g_AlphaMulTable[m[i] * 256 + L];
        } else {
            for (int32_t i = 0; i < w; ++i) out[i] = TableBlend(255, m[i], L - 256);
        }
    });
}

void StepCirclePlane(CAlphaMap* work, const int16_t* map, int32_t mapWidth, int32_t mapHeight,
                     int32_t level, const uint8_t* ramp) {
    if (!work->IsCreated() || !map || !ramp) return;
    const int32_t w = std::min(work->GetWidth(), mapWidth);
    const int32_t h = std::min(work->GetHeight(), mapHeight);
    for (int32_t y = 0; y < h; y += 4) {
        const int32_t rows = std::min(4, h - y);
        for (int32_t x = 0; x < w; x += 4) {
            const int32_t e = std::clamp(map[size_t(y) * mapWidth + x] + level, 0, 1023);
            // Each ramp row is 1024 bytes long and only its first byte is read, so e selects the
            // row.
            const uint8_t v = ramp[size_t(e) * 1024];
            const int32_t cols = std::min(4, w - x);
            for (int32_t j = 0; j < rows; ++j) std::fill_n(work->GetRow(y + j) + x, cols, v);
        }
    }
}

int StepDirectionPlane(CAlphaMap* work, const CAlphaMap& mask, int direction, int32_t offset) {
    if (direction < 0 || direction > 3) return 1;
    if (!work->IsCreated()) return 0;
    const int32_t W = work->GetWidth(), H = work->GetHeight();
    const bool across = direction == 0 || direction == 2;  // moves along x
    const int32_t side = across ? W : H;
    // Where the mask's leading edge is: it starts one side length off screen and moves in.
    const int32_t start = direction < 2 ? offset - side : side - offset;  // top-left along the axis
    const int32_t end = start + side;
    if (end <= 0 || start >= side) {
        // Not on screen: still to come (0) or gone past (255).
        const bool passed = direction < 2 ? start >= side : end <= 0;
        work->Fill(passed ? 255 : 0);
        return 0;
    }
    const int32_t lo = std::max(start, 0), hi = std::min(end, side);
    // Behind the mask the new picture shows, ahead of it the old one.
    const int behindLow = direction < 2 ? 255 : 0;
    if (across) {
        work->FillRect(0, 0, lo, H, behindLow);
        work->FillRect(hi, 0, W - hi, H, 255 - behindLow);
        // lo - start skips the part of the mask beyond the near edge: column 600 for a start of
        // -600. The mask should have the size of the work plane, or the strip is not fully
        // covered.
        work->Blt(lo, 0, hi - lo, H, &mask, lo - start, 0, 0);
    } else {
        work->FillRect(0, 0, W, lo, behindLow);
        work->FillRect(0, hi, W, H - hi, 255 - behindLow);
        work->Blt(0, lo, W, hi - lo, &mask, 0, lo - start, 0);
    }
    return 0;
}
