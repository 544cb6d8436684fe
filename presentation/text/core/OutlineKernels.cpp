/*
 * Averages a double-size glyph mask into coverage, spreads that into edge strength, and paints
 * both into a surface. BuildOutlinePlanes has to run first, since the two passes only read its
 * planes. OutlineEdgePass then lays down a flat colour and raises the alpha, and OutlineTextPass
 * blends over the result, so swapping them would wipe out the text. Each pass clips its box with
 * Inside and runs a template picked by pixel format, which keeps format tests out of the pixel
 * loops.
 */
#include "presentation/text/core/OutlineKernels.h"

#include <algorithm>
#include <cstring>

#include "engine/pixels/core/PixelMath.h"

namespace {

constexpr int32_t kPitch = kOutlinePlaneWidth;

// A colour in the format's own channels: 5 and 6 bits scaled by c * max / 255, bytes otherwise.
template <int F>
struct Channels {
    uint32_t r, g, b;
    // Input is clamped first and the division truncates: 128 becomes 128 * 31 / 255 = 15 in a
    // 5-bit channel, and 255 becomes exactly 31.
    static Channels Of(OutlineColor c) {
        auto byte = [](int32_t v) { return uint32_t(ClampByte(v)); };
        if constexpr (kIs16<F>)
            return {byte(c.r) * 31 / 255, byte(c.g) * Rgb16<F>::kGreenMax / 255, byte(c.b) * 31 / 255};
        else
            return {byte(c.r), byte(c.g), byte(c.b)};
    }
};

template <int F>
void StorePixel(uint8_t* p, const Channels<F>& c) {
    if constexpr (kIs16<F>) {
        Store16(p, Rgb16<F>::Join(c.r, c.g, c.b));
    } else if constexpr (F == PIXEL_FORMAT_8888) {
        Store32(p, c.r << 16 | c.g << 8 | c.b);  // the top byte is written as 0
    } else {
        p[0] = uint8_t(c.b);
        p[1] = uint8_t(c.g);
        p[2] = uint8_t(c.r);
    }
}

template <int F>
Channels<F> LoadPixel(const uint8_t* p) {
    if constexpr (kIs16<F>) {
        uint32_t v = Load16(p);
        return {Rgb16<F>::R(v), Rgb16<F>::G(v), Rgb16<F>::B(v)};
    } else if constexpr (F == PIXEL_FORMAT_8888) {
        uint32_t v = Load32(p);
        return {v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF};
    } else {
        return {p[2], p[1], p[0]};
    }
}

// The part of the box (x, y, side) inside the target, as box offsets [u0, u1) x [v0, v1).
struct Span {
    int32_t u0, u1, v0, v1;
    bool Empty() const { return u0 >= u1 || v0 >= v1; }
};

// Offsets count from the box corner, so callers add x or y back. With side 10 and width 100, x =
// -3 gives [3, 10), x = 95 gives [0, 5), and x = -20 gives [20, 10), over which a loop runs zero
// times.
Span Inside(int32_t x, int32_t y, int32_t side, int32_t width, int32_t height) {
    auto lo = [](int32_t at) { return at < 0 ? -at : 0; };
    auto hi = [side](int32_t at, int32_t limit) {
        int64_t room = int64_t(limit) - at;
        return int32_t(std::clamp<int64_t>(room, 0, side));
    };
    return {lo(x), hi(x, width), lo(y), hi(y, height)};
}

template <int F>
void EdgePass(const PixelView& t, const PlaneView& alpha, const OutlinePlanes& planes, int32_t s,
              int32_t x, int32_t y, OutlineColor edge) {
    const Channels<F> colour = Channels<F>::Of(edge);
    const Span span = Inside(x, y, s + 4, t.width, t.height);
    for (int32_t v = span.v0; v < span.v1; ++v) {
        uint8_t* row = PixelRow(t, y + v);
        const uint8_t* e = planes.edge + v * kPitch;
        // The alpha plane may be empty or smaller than the target, so rows are checked here and
        // columns at the write; the colour is stored either way.
        const bool alphaRow = !alpha.IsEmpty() && y + v < alpha.height;
        uint8_t* a = alphaRow ? alpha.Row(y + v) : nullptr;
        for (int32_t u = span.u0; u < span.u1; ++u) {
            StorePixel<F>(row + (x + u) * kBpp<F>, colour);
            if (a && x + u < alpha.width) a[x + u] = uint8_t(std::min(255, a[x + u] + e[u]));
        }
    }
}

// Coverage 0 keeps the pixel and 255 replaces it. Black text over a channel of 255 at coverage 128
// gives 255 * 127 / 255 = 127.
template <int F>
void TextPass(const PixelView& t, const OutlinePlanes& planes, int32_t s, int32_t x, int32_t y,
              OutlineColor text) {
    const Channels<F> colour = Channels<F>::Of(text);
    const Span span = Inside(x, y, s, t.width, t.height);
    for (int32_t v = span.v0; v < span.v1; ++v) {
        uint8_t* row = PixelRow(t, y + v);
        const uint8_t* cover = planes.coverage + v * kPitch;
        for (int32_t u = span.u0; u < span.u1; ++u) {
            uint8_t* p = row + (x + u) * kBpp<F>;
            const uint32_t k = cover[u];
            Channels<F> c = LoadPixel<F>(p);
            c.r = (c.r * (255 - k) + colour.r * k) / 255;
            c.g = (c.g * (255 - k) + colour.g * k) / 255;
            c.b = (c.b * (255 - k) + colour.b * k) / 255;
            StorePixel<F>(p, c);
        }
    }
}

}  // namespace

// The mask and edge pointers may name the same plane, because the mask is read for the last time
// before the edge plane is cleared. Merging the loops would destroy mask rows still to be read.
void BuildOutlinePlanes(const OutlinePlanes& planes, int32_t s) {
    if (!IsOutlineSize(s)) return;
    // T over (s + 1) squares, with two zero rows and columns beyond for E's neighbourhood.
    for (int32_t v = 0; v < s + 3; ++v)
        std::memset(planes.coverage + v * kPitch, 0, size_t(s + 3));
    // Coverage is the truncated mean of a 2 x 2 block: two bytes of 255 and two of 0 give 510 / 4
    // = 127.
    for (int32_t v = 0; v <= s; ++v) {
        const uint8_t* m0 = planes.mask + 2 * v * kPitch;
        const uint8_t* m1 = m0 + kPitch;
        uint8_t* t = planes.coverage + v * kPitch;
        for (int32_t u = 0; u <= s; ++u)
            t[u] = uint8_t((m0[2 * u] + m0[2 * u + 1] + m1[2 * u] + m1[2 * u + 1]) / 4);
    }
    // E over (s + 2) squares, zero up to the edge box's s + 4.
    for (int32_t v = 0; v < s + 4; ++v) std::memset(planes.edge + v * kPitch, 0, size_t(s + 4));
    for (int32_t v = 0; v <= s + 1; ++v) {
        uint8_t* e = planes.edge + v * kPitch;
        for (int32_t u = 0; u <= s + 1; ++u) {
            int32_t sum = 0;
            // Neighbours above row 0 or left of column 0 are skipped; on the far sides the zeroed
            // margin is read instead.
            for (int32_t j = std::max(0, v - 1); j <= v + 1; ++j) {
                const uint8_t* t = planes.coverage + j * kPitch;
                for (int32_t i = std::max(0, u - 1); i <= u + 1; ++i) sum += t[i] / 2;
            }
            // One fully covered neighbour gives 127, two give 254, and three reach 381, which is
            // capped at 255.
            e[u] = uint8_t(std::min(255, sum));
        }
    }
}

void OutlineEdgePass(const PixelView& target, const PlaneView& alpha, const OutlinePlanes& planes,
                     int32_t size, int32_t x, int32_t y, OutlineColor edge) {
    if (!IsOutlineSize(size) || !target.bits || target.format == PIXEL_FORMAT_GDI) return;
    // The tag carries the format as a compile-time constant, and the inner test keeps EdgePass
    // from being instantiated for PIXEL_FORMAT_GDI.
    ForFormat(target.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        if constexpr (F != PIXEL_FORMAT_GDI) EdgePass<F>(target, alpha, planes, size, x, y, edge);
    });
}

void OutlineTextPass(const PixelView& target, const OutlinePlanes& planes, int32_t size, int32_t x,
                     int32_t y, OutlineColor text) {
    if (!IsOutlineSize(size) || !target.bits || target.format == PIXEL_FORMAT_GDI) return;
    ForFormat(target.format, [&](auto tag) {
        constexpr int F = decltype(tag)::value;
        if constexpr (F != PIXEL_FORMAT_GDI) TextPass<F>(target, planes, size, x, y, text);
    });
}
