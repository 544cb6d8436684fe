#include "engine/pixels/core/BlitKernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/pixels/core/BlendMmx.h"
#include "engine/pixels/core/BlendTables.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/pixels/core/PixelKernels.h"
#include "engine/pixels/core/PixelMath.h"
#include "engine/pixels/core/PixelRows.h"

namespace {

// ---- row forms ----------------------------------------------------------------------------------

// Blends n source pixels over the destination row with one weight per pixel; for the 16-bit
// formats the weights are 0..256, for the byte formats 0..255. Zero weights leave the pixel and
// full weights copy it (both exact in every form).
template <int F>
void WeightedRowPlain(uint8_t* d, const uint8_t* s, const uint16_t* wt, int32_t n) {
    constexpr int bpp = kBpp<F>;
    for (int32_t i = 0; i < n; ++i, d += bpp, s += bpp) {
        uint32_t w = wt[i];
        if (w == 0) continue;
        if constexpr (kIs16<F>) {
            LerpPixel16<F>(d, d, s, w);
        } else {
            if (w == 255) {
                std::memcpy(d, s, bpp);
                continue;
            }
            for (int k = 0; k < bpp; ++k) {
                if constexpr (F == PIXEL_FORMAT_GDI)
                    d[k] = static_cast<uint8_t>((s[k] * w + d[k] * (255 - w) + 255) >> 8);
                else
                    d[k] = TableBlend(s[k], d[k], w);
            }
        }
    }
}

// The 24-bit rows with MMX: the weights spread to one per byte, eight bytes per step with the
// whole-group shortcuts, the rest of the row byte by byte.
template <int F>
void WeightedRow24Mmx(uint8_t* d, const uint8_t* s, const uint16_t* wt, int32_t n,
                      std::vector<uint8_t>* spread) {
    int32_t bytes = n * 3;
    spread->resize(static_cast<size_t>(bytes));
    uint8_t* wb = spread->data();
    for (int32_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) wb[i * 3 + k] = static_cast<uint8_t>(wt[i]);
    uint32_t round = F == PIXEL_FORMAT_GDI ? 255 : 0;
    int32_t done = MmxBlendBytes(d, d, s, wb, bytes, true, round);
    for (int32_t k = done; k < bytes; ++k) {
        uint32_t w = wb[k];
        if constexpr (F == PIXEL_FORMAT_GDI)
            d[k] = static_cast<uint8_t>((s[k] * w + d[k] * (255 - w) + 255) >> 8);
        else
            d[k] = TableBlend(s[k], d[k], w);
    }
}

// The alpha blit over the clipped area, each pixel weighed by its alpha byte through o (see
// kAlphaAlone). 8888 and the 16-bit formats take the kernel table's rows with MMX.
template <int F>
void AlphaBlit(const PixelView& dst, const PixelView& src, const PlaneView& alpha,
               const BlitRect& r, bool mmx, uint32_t o) {
    constexpr int bpp = kBpp<F>;
    std::vector<uint16_t> weights(static_cast<size_t>(r.w));
    std::vector<uint8_t> spread;
    for (int32_t j = 0; j < r.h; ++j) {
        uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
        const uint8_t* s = PixelRow(src, r.sy + j) + r.sx * bpp;
        const uint8_t* a = alpha.Row(r.sy + j) + r.sx;
        if (mmx && F == PIXEL_FORMAT_8888) {
            g_PixelKernels.alphaRow32(d, s, a, r.w, o);
            continue;
        }
        if (mmx && kIs16<F>) {
            g_PixelKernels.alphaRow16(F, d, s, a, r.w, o);
            continue;
        }
        for (int32_t i = 0; i < r.w; ++i)
            weights[i] =
                static_cast<uint16_t>(kIs16<F> ? AlphaWeight16(a[i], o) : AlphaWeight8(a[i], o));
        if (mmx)
            WeightedRow24Mmx<F>(d, s, weights.data(), r.w, &spread);
        else
            WeightedRowPlain<F>(d, s, weights.data(), r.w);
    }
}

// Rows in the order that keeps an overlapping copy within one buffer correct.
template <class RowFn>
void ForRowsSafe(const PixelView& dst, const PixelView& src, const BlitRect& r, RowFn fn) {
    bool upward = dst.bits == src.bits && r.y > r.sy;
    for (int32_t k = 0; k < r.h; ++k) fn(upward ? r.h - 1 - k : k);
}

template <int F>
void KeyedRow(uint8_t* d, const uint8_t* s, int32_t n, bool backward) {
    constexpr int bpp = kBpp<F>;
    for (int32_t k = 0; k < n; ++k) {
        int32_t i = backward ? n - 1 - k : k;
        if (!IsColourKey<F>(s + i * bpp)) std::memcpy(d + i * bpp, s + i * bpp, bpp);
    }
}

// The clipped rows are whole rows of the view with no bytes between them.
bool RowsJoin(const PixelView& v, const BlitRect& r, int bpp) {
    return int64_t(r.w) * bpp == v.pitch;
}

// A block in pieces of 64 KiB: far fewer calls than rows, and each piece below the sizes from
// which a C library's copy may bypass the cache (slower where the surfaces fit in it). Pieces run
// from the end when the block moves toward higher addresses, so that an overlap reads each piece
// before it is written over.
void MoveBlock(uint8_t* d, const uint8_t* s, size_t bytes) {
    constexpr size_t kPiece = 64 * 1024;
    if (d <= s) {
        for (size_t o = 0; o < bytes; o += kPiece)
            std::memmove(d + o, s + o, std::min(kPiece, bytes - o));
        return;
    }
    for (size_t o = bytes; o > 0;) {
        size_t n = std::min(kPiece, o);
        o -= n;
        std::memmove(d + o, s + o, n);
    }
}

bool IsKnownFormat(int format) {
    return ForFormat(format, [](auto) {});
}

}  // namespace

int BitBltPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha, int32_t x,
                 int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int mode, int mmx,
                 BlitRect* clipped) {
    if (dst.format == PIXEL_FORMAT_GDI && dst.bits == src.bits) return 0;
    if (!IsKnownFormat(dst.format)) return 1;
    int32_t srcW = src.width, srcH = src.height;
    if (mode == 2) {
        // The weights come from the plane: a plane smaller than its picture limits the blit.
        srcW = std::min(srcW, srcAlpha.IsEmpty() ? 0 : srcAlpha.width);
        srcH = std::min(srcH, srcAlpha.IsEmpty() ? 0 : srcAlpha.height);
    }
    BlitRect r;
    if (!ClipBlt(x, y, w, h, sx, sy, dst.width, dst.height, srcW, srcH, &r)) return 1;
    if (clipped) *clipped = r;
    if (mode == 2) {
        if (dst.bits == src.bits) return 4;
        ForFormat(dst.format, [&](auto tag) {
            constexpr int F = decltype(tag)::value;
            AlphaBlit<F>(dst, src, srcAlpha, r, mmx != 0, kAlphaAlone);
        });
        return 0;
    }
    int bpp = BytesPerPixel(dst.format);
    if (mode == 0 && RowsJoin(dst, r, bpp) && src.pitch == dst.pitch) {
        // Whole rows without padding in both: one block, moved as the rows would be.
        MoveBlock(PixelRow(dst, r.y), PixelRow(src, r.sy), size_t(r.h) * size_t(dst.pitch));
        return 0;
    }
    bool backward = dst.bits == src.bits && r.y == r.sy && r.x > r.sx;
    ForRowsSafe(dst, src, r, [&](int32_t j) {
        uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
        const uint8_t* s = PixelRow(src, r.sy + j) + r.sx * bpp;
        if (mode == 0) {
            std::memmove(d, s, static_cast<size_t>(r.w) * bpp);
            return;
        }
        ForFormat(dst.format, [&](auto tag) {
            constexpr int F = decltype(tag)::value;
            // Within one row of one surface a copy to the right runs backward, pixel by pixel.
            if (backward || !(kIs16<F> || F == PIXEL_FORMAT_8888))
                KeyedRow<F>(d, s, r.w, backward);
            else if constexpr (kIs16<F>)
                g_PixelKernels.keyedRow16(d, s, r.w, ColourKeyOf(F));
            else
                g_PixelKernels.keyedRow32(d, s, r.w);
        });
    });
    return 0;
}

int BitBltAlphaPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha,
                      int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                      int opacity, int mmx) {
    if (dst.bits == src.bits) return 4;
    int32_t srcW = std::min(src.width, srcAlpha.IsEmpty() ? 0 : srcAlpha.width);
    int32_t srcH = std::min(src.height, srcAlpha.IsEmpty() ? 0 : srcAlpha.height);
    BlitRect r;
    if (!ClipBlt(x, y, w, h, sx, sy, dst.width, dst.height, srcW, srcH, &r)) return 1;
    uint32_t o = static_cast<uint32_t>(ClampByte(opacity));
    o += (o != 0);
    auto blend = [&](auto tag) {
        // Opacity 0 weighs every pixel 0, which leaves every pixel on every path.
        if (o != 0) AlphaBlit<decltype(tag)::value>(dst, src, srcAlpha, r, mmx != 0, o);
    };
    switch (dst.format) {
    case PIXEL_FORMAT_555: blend(FormatTag<PIXEL_FORMAT_555>{}); break;
    case PIXEL_FORMAT_565: blend(FormatTag<PIXEL_FORMAT_565>{}); break;
    case PIXEL_FORMAT_888: blend(FormatTag<PIXEL_FORMAT_888>{}); break;
    case PIXEL_FORMAT_8888: blend(FormatTag<PIXEL_FORMAT_8888>{}); break;
    default:
        g_ErrorLog.Write(
            mmx ? "CDirectDrawSurface::InnerAlphaBlt(MMX on)で謎のピクセルフォーマットが…"
                : "CDirectDrawSurface::BitBltAlpha(MMX off)で謎のピクセルフォーマットが…");
        break;
    }
    return 0;
}

namespace {

// One row of the cross blend, out := second over first with the constant weight g (1..254, or
// 0..255 in format 0).
template <int F>
void CrossRow(uint8_t* out, const uint8_t* f, const uint8_t* s, int32_t n, uint32_t g, bool mmx) {
    constexpr int bpp = kBpp<F>;
    if constexpr (kIs16<F>) {
        if (mmx) {
            g_PixelKernels.crossRow16(F, out, f, s, n, g);
            return;
        }
        for (int32_t i = 0; i < n; ++i) CrossPixel16<F>(out + 2 * i, f + 2 * i, s + 2 * i, g);
    } else {
        int32_t bytes = n * bpp;
        if (mmx) {
            g_PixelKernels.crossBytes(out, f, s, bytes, g);
            return;
        }
        for (int32_t k = 0; k < bytes; ++k) out[k] = TableBlend(s[k], f[k], g);
    }
}

}  // namespace

int CrossBlendPixels(const PixelView& dst, const PixelView& first, const PixelView& second,
                     int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int weight,
                     int mmx, BlitRect* drawn) {
    uint32_t g = static_cast<uint32_t>(ClampByte(weight));
    bool gdi = dst.format == PIXEL_FORMAT_GDI;
    if (!IsKnownFormat(dst.format)) return CROSS_NOTHING;
    if (!gdi && g == 0) return CROSS_NOTHING;
    if (!gdi && g == 255) {
        BlitRect r;
        if (BitBltPixels(dst, second, PlaneView(), x, y, w, h, sx, sy, 0, 0, &r) != 0)
            return CROSS_NOTHING;
        if (drawn) *drawn = r;
        return CROSS_COPIED;
    }
    // First is read where this is written: it clips the blit like the destination does.
    BlitRect r;
    if (!ClipBlt(x, y, w, h, sx, sy, std::min(dst.width, first.width),
                 std::min(dst.height, first.height), second.width, second.height, &r))
        return CROSS_NOTHING;
    if (drawn) *drawn = r;
    if (gdi && mmx && g == 0) return CROSS_BLENDED;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j) {
            CrossRow<F>(PixelRow(dst, r.y + j) + r.x * bpp, PixelRow(first, r.y + j) + r.x * bpp,
                        PixelRow(second, r.sy + j) + r.sx * bpp, r.w, g, mmx != 0);
        }
    });
    return CROSS_BLENDED;
}

int MaskBlendPixels(const PixelView& dst, const PixelView& first, const PixelView& second,
                    const PlaneView& mask, int mmx) {
    if (!IsKnownFormat(dst.format)) return 1;
    if (mask.IsEmpty()) return 0;
    int32_t w = std::min({dst.width, first.width, second.width, mask.width});
    int32_t h = std::min({dst.height, first.height, second.height, mask.height});
    std::vector<uint8_t> w8;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < h; ++j) {
            uint8_t* out = PixelRow(dst, j);
            const uint8_t* f = PixelRow(first, j);
            const uint8_t* s = PixelRow(second, j);
            const uint8_t* m = mask.Row(j);
            if constexpr (kIs16<F>) {
                if (mmx) {
                    g_PixelKernels.maskRow16(F, out, f, s, m, w);
                    continue;
                }
                for (int32_t i = 0; i < w; ++i)
                    LerpPixel16<F>(out + 2 * i, f + 2 * i, s + 2 * i, m[i] + (m[i] != 0));
            } else if (mmx && F == PIXEL_FORMAT_8888) {
                g_PixelKernels.maskRow32(out, f, s, m, w);
            } else {
                int32_t bytes = w * bpp;
                int32_t done = 0;
                if (mmx) {
                    w8.resize(static_cast<size_t>(bytes));
                    for (int32_t i = 0; i < w; ++i)
                        for (int k = 0; k < bpp; ++k) w8[i * bpp + k] = m[i];
                    done = MmxBlendBytes(out, f, s, w8.data(), bytes, false, 0);
                }
                for (int32_t k = done; k < bytes; ++k) out[k] = TableBlend(s[k], f[k], m[k / bpp]);
            }
        }
    });
    return 0;
}

int FillRectPixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h, int red,
                   int green, int blue, BlitRect* clipped) {
    BlitRect r;
    if (!ClipRect(x, y, w, h, dst.width, dst.height, &r)) return 2;
    if (clipped) *clipped = r;
    uint32_t v = PackColour(dst.format, ClampByte(red), ClampByte(green), ClampByte(blue));
    int bpp = BytesPerPixel(dst.format);
    if (bpp != 3) {
        // Every row starts the pattern afresh; whole rows without padding are one block (a 16-bit
        // pattern holds the pixel twice, so an odd width's next row meets it at the same phase).
        uint32_t pattern = bpp == 2 ? v | (v << 16) : v;
        if (RowsJoin(dst, r, bpp)) {
            g_PixelKernels.fillBytes(PixelRow(dst, r.y), pattern, r.h * dst.pitch);
            return 0;
        }
        for (int32_t j = 0; j < r.h; ++j)
            g_PixelKernels.fillBytes(PixelRow(dst, r.y + j) + r.x * bpp, pattern, r.w * bpp);
        return 0;
    }
    for (int32_t j = 0; j < r.h; ++j) {
        uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
        for (int32_t i = 0; i < r.w; ++i) {
            d[3 * i] = static_cast<uint8_t>(v);
            d[3 * i + 1] = static_cast<uint8_t>(v >> 8);
            d[3 * i + 2] = static_cast<uint8_t>(v >> 16);
        }
    }
    return 0;
}

namespace {

// Per-field saturating addition of two 16-bit pixels.
template <int F>
inline uint32_t AddSaturate16(uint32_t d, uint32_t s) {
    return Rgb16<F>::Zip(
        d, s, [](uint32_t a, uint32_t b, uint32_t max, int) { return std::min(max, a + b); });
}

// The 16-bit and 24-bit pixels' additions; 8888 rows go through the kernel table.
template <int F>
inline void AddPixel(uint8_t* d, const uint8_t* s) {
    if constexpr (kIs16<F>)
        Store16(d, AddSaturate16<F>(Load16(d), Load16(s)));
    else
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::min(255, d[k] + s[k]));
}

}  // namespace

int StretchAddPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                     int32_t h, const PlaneView* mask) {
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0) return 3;
    bool masked = mask && !mask->IsEmpty() && dst.format != PIXEL_FORMAT_GDI;
    int32_t areaW = masked ? std::min(dst.width, mask->width) : dst.width;
    int32_t areaH = masked ? std::min(dst.height, mask->height) : dst.height;
    BlitRect r;
    if (!ClipRect(x, y, w, h, areaW, areaH, &r)) return 3;
    uint64_t stepX = (uint64_t(src.width) << 16) / uint64_t(w);
    uint64_t stepY = (uint64_t(src.height) << 16) / uint64_t(h);
    uint64_t u0 = stepX * uint64_t(r.x - x), v = stepY * uint64_t(r.y - y);
    bool ok = ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j, v += stepY) {
            uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
            const uint8_t* s = PixelRow(src, static_cast<int32_t>(v >> 16));
            const uint8_t* m = masked ? mask->Row(r.y + j) + r.x : nullptr;
            if constexpr (F == PIXEL_FORMAT_8888) {
                g_PixelKernels.addRow32(d, s, u0, stepX, r.w, m);
            } else {
                uint64_t u = u0;
                for (int32_t i = 0; i < r.w; ++i, u += stepX, d += bpp) {
                    if (m && m[i] == 255) continue;
                    AddPixel<F>(d, s + (u >> 16) * bpp);
                }
            }
        }
    });
    return ok ? 0 : 3;
}

int ScreenBlendPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                      int32_t h, int32_t sx, int32_t sy) {
    BlitRect r;
    if (!ClipBlt(x, y, w, h, sx, sy, dst.width, dst.height, src.width, src.height, &r)) return 3;
    ForFormat(dst.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        constexpr int bpp = kBpp<F>;
        for (int32_t j = 0; j < r.h; ++j) {
            uint8_t* d = PixelRow(dst, r.y + j) + r.x * bpp;
            const uint8_t* s = PixelRow(src, r.sy + j) + r.sx * bpp;
            for (int32_t i = 0; i < r.w; ++i, d += bpp, s += bpp) {
                if (IsColourKey<F>(s)) continue;
                if constexpr (kIs16<F>) {
                    Store16(d, Rgb16<F>::Zip(Load16(d), Load16(s),
                                             [](uint32_t dv, uint32_t sv, uint32_t max, int n) {
                                                 return dv + ((sv * (max - dv)) >> n);
                                             }));
                } else {
                    for (int k = 0; k < bpp; ++k)
                        d[k] = static_cast<uint8_t>(d[k] + ((s[k] * (255u - d[k])) >> 8));
                }
            }
        }
    });
    return 0;
}

int StretchBltRects(int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t dstW, int32_t dstH,
                    int32_t srcW, int32_t srcH, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                    int32_t dstRect[4], int32_t srcRect[4]) {
    // A source size below 1 would divide by zero in the ratios.
    if (dw < 1 || dh < 1 || sw < 1 || sh < 1) return 1;
    // Every product and quotient is rounded to double before it is truncated, so that the 32-bit
    // build's extended precision gives the same rectangles.
    auto trunc = [](double v) {
        volatile double stored = v;
        return int32_t(stored);
    };
    volatile double rxs = double(dw) / sw, rys = double(dh) / sh;
    double rx = rxs, ry = rys;
    BlitRect r;
    if (!ClipBlt(dx, dy, dw, dh, trunc(rx * sx), trunc(ry * sy), dstW, dstH, trunc(rx * srcW),
                 trunc(ry * srcH), &r))
        return 2;
    dstRect[0] = r.x;
    dstRect[1] = r.y;
    dstRect[2] = r.x + r.w;
    dstRect[3] = r.y + r.h;
    srcRect[0] = trunc(r.sx / rx);
    srcRect[1] = trunc(r.sy / ry);
    srcRect[2] = srcRect[0] + trunc((trunc(rx * sw) - (dw - r.w)) / rx);
    srcRect[3] = srcRect[1] + trunc((trunc(ry * sh) - (dh - r.h)) / ry);
    return 0;
}
