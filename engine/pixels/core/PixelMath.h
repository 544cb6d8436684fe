#pragma once
// Pixel access and per-channel arithmetic shared by the copy, blend and effect loops: the field
// layout of the 16-bit formats, unaligned loads and stores, and the choice of loop by format.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/pixels/core/PixelFormat.h"

template <int F>
using FormatTag = std::integral_constant<int, F>;

// Calls fn(FormatTag<F>) for a known format; false for any other code.
template <class Fn>
bool ForFormat(int format, Fn&& fn) {
    switch (format) {
    case PIXEL_FORMAT_555: fn(FormatTag<PIXEL_FORMAT_555>{}); return true;
    case PIXEL_FORMAT_565: fn(FormatTag<PIXEL_FORMAT_565>{}); return true;
    case PIXEL_FORMAT_888: fn(FormatTag<PIXEL_FORMAT_888>{}); return true;
    case PIXEL_FORMAT_8888: fn(FormatTag<PIXEL_FORMAT_8888>{}); return true;
    case PIXEL_FORMAT_GDI: fn(FormatTag<PIXEL_FORMAT_GDI>{}); return true;
    default: return false;
    }
}

template <int F>
constexpr int kBpp = (F == PIXEL_FORMAT_555 || F == PIXEL_FORMAT_565) ? 2
                     : F == PIXEL_FORMAT_8888                         ? 4
                                                                      : 3;
template <int F>
constexpr bool kIs16 = kBpp<F> == 2;

// Field layout of the 16-bit formats: red and blue 5 bits, green 5 (555) or 6 (565) bits.
template <int F>
struct Rgb16 {
    static constexpr int kRedShift = F == PIXEL_FORMAT_565 ? 11 : 10;
    static constexpr uint32_t kGreenMax = F == PIXEL_FORMAT_565 ? 63 : 31;
    static constexpr int kGreenBits = F == PIXEL_FORMAT_565 ? 6 : 5;
    static uint32_t R(uint32_t p) { return (p >> kRedShift) & 31; }
    static uint32_t G(uint32_t p) { return (p >> 5) & kGreenMax; }
    static uint32_t B(uint32_t p) { return p & 31; }
    static uint16_t Join(uint32_t r, uint32_t g, uint32_t b) {
        return static_cast<uint16_t>((r << kRedShift) | (g << 5) | b);
    }
    // op(destination field, source field, field maximum, field bits) for each of the three.
    template <class Op>
    static uint16_t Zip(uint32_t d, uint32_t s, Op op) {
        return Join(op(R(d), R(s), 31u, 5), op(G(d), G(s), kGreenMax, kGreenBits),
                    op(B(d), B(s), 31u, 5));
    }
};

inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void Store16(uint8_t* p, uint32_t v) {
    uint16_t x = static_cast<uint16_t>(v);
    std::memcpy(p, &x, 2);
}
inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// The colour-key test of each format: the whole 16-bit value, the three bytes 0, 255, 0, or the
// low 24 bits of an 8888 pixel.
template <int F>
inline bool IsColourKey(const uint8_t* p) {
    if constexpr (kIs16<F>)
        return Load16(p) == ColourKeyOf(F);
    else if constexpr (F == PIXEL_FORMAT_8888)
        return (Load32(p) & 0xFFFFFFu) == 0x00FF00u;
    else
        return p[0] == 0 && p[1] == 255 && p[2] == 0;
}

// The 16-bit lerp d + (s - d) * w / 256 on one field, w in 0..256.
inline uint32_t Lerp256(uint32_t d, uint32_t s, uint32_t w) { return (d * (256 - w) + s * w) >> 8; }

inline int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
