/*
 * Mixes or moves pixels directly in surface memory, with one loop compiled for each pixel format.
 * The format of dst picks the loop and its pixel size for every view, so the source pictures must
 * share that format. The mask cross first turns the threshold into a table of 256 weights, so each
 * pixel costs one lookup and then a plain copy or a blend. The water loop takes its source columns
 * from a table the caller supplies.
 */
#include "presentation/transition/core/TransitionPixels.h"

#include <algorithm>
#include <cstring>

#include "engine/pixels/core/PixelMath.h"

MaskCrossWeights::MaskCrossWeights(int32_t theta) {
    for (int m = 0; m < 256; ++m) {
        const int32_t d = m - theta;
        // With theta 100, mask bytes up to 100 show B, 103 gives A the weight 108, 107 gives 252,
        // and from 108 on A shows alone.
        weight[m] = d <= 0 ? kShowB : d > 7 ? kShowA : int(36 * d);
    }
}

namespace {

// Channels at 8 bits: the 16-bit fields are widened by shifting and narrowed the same way.
template <int F>
struct Channels {
    static void Get(const uint8_t* p, uint32_t c[3]) {
        if constexpr (kIs16<F>) {
            const uint32_t v = Load16(p);
            c[0] = Rgb16<F>::B(v) << 3;
            c[1] = Rgb16<F>::G(v) << (8 - Rgb16<F>::kGreenBits);
            c[2] = Rgb16<F>::R(v) << 3;
        } else {
            c[0] = p[0], c[1] = p[1], c[2] = p[2];
        }
    }
    static void Put(uint8_t* p, const uint32_t c[3]) {
        if constexpr (kIs16<F>) {
            // Red and blue lose the three low bits that Get filled with zeros, green as many as
            // its field lacks, so an unblended value would come back unchanged.
            Store16(p, Rgb16<F>::Join(c[2] >> 3, c[1] >> (8 - Rgb16<F>::kGreenBits), c[0] >> 3));
        } else {
            p[0] = uint8_t(c[0]), p[1] = uint8_t(c[1]), p[2] = uint8_t(c[2]);
        }
    }
};

template <int F>
void MaskCrossRow(uint8_t* d, const uint8_t* a, const uint8_t* b, const uint8_t* m, int32_t w,
                  const MaskCrossWeights& table) {
    constexpr int bpp = kBpp<F>;
    for (int32_t i = 0; i < w; ++i, d += bpp, a += bpp, b += bpp) {
        const int wa = table.weight[m[i]];
        if (wa == MaskCrossWeights::kShowB) {
            std::memcpy(d, b, bpp);
        } else if (wa == MaskCrossWeights::kShowA) {
            std::memcpy(d, a, bpp);
        } else {
            uint32_t ca[3], cb[3], out[3];
            Channels<F>::Get(a, ca);
            Channels<F>::Get(b, cb);
            // The weights add up to 255 but the shift divides by 256, so two channels of 255 blend
            // to 254; the outer weights avoid this loss by copying the pixel.
            for (int k = 0; k < 3; ++k) out[k] = (ca[k] * wa + cb[k] * (255 - wa)) >> 8;
            // Put writes three bytes only, so the fourth byte of a 32-bit pixel has to be set
            // here; it comes from B.
            if constexpr (bpp == 4) d[3] = b[3];
            Channels<F>::Put(d, out);
        }
    }
}

}  // namespace

int MaskCrossPixels(const PixelView& dst, const PixelView& a, const PixelView& b,
                    const PlaneView& mask, int32_t theta) {
    if (dst.format == PIXEL_FORMAT_GDI || mask.IsEmpty()) return 1;
    const MaskCrossWeights table(theta);
    const int32_t w = std::min({dst.width, a.width, b.width, mask.width});
    const int32_t h = std::min({dst.height, a.height, b.height, mask.height});
    // An empty common area counts as drawn, unlike an empty mask, which returns 1 above.
    if (w <= 0 || h <= 0) return 0;
    bool known = false;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        if constexpr (F != PIXEL_FORMAT_GDI) {
            known = true;
            for (int32_t y = 0; y < h; ++y)
                MaskCrossRow<F>(PixelRow(dst, y), PixelRow(a, y), PixelRow(b, y), mask.Row(y), w,
                                table);
        }
    });
    return known ? 0 : 1;
}

int MoveBlockPairsPixels(const PixelView& dst, const PixelView& src, const int32_t* sourceX,
                         int32_t blocksPerRow, int32_t blockRows) {
    // Clearing the lowest bit drops an odd last column or row, since blocks are moved whole. A
    // width of 0 skips the inner loop, so the clamp below never gets an upper bound of -2.
    const int32_t w = std::min({dst.width, src.width, blocksPerRow * 2}) & ~1;
    const int32_t h = std::min({dst.height, src.height, blockRows * 2}) & ~1;
    bool known = false;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        known = true;
        for (int32_t y = 0; y < h; y += 2) {
            // The table advances by blocksPerRow even when the pictures are narrower, so its rows
            // stay aligned with the block rows.
            const int32_t* sx = sourceX + size_t(y / 2) * blocksPerRow;
            uint8_t* d0 = PixelRow(dst, y);
            uint8_t* d1 = PixelRow(dst, y + 1);
            const uint8_t* s0 = PixelRow(src, y);
            const uint8_t* s1 = PixelRow(src, y + 1);
            for (int32_t x = 0; x < w; x += 2) {
                // Two pixels of a row move as one; the source column stays inside the row.
                const int32_t from = std::clamp(sx[x / 2], int32_t(0), w - 2);
                // dst and src must be separate memory: memcpy does not allow overlap, and a
                // shifted read could meet pixels already overwritten.
                std::memcpy(d0 + x * bpp, s0 + from * bpp, 2 * bpp);
                std::memcpy(d1 + x * bpp, s1 + from * bpp, 2 * bpp);
            }
        }
    });
    return known ? 0 : 1;
}
