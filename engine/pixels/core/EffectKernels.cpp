/*
 * Draws picture effects straight into surface memory: tone, negative, noise, bright lines,
 * bilinear zooms and stretches, rotation, and a plane shown as grey. An entry point usually checks
 * its sizes, clips its area and enters ForFormat, whose tag makes the pixel format a compile-time
 * constant for the inner loops. The zooms share ZoomLoop, which hands 16.16 source positions to a
 * callback that samples a Tap and blends or stores the result. Sources are read in the
 * destination's format, so both pictures must share one. Rounding differs by format, and the noise
 * generator alone carries state between calls.
 */
#include "engine/pixels/core/EffectKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/EffectTable.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/pixels/core/PixelClip.h"
#include "engine/pixels/core/PixelKernels.h"
#include "engine/pixels/core/PixelMath.h"

// Advanced by NoisePixels and kept across rows and calls. The fixed start makes a given sequence
// of noise calls repeatable as long as nothing else writes it.
uint32_t g_NoiseState = 1;

// Mixes each pair horizontally, then the two results vertically, all through one table indexed by
// value * 256 + weight. The weights of a mix add up to 255, so fx and fy must lie in 0..255.
uint8_t BilinearSample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx,
                       uint32_t fy) {
    const uint8_t* p = g_ProductTable;
    // Each row's sum becomes a table index in the last step, so it has to stay within 0..255
    // itself.
    uint32_t top = p[tl * 256 + (255 - fx)] + p[tr * 256 + fx];
    uint32_t bottom = p[bl * 256 + (255 - fx)] + p[br * 256 + fx];
    return static_cast<uint8_t>(p[top * 256 + (255 - fy)] + p[bottom * 256 + fy]);
}

namespace {

// The 16-bit samplers' steps on one field, in place or as a value (the alphas).
inline int32_t Step555(int32_t a, int32_t b, int32_t f) { return (a * (255 - f) + b * f) >> 8; }
// Adding 255 before the shift keeps equal values equal while they fit a byte: 31 and 31 give (7905
// + 255) >> 8 = 31, where Step555 gives 30. The difference b - a can be negative, so the
// arithmetic must be signed.
inline int32_t Step565(int32_t a, int32_t b, int32_t f) {
    return (a * 255 + (b - a) * f + 255) >> 8;
}

template <int F>
inline int32_t Step16(int32_t a, int32_t b, int32_t f) {
    return F == PIXEL_FORMAT_565 ? Step565(a, b, f) : Step555(a, b, f);
}

// One field of a 16-bit pixel sampled bilinearly from the four corner pixels, as its value. The
// field is interpolated where it lies in the pixel (masked, not shifted down) and the steps keep
// their whole results; only the last is cut to the field. The rounding of each step thus acts at
// the field's position: fields above the lowest bits round down where a shifted field would not.
template <int F>
inline int32_t Sample16(uint32_t mask, int shift, uint32_t tl, uint32_t tr, uint32_t bl,
                        uint32_t br, int32_t fx, int32_t fy) {
    // Four equal 565 pixels with red 31 hold 63488 in place; the two steps give 63240 and 62993,
    // and the mask leaves 61440, which is red 30. Blue 31 lies in the lowest bits and comes back
    // as 31.
    int32_t top = Step16<F>(int32_t(tl & mask), int32_t(tr & mask), fx);
    int32_t bottom = Step16<F>(int32_t(bl & mask), int32_t(br & mask), fx);
    return int32_t(uint32_t(Step16<F>(top, bottom, fy)) & mask) >> shift;
}

// A source position of the samplers: the pixel, its right, lower and lower-right neighbours and
// the fractions.
struct Tap {
    const uint8_t* p00;
    const uint8_t* p01;
    const uint8_t* p10;
    const uint8_t* p11;
    // Weights of the right and lower neighbours, 0..255: the upper eight bits of the 16.16
    // fractions.
    int32_t fx, fy;
};

template <int F>
inline Tap TapAt(const PixelView& src, uint64_t u, uint64_t v) {
    // With u = 0x28000 the tap sits on column 2 with fx = 128, about halfway to column 3. ZoomLoop
    // has already checked that the whole parts of u and v lie inside the picture.
    constexpr int bpp = kBpp<F>;
    const uint8_t* row = PixelRow(src, static_cast<int32_t>(v >> 16)) + (u >> 16) * bpp;
    return {row,
            row + bpp,
            row + src.pitch,
            row + src.pitch + bpp,
            static_cast<int32_t>((u >> 8) & 255),
            static_cast<int32_t>((v >> 8) & 255)};
}

// The sampled colour of a 16-bit pixel, as three field values.
template <int F>
inline void SampleFields16(const Tap& t, int32_t out[3]) {
    using R = Rgb16<F>;
    uint32_t a = Load16(t.p00), b = Load16(t.p01), c = Load16(t.p10), d = Load16(t.p11);
    out[0] = Sample16<F>(31u << R::kRedShift, R::kRedShift, a, b, c, d, t.fx, t.fy);
    out[1] = Sample16<F>(R::kGreenMax << 5, 5, a, b, c, d, t.fx, t.fy);
    out[2] = Sample16<F>(31u, 0, a, b, c, d, t.fx, t.fy);
}

inline uint8_t SampleByte(const Tap& t, int k) {
    return BilinearSample(t.p00[k], t.p01[k], t.p10[k], t.p11[k], static_cast<uint32_t>(t.fx),
                          static_cast<uint32_t>(t.fy));
}

// The four alpha bytes of a tap in a plane whose rows are `pitch` apart.
struct AlphaTap {
    uint32_t a00, a01, a10, a11;
};
// Takes the same u and v as TapAt, so the plane must match the source picture pixel for pixel from
// its corner. The zooms refuse a plane smaller than the source for this reason.
inline AlphaTap AlphaAt(const PlaneView& plane, uint64_t u, uint64_t v) {
    const uint8_t* a = plane.Row(static_cast<int32_t>(v >> 16)) + (u >> 16);
    return {a[0], a[1], a[plane.pitch], a[plane.pitch + 1]};
}

template <int F>
inline uint32_t SampleAlpha(const AlphaTap& a, int32_t fx, int32_t fy) {
    // The rounding step brings four alphas of 255 back as 255, (65025 + 255) >> 8, so an opaque
    // area stays opaque in 565.
    if constexpr (F == PIXEL_FORMAT_565) {
        int32_t top = Step565(a.a00, a.a01, fx), bottom = Step565(a.a10, a.a11, fx);
        return static_cast<uint32_t>(Step565(top, bottom, fy)) & 255;
    } else {
        return BilinearSample(a.a00, a.a01, a.a10, a.a11, static_cast<uint32_t>(fx),
                              static_cast<uint32_t>(fy));
    }
}

template <int F>
inline bool SkipTap(const AlphaTap& a) {
    // In 565 a tap is skipped only if all four alphas are 0; elsewhere the upper-left one decides.
    // Alphas 0, 200, 0, 0 therefore draw a faint edge pixel in 565 and nothing in the other
    // formats.
    if constexpr (F == PIXEL_FORMAT_565)
        return (a.a00 | a.a01 | a.a10 | a.a11) == 0;
    else
        return a.a00 == 0;
}

// The sampled colour c (fields or bytes) over the destination pixel with weight w (0..255), by the
// blend of each format: table (bytes), (c * w + d * (255 - w)) >> 8 (555), the rounding form (565).
template <int F>
inline void BlendSampled(uint8_t* d, const int32_t c[3], uint32_t w) {
    if constexpr (kIs16<F>) {
        using R = Rgb16<F>;
        uint32_t p = Load16(d);
        int32_t dv[3] = {int32_t(R::R(p)), int32_t(R::G(p)), int32_t(R::B(p))};
        int32_t r[3];
        for (int k = 0; k < 3; ++k) {
            // In 565, weight 255 gives exactly the sampled field and weight 0 exactly the old one.
            // In 555 the weights add up to 255 but the sum is divided by 256, so 31 over 31 gives
            // 7905 >> 8 = 30 at every weight.
            if constexpr (F == PIXEL_FORMAT_565)
                r[k] = (dv[k] * 255 + (c[k] - dv[k]) * int32_t(w) + 255) >> 8;
            else
                r[k] = (c[k] * int32_t(w) + dv[k] * (255 - int32_t(w))) >> 8;
        }
        Store16(d, R::Join(uint32_t(r[0]), uint32_t(r[1]), uint32_t(r[2])));
    } else {
        // Bytes blue, green, red; the 8888 top byte is left alone.
        for (int k = 0; k < 3; ++k) d[k] = TableBlend(uint32_t(c[k]), d[k], w);
    }
}

// The colour of a tap: fields red, green, blue (16-bit) or bytes blue, green, red.
template <int F>
inline void SampleColour(const Tap& t, int32_t c[3]) {
    if constexpr (kIs16<F>)
        SampleFields16<F>(t, c);
    else
        for (int k = 0; k < 3; ++k) c[k] = SampleByte(t, k);
}

// Screen blend of one pixel with colour c (fields or bytes): d + (((max - d) * c) >> n).
template <int F>
inline void ScreenSampled(uint8_t* d, const int32_t c[3]) {
    if constexpr (kIs16<F>) {
        using R = Rgb16<F>;
        uint32_t p = Load16(d);
        uint32_t dv[3] = {R::R(p), R::G(p), R::B(p)};
        uint32_t max[3] = {31, R::kGreenMax, 31};
        int n[3] = {5, R::kGreenBits, 5};
        // Because c stays below 2^n, the added part never exceeds max - d and the field cannot
        // spill into its neighbour. For example, d = 16 and c = 16 with five bits give 16 + (15 *
        // 16 >> 5) = 23.
        for (int k = 0; k < 3; ++k) dv[k] += ((max[k] - dv[k]) * uint32_t(c[k])) >> n[k];
        Store16(d, R::Join(dv[0], dv[1], dv[2]));
    } else {
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<uint8_t>(d[k] + (((255u - d[k]) * uint32_t(c[k])) >> 8));
    }
}

// Leaves out the GDI format, which NoisePixels returns on before it asks; any other number fails
// here and is logged there.
bool IsDirectDrawFormat(int format) {
    return format == PIXEL_FORMAT_555 || format == PIXEL_FORMAT_565 || format == PIXEL_FORMAT_888 ||
           format == PIXEL_FORMAT_8888;
}

}  // namespace

// Mixes the clipped rectangle toward one colour, with level as the weight. Gives 1 when clipping
// leaves nothing and 0 otherwise. The level and the channels are clamped because they form the
// indices into the multiply tables.
int TonePixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h, int level, int red,
               int green, int blue) {
    BlitRect r;
    if (!ClipRect(x, y, w, h, dst.width, dst.height, &r)) return 1;
    uint32_t lv = uint32_t(ClampByte(level));
    uint32_t tr = uint32_t(ClampByte(red)), tg = uint32_t(ClampByte(green)),
             tb = uint32_t(ClampByte(blue));
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j) {
            uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
            if constexpr (kIs16<F>) {
                using R = Rgb16<F>;
                // The tone is cut to the depth of each field first, so that both sides of the mix
                // below have the same range.
                uint32_t t[3] = {tr >> 3, tg >> (8 - R::kGreenBits), tb >> 3};
                for (int32_t i = 0; i < r.w; ++i, d += 2) {
                    uint32_t p = Load16(d);
                    uint32_t f[3] = {R::R(p), R::G(p), R::B(p)};
                    // The weights add up to 256, so level 0 changes nothing and a field equal to
                    // the tone stays put. Level 255 does not quite reach the tone: 0 toward 31
                    // gives 31 * 255 >> 8 = 30.
                    for (int k = 0; k < 3; ++k) f[k] = (f[k] * (256 - lv) + t[k] * lv) >> 8;
                    Store16(d, R::Join(f[0], f[1], f[2]));
                }
            } else {
                // The tone's share is the same for every pixel, so the loop needs a lookup for the
                // destination's share only. The order is blue, green, red, as the bytes lie in
                // memory.
                uint8_t add[3] = {g_AlphaMulTable[tb * 256 + lv], g_AlphaMulTable[tg * 256 + lv],
                                  g_AlphaMulTable[tr * 256 + lv]};
                for (int32_t i = 0; i < r.w; ++i, d += bpp)
                    for (int k = 0; k < 3; ++k)
                        d[k] = static_cast<uint8_t>(g_AlphaInvTable[d[k] * 256 + lv] + add[k]);
            }
        }
    });
    return 0;
}

// Inverts the whole surface, with no rectangle to clip. A second call restores the colours, but
// the bits outside them are cleared rather than inverted: bit 15 in 555 and the top byte in 8888.
void NegativePixels(const PixelView& dst) {
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < dst.height; ++j) {
            uint8_t* d = PixelRow(dst, j);
            for (int32_t i = 0; i < dst.width; ++i, d += bpp) {
                if constexpr (F == PIXEL_FORMAT_555)
                    Store16(d, ~Load16(d) & 0x7FFFu);
                else if constexpr (F == PIXEL_FORMAT_565)
                    Store16(d, ~Load16(d));
                else if constexpr (F == PIXEL_FORMAT_8888)
                    Store32(d, ~Load32(d) & 0xFFFFFFu);
                else
                    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(~d[k]);
            }
        }
    });
}

// Fills the rectangle with random grey, one value for each horizontal pair of pixels. The result
// is 0 in every case, also for the GDI format and an unknown one, where nothing is drawn.
int NoisePixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (dst.format == PIXEL_FORMAT_GDI) return 0;
    BlitRect r;
    if (!ClipRect(x, y, w, h, dst.width, dst.height, &r)) return 0;
    if (!IsDirectDrawFormat(dst.format)) {
        g_ErrorLog.Printf("CDirectDrawSurface::Noiseで謎のピクセルフォーマットが… %d", dst.format);
        return 0;
    }
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j) {
            uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
            // The row works on a local copy and writes it back at its end, so the next row and the
            // next call continue the sequence instead of repeating it.
            uint32_t state = g_NoiseState;
            // Only whole pairs are written: with a clipped width of 5, columns 0 to 3 get noise
            // and column 4 keeps its old pixel.
            for (int32_t i = 0; i + 2 <= r.w; i += 2, d += 2 * bpp) {
                // A linear congruential step that relies on unsigned wrap at 32 bits. The grey
                // value comes from bits 16 to 23, since the low bits of such a generator repeat
                // after short periods.
                state = state * 1103515245u + 12345u;
                uint32_t v = (state >> 16) & 255;
                if constexpr (kIs16<F>) {
                    uint32_t p = Rgb16<F>::Join(v >> 3, v >> (8 - Rgb16<F>::kGreenBits), v >> 3);
                    // One 32-bit store sets both 16-bit pixels of the pair, which are equal, so
                    // their order in memory does not matter.
                    Store32(d, p | (p << 16));
                } else if constexpr (F == PIXEL_FORMAT_8888) {
                    Store32(d, v * 0x010101u);
                    Store32(d + 4, v * 0x010101u);
                } else {
                    for (int k = 0; k < 6; ++k) d[k] = static_cast<uint8_t>(v);
                }
            }
            g_NoiseState = state;
        }
    });
    return 0;
}

// Brightens the pixels along a line, both ends included. A line wholly outside the area also gives
// 0, so the caller cannot tell the two cases apart.
int BrightLinePixels(const PixelView& dst, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     int level, const PlaneView& mask) {
    bool masked = !mask.IsEmpty();
    // With a mask the area shrinks to what both have in common, and ClipLine moves the end points
    // into it. The brighten step below depends on this, as it indexes mask and surface without a
    // test of its own.
    int32_t w = masked ? std::min(dst.width, mask.width) : dst.width;
    int32_t h = masked ? std::min(dst.height, mask.height) : dst.height;
    if (!ClipLine(&x0, &y0, &x1, &y1, w, h)) return 0;
    uint32_t lv = uint32_t(ClampByte(level));
    // In the GDI format only a mask byte of 255 protects a pixel; in the others every value from 1
    // up does.
    uint8_t skipFrom = dst.format == PIXEL_FORMAT_GDI ? 255 : 1;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        auto brighten = [&](int32_t px, int32_t py) {
            if (masked && mask.Row(py)[px] >= skipFrom) return;
            uint8_t* d = PixelRow(dst, py) + px * bpp;
            if constexpr (F == PIXEL_FORMAT_555) {
                Store16(d,
                        Rgb16<F>::Zip(Load16(d), 0, [lv](uint32_t f, uint32_t, uint32_t max, int) {
                            // Moves the field toward its maximum: at level 128 a field of 10
                            // becomes (10 * 128 + 31 * 128) >> 8 = 20.
                            return (f * (256 - lv) + max * lv) >> 8;
                        }));
            } else if constexpr (F == PIXEL_FORMAT_565) {
                // Unlike 555, this format adds a fixed grey and stops at the field's maximum.
                // Level 128 adds 16, 32 and 16 to red, green and blue, so a red of 20 ends at 31.
                uint32_t grey = Rgb16<F>::Join(lv >> 3, lv >> 2, lv >> 3);
                Store16(d, Rgb16<F>::Zip(Load16(d), grey,
                                         [](uint32_t f, uint32_t g, uint32_t max, int) {
                                             return std::min(max, f + g);
                                         }));
            } else {
                // The loop runs over all the bytes of a pixel, so in 8888 the top byte is raised
                // too.
                for (int k = 0; k < bpp; ++k)
                    d[k] = static_cast<uint8_t>(lv + g_AlphaInvTable[d[k] * 256 + lv]);
            }
        };
        // Bresenham: the longer axis steps at every pixel, the shorter one as the error runs out.
        int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        int32_t stepX = x1 >= x0 ? 1 : -1, stepY = y1 >= y0 ? 1 : -1;
        int32_t px = x0, py = y0;
        if (dx >= dy) {
            // Starting at half the long axis centres the steps. For dx = 4 and dy = 2 the error
            // runs 2, 0, -2 and the line visits (0,0), (1,0), (2,1), (3,1), (4,2). A single point
            // has dx = dy = 0 and is drawn once.
            int32_t err = dx / 2;
            for (int32_t k = 0; k <= dx; ++k, px += stepX) {
                brighten(px, py);
                err -= dy;
                if (err < 0) {
                    py += stepY;
                    err += dx;
                }
            }
        } else {
            int32_t err = dy / 2;
            for (int32_t k = 0; k <= dy; ++k, py += stepY) {
                brighten(px, py);
                err -= dx;
                if (err < 0) {
                    px += stepX;
                    err += dy;
                }
            }
        }
    });
    return 0;
}

namespace {

// The sampling loop shared by the zooms: each destination pixel of `r` samples the source at
// (stepX * (u0 + i), stepY * (v0 + j)); positions beyond the source are not sampled.
template <int F, class PixelFn>
void ZoomLoop(const PixelView& dst, const PixelView& src, const BlitRect& r, uint64_t stepX,
              uint64_t stepY, int64_t u0, int64_t v0, PixelFn fn) {
    constexpr int bpp = kBpp<F>;
    for (int32_t j = 0; j < r.h; ++j) {
        // Positions are multiplied out from the index rather than summed up, and u0 and v0 count
        // the columns and rows that clipping removed. A partly hidden picture thus samples the
        // same places as a fully visible one.
        uint64_t v = stepY * uint64_t(v0 + j);
        if ((v >> 16) >= uint64_t(src.height)) break;
        uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
        for (int32_t i = 0; i < r.w; ++i, d += bpp) {
            uint64_t u = stepX * uint64_t(u0 + i);
            // u only grows along the row, so the first position past the source ends the row; the
            // test on v ends the whole loop in the same way.
            if ((u >> 16) >= uint64_t(src.width)) break;
            fn(d, r.x + i, r.y + j, u, v);
        }
    }
}

}  // namespace

// Draws the source scaled by scale / 1024 through its alpha plane. Gives 1 for a missing
// destination or a scaled width of 0; 2 for a missing source, a scaled height of 0 or an alpha
// plane that is empty or too small; 3 for a size beyond 32 bits or nothing left after clipping.
int ZoomPixels(const PixelView& dst, const PlaneView& dstAlpha, const PixelView& src,
               const PlaneView& srcAlpha, int32_t x, int32_t y, int32_t scale) {
    if (!dst.bits) return 1;
    if (!src.bits) return 2;
    int64_t dw = int64_t(scale) * src.width / 1024, dh = int64_t(scale) * src.height / 1024;
    if (dw <= 0 || src.width <= 0) return 1;
    if (dh <= 0 || src.height <= 0) return 2;
    if (srcAlpha.IsEmpty() || srcAlpha.width < src.width || srcAlpha.height < src.height) return 2;
    if (dw > INT32_MAX || dh > INT32_MAX) return 3;
    BlitRect r;
    if (!ClipRect(x, y, int32_t(dw), int32_t(dh), dst.width, dst.height, &r)) return 3;
    // Source pixels per destination pixel in 16.16: 100 columns at scale 2048 become 200, so the
    // step is 32768, half a pixel. The division rounds down, which keeps the last position inside
    // the source.
    uint64_t stepX = (uint64_t(src.width) << 16) / uint64_t(dw);
    uint64_t stepY = (uint64_t(src.height) << 16) / uint64_t(dh);
    bool planeOut = !dstAlpha.IsEmpty();
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        ZoomLoop<F>(dst, src, r, stepX, stepY, int64_t(r.x) - x, int64_t(r.y) - y,
                    [&](uint8_t* d, int32_t px, int32_t py, uint64_t u, uint64_t v) {
                        // The alphas are read before the colours, so a transparent tap costs no
                        // colour sampling and leaves the destination's alpha plane untouched.
                        AlphaTap at = AlphaAt(srcAlpha, u, v);
                        if (SkipTap<F>(at)) return;
                        Tap t = TapAt<F>(src, u, v);
                        uint32_t a = SampleAlpha<F>(at, t.fx, t.fy);
                        int32_t c[3];
                        SampleColour<F>(t, c);
                        BlendSampled<F>(d, c, a);
                        // The plane may be smaller than the surface, so it has its own bounds
                        // test. Coverage adds up and stops at 255: 200 plus 100 stores 255.
                        if (planeOut && px < dstAlpha.width && py < dstAlpha.height) {
                            uint8_t* o = dstAlpha.Row(py) + px;
                            *o = static_cast<uint8_t>(std::min<uint32_t>(255, *o + a));
                        }
                    });
    });
    return 0;
}

// Zooms a region of the source with an extra opacity, by alpha blend or, if screen is not 0, by
// screen blend. An opacity outside 1..255 is not clamped but draws nothing and gives 0, as does
// the GDI format.
int ZoomRectPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha, int32_t x,
                   int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t scale,
                   int opacity, int screen) {
    if (dst.format == PIXEL_FORMAT_GDI || opacity < 1 || opacity > 255) return 0;
    // A region reaching past the right or lower edge is cut there. If it starts beyond the edge
    // its size turns zero or negative, and the tests on dw and dh below end the call.
    if (int64_t(sx) + sw > src.width) sw = src.width - sx;
    if (int64_t(sy) + sh > src.height) sh = src.height - sy;
    // Sizes scaled by scale / 1024, truncated toward zero, in exact integer arithmetic.
    auto scaled = [scale](int64_t v) { return v * scale / 1024; };
    int64_t dw = scaled(sw), dh = scaled(sh);
    if (dw <= 0) return 1;
    if (dh <= 0) return 2;
    if (srcAlpha.IsEmpty() || srcAlpha.width < src.width || srcAlpha.height < src.height) return 2;
    // Clipping happens at the scaled size, so the region's corner and the whole source are scaled
    // as well. At scale 2048, sx = 10 becomes 20, and 20 times the step of 32768 leads back to
    // column 10.
    int64_t ssx = scaled(sx), ssy = scaled(sy), ssw = scaled(src.width), ssh = scaled(src.height);
    // These values are cast to 32 bits for ClipBlt, so each has to be checked before the call.
    if (dw > INT32_MAX || dh > INT32_MAX || ssw > INT32_MAX || ssh > INT32_MAX || ssx < INT32_MIN ||
        ssx > INT32_MAX || ssy < INT32_MIN || ssy > INT32_MAX)
        return 3;
    BlitRect r;
    if (!ClipBlt(x, y, int32_t(dw), int32_t(dh), int32_t(ssx), int32_t(ssy), dst.width, dst.height,
                 int32_t(ssw), int32_t(ssh), &r))
        return 3;
    uint64_t stepX = (uint64_t(sw) << 16) / uint64_t(dw);
    uint64_t stepY = (uint64_t(sh) << 16) / uint64_t(dh);
    // Opacity becomes 2..256, so that 255 turns into a factor of exactly one after the shift by 8.
    uint32_t o = uint32_t(opacity) + 1;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        ZoomLoop<F>(dst, src, r, stepX, stepY, r.sx, r.sy,
                    [&](uint8_t* d, int32_t, int32_t, uint64_t u, uint64_t v) {
                        AlphaTap at = AlphaAt(srcAlpha, u, v);
                        if (SkipTap<F>(at)) return;
                        Tap t = TapAt<F>(src, u, v);
                        uint32_t a = SampleAlpha<F>(at, t.fx, t.fy);
                        // A nonzero alpha is raised by one in the same way while 0 stays 0. Alpha
                        // 128 at opacity 127 gives 128 * 129 >> 8 = 64, and 255 with 255 gives
                        // 256.
                        uint32_t k = (o * (a + (a != 0))) >> 8;
                        int32_t c[3];
                        SampleColour<F>(t, c);
                        if (!screen) {
                            // BlendSampled takes weights up to 255 only, so 256 is cut here. The
                            // screen path keeps it, because there 256 leaves the colour unchanged.
                            BlendSampled<F>(d, c, std::min<uint32_t>(k, 255));
                            return;
                        }
                        for (int n = 0; n < 3; ++n)
                            c[n] = int32_t(std::min<uint32_t>(255, (k * uint32_t(c[n])) >> 8));
                        ScreenSampled<F>(d, c);
                    });
    });
    return 0;
}

namespace {

// The 8888 bilinear stretch in two passes through the kernel table: each source row's columns are
// sampled once (consecutive destination rows share their source rows), then every destination row
// mixes two of them. The same bytes as sampling each pixel alone, as the loop of the other formats
// does, which stops a row at the first position beyond the source.
void StretchSmooth8888(const PixelView& dst, const PixelView& src, const BlitRect& r,
                       uint64_t stepX, uint64_t stepY, int64_t u0, int64_t v0) {
    std::vector<uint32_t> xs;
    std::vector<uint16_t> fxs;
    for (int32_t i = 0; i < r.w; ++i) {
        uint64_t u = stepX * uint64_t(u0 + i);
        if ((u >> 16) >= uint64_t(src.width)) break;
        // The column is stored as a byte offset, four bytes per pixel, and its fraction four
        // times, once for each byte the kernel mixes.
        xs.push_back(uint32_t(u >> 16) * 4);
        fxs.insert(fxs.end(), 4, uint16_t((u >> 8) & 255));
    }
    int32_t n = int32_t(xs.size()), bytes = n * 4;
    std::vector<uint8_t> cache(size_t(bytes) * 2);
    uint8_t* upper = cache.data();
    uint8_t* lower = upper + bytes;
    // Starting at -2 makes row 0 fail both tests below and sample two fresh rows. With -1, row 0
    // would count as the next row and take over an empty cache as its upper one.
    int64_t upperY = -2;  // the source row whose columns `upper` holds; `lower` holds the next
    auto columns = [&](uint8_t* out, int64_t sy) {
        g_PixelKernels.smoothColumns32(out, PixelRow(src, int32_t(sy)), xs.data(), fxs.data(), n);
    };
    for (int32_t j = 0; j < r.h; ++j) {
        uint64_t v = stepY * uint64_t(v0 + j);
        if ((v >> 16) >= uint64_t(src.height)) break;
        int64_t sy = int64_t(v >> 16);
        // One row further down, the old lower row becomes the upper one and only one new row is
        // sampled. Source rows 0, 0, 1, 3 sample rows 0 and 1, then nothing, then row 2, then rows
        // 3 and 4.
        if (sy == upperY + 1) {
            std::swap(upper, lower);
            columns(lower, sy + 1);
        } else if (sy != upperY) {
            columns(upper, sy);
            columns(lower, sy + 1);
        }
        upperY = sy;
        g_PixelKernels.smoothRows(PixelRow(dst, r.y + j) + r.x * 4, upper, lower,
                                  uint32_t(v >> 8) & 255, bytes);
    }
}

}  // namespace

// Stretches the upper-left sw x sh region of the source to w x h, with no alpha or colour key.
// Gives 1 or 2 for a width or height below 1, 3 for an empty region or nothing left, and 0
// otherwise, also for the GDI format, where nothing is drawn.
int StretchSmoothPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                        int32_t h, int32_t sw, int32_t sh) {
    if (w < 1) return 1;
    if (h < 1) return 2;
    if (dst.format == PIXEL_FORMAT_GDI) return 0;
    // The region is read from the source's corner: it cannot be larger than the source.
    sw = std::min(sw, src.width);
    sh = std::min(sh, src.height);
    if (sw < 1 || sh < 1) return 3;
    BlitRect r;
    if (!ClipRect(x, y, w, h, dst.width, dst.height, &r)) return 3;
    // The steps use the full w and h, not the clipped size, so clipping does not change the scale.
    // Each pixel mixes two columns at most, so with a step of four columns some of the source is
    // never read.
    uint64_t stepX = (uint64_t(sw) << 16) / uint64_t(w);
    uint64_t stepY = (uint64_t(sh) << 16) / uint64_t(h);
    if (dst.format == PIXEL_FORMAT_8888) {
        StretchSmooth8888(dst, src, r, stepX, stepY, int64_t(r.x) - x, int64_t(r.y) - y);
        return 0;
    }
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        ZoomLoop<F>(dst, src, r, stepX, stepY, int64_t(r.x) - x, int64_t(r.y) - y,
                    [&](uint8_t* d, int32_t, int32_t, uint64_t u, uint64_t v) {
                        Tap t = TapAt<F>(src, u, v);
                        if constexpr (kIs16<F>) {
                            int32_t c[3];
                            SampleFields16<F>(t, c);
                            Store16(d,
                                    Rgb16<F>::Join(uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2])));
                        } else {
                            for (int k = 0; k < kBpp<F>; ++k) d[k] = SampleByte(t, k);
                        }
                    });
    });
    return 0;
}

// Walks the destination square around the pivot and looks up the source pixel for each position,
// so no holes appear. The plane has two roles: for ROTATE_ALPHA it is the source's alpha, indexed
// by source position; for ROTATE_MASKED it is a mask over the destination. Gives 1 for a scale
// below 4, 2 when nothing can be drawn and 0 otherwise.
int RotatePixels(const PixelView& dst, const PixelView& src, const PlaneView& plane, int32_t x,
                 int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int angle, float scale,
                 int32_t pivotX, int32_t pivotY, int kind) {
    // Written as a negated test so that a NaN scale is refused too.
    if (!(scale >= 4.0f)) return 1;
    if (kind == ROTATE_ALPHA && dst.format == PIXEL_FORMAT_GDI) return 2;
    if (sw <= 0 || sh <= 0 || src.width <= 0 || src.height <= 0) return 2;
    const double f = scale;
    int32_t px = sw / 2, py = sh / 2;
    int64_t m;
    if (kind == ROTATE_ALPHA) {
        // Only the alpha kind takes a pivot, counted from the region's corner; -1024 keeps the
        // middle on that axis.
        if (pivotX != -1024) px = pivotX;
        if (pivotY != -1024) py = pivotY;
        int64_t far = std::max({std::llabs(px), std::llabs(int64_t(sw) - px), std::llabs(py),
                                std::llabs(int64_t(sh) - py)});
        m = int64_t(double(2 * far) * f / 1024.0 / 2.0);
    } else {
        m = std::max(int64_t(f * sw / 2.0 / 1024.0), int64_t(f * sh / 2.0 / 1024.0));
    }
    // The half side m is stretched to the half diagonal so that the square covers the region at
    // any angle. A region of 100 x 60 at scale 1024 has m = 50 and e = 70, while its corners lie
    // about 58 from the middle.
    const int64_t e = int64_t(std::sqrt(2.0 * double(m) * double(m)));
    // The offset is not scaled, so the pivot stays at the same destination pixel whatever the
    // scale and angle.
    const int64_t cx = int64_t(x) + px, cy = int64_t(y) + py;
    // A mask limits the square to its own area.
    bool masked = kind == ROTATE_MASKED && !plane.IsEmpty();
    int64_t areaW = masked ? std::min(dst.width, plane.width) : dst.width;
    int64_t areaH = masked ? std::min(dst.height, plane.height) : dst.height;
    int64_t x0 = std::max<int64_t>(cx - e, 0), x1 = std::min<int64_t>(cx + e, areaW - 1);
    int64_t y0 = std::max<int64_t>(cy - e, 0), y1 = std::min<int64_t>(cy + e, areaH - 1);
    if (x0 > x1 || y0 > y1) return 2;
    if (kind == ROTATE_ALPHA &&
        (plane.IsEmpty() || plane.width < src.width || plane.height < src.height))
        return 2;

    // The mask wraps any angle into 0..1023, negative ones included: -1 becomes 1023.
    const int k = angle & 1023;
    const int64_t sn = g_EffectTable.Sine(k), cs = g_EffectTable.Cosine(k);
    // 16.16 start values and increments, each one division by the scale: u steps by
    // J * C / 1024 = C / f per column, and so on. One rounding per value keeps the 32-bit build's
    // extended-precision arithmetic on the same integers as everywhere else.
    auto fixed = [f](int64_t n) { return 65536.0 * double(n) / f; };
    const int64_t ox = x0 - cx, oy = y0 - cy;
    // Source position of the first pixel at (x0, y0), turned back around the pivot. Rounding down
    // rather than toward zero treats offsets on both sides of the pivot alike.
    int64_t uRow = (int64_t(px) << 16) + int64_t(std::floor(fixed(ox * cs + oy * sn)));
    int64_t vRow = (int64_t(py) << 16) + int64_t(std::floor(fixed(oy * cs - ox * sn)));
    // Source movement per destination column, and below it per row. A cosine of 1024 at scale 2048
    // gives 65536 * 1024 / 2048 = 32768, half a source pixel for each column.
    const int64_t duX = int64_t(fixed(cs)), dvX = int64_t(fixed(-sn));
    const int64_t duY = int64_t(fixed(sn)), dvY = int64_t(fixed(cs));
    const int64_t limU = int64_t(sw) << 16, limV = int64_t(sh) << 16;

    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int64_t yy = y0; yy <= y1; ++yy, uRow += duY, vRow += dvY) {
            uint8_t* d = PixelRow(dst, int32_t(yy)) + x0 * bpp;
            const uint8_t* mrow = masked ? plane.Row(int32_t(yy)) : nullptr;
            int64_t u = uRow, v = vRow;
            for (int64_t xx = x0; xx <= x1; ++xx, u += duX, v += dvX, d += bpp) {
                // The row goes on after a miss instead of stopping, because a slanted region can
                // begin anywhere along it. Testing the fixed-point values also keeps out positions
                // just below 0.
                if (u < 0 || v < 0 || u >= limU || v >= limV) continue;
                int64_t spx = sx + (u >> 16), spy = sy + (v >> 16);
                // Parts of the rectangle beyond the source picture are not read.
                if (spx < 0 || spy < 0 || spx >= src.width || spy >= src.height) continue;
                const uint8_t* s = PixelRow(src, int32_t(spy)) + spx * bpp;
                if (kind == ROTATE_ALPHA) {
                    uint32_t a = plane.Row(int32_t(spy))[spx];
                    if (a == 0) continue;
                    if constexpr (kIs16<F>) {
                        // Alpha 0 has been skipped, so the weight runs from 2 to 256 and alpha 255
                        // becomes the full 256.
                        uint32_t wt = a + 1;
                        Store16(d, Rgb16<F>::Zip(Load16(d), Load16(s),
                                                 [wt](uint32_t dv, uint32_t sv, uint32_t, int) {
                                                     return Lerp256(dv, sv, wt);
                                                 }));
                    } else {
                        for (int n = 0; n < 3; ++n) d[n] = TableBlend(s[n], d[n], a);
                    }
                    continue;
                }
                if (IsColourKey<F>(s)) continue;
                // The mask is read at the destination column, and only 255 blocks a pixel; every
                // lower value lets it through whole.
                if (mrow && mrow[xx] == 255) continue;
                std::memcpy(d, s, bpp);
            }
        }
    });
    return 0;
}

// Shows a plane as a grey picture, replacing the pixels beneath. Gives 1 for an empty plane or
// nothing left after clipping; the GDI format draws nothing and gives 0.
int DrawPlanePixels(const PixelView& dst, const PlaneView& plane, int32_t x, int32_t y, int32_t w,
                    int32_t h, int32_t sx, int32_t sy) {
    if (dst.format == PIXEL_FORMAT_GDI) return 0;
    BlitRect r;
    if (plane.IsEmpty() ||
        !ClipBlt(x, y, w, h, sx, sy, dst.width, dst.height, plane.width, plane.height, &r))
        return 1;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j) {
            uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
            const uint8_t* a = plane.Row(r.sy + j) + r.sx;
            for (int32_t i = 0; i < r.w; ++i, d += bpp) {
                uint32_t v = a[i];
                // The byte is cut to each field's depth: 200 becomes 25, 50, 25 in 565. In the
                // byte formats it fills the three colour bytes, and the top byte of 8888 stays.
                if constexpr (kIs16<F>)
                    Store16(d, Rgb16<F>::Join(v >> 3, v >> (8 - Rgb16<F>::kGreenBits), v >> 3));
                else
                    for (int n = 0; n < 3; ++n) d[n] = static_cast<uint8_t>(v);
            }
        }
    });
    return 0;
}
