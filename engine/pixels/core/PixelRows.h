#pragma once
// The plain C++ rows of the kernel table, and the per-pixel steps that every set of rows shares:
// the weights of the alpha rows and the formulas for the pixels after a row's last whole step.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/PixelKernels.h"
#include "engine/pixels/core/PixelMath.h"

// The alpha rows' weight of alpha byte a (see kAlphaAlone): 0..255 for bytes, 0..256 for fields.
inline uint32_t AlphaWeight8(uint32_t a, uint32_t o) {
    return o == kAlphaAlone ? a : std::min<uint32_t>(255, (o * (a + (a != 0))) >> 8);
}
inline uint32_t AlphaWeight16(uint32_t a, uint32_t o) {
    uint32_t x = a + (a != 0);
    return o == kAlphaAlone ? x : (o * x) >> 8;
}

// out := second over first, every byte of a pixel of `bpp` bytes by the table blend with weight w.
inline void TableBlendPixel(uint8_t* out, const uint8_t* first, const uint8_t* second, uint32_t w,
                            int bpp) {
    for (int k = 0; k < bpp; ++k) out[k] = TableBlend(second[k], first[k], w);
}

// out := the 16-bit lerp of second over first with w in 0..256.
template <int F>
inline void LerpPixel16(uint8_t* out, const uint8_t* first, const uint8_t* second, uint32_t w) {
    Store16(out,
            Rgb16<F>::Zip(Load16(first), Load16(second),
                          [w](uint32_t a, uint32_t b, uint32_t, int) { return Lerp256(a, b, w); }));
}

// The cross blend of one 16-bit pixel without MMX: (first * (255 - g) + second * g) >> 8 per field,
// second weighed g + 1 in 565.
template <int F>
inline void CrossPixel16(uint8_t* out, const uint8_t* first, const uint8_t* second, uint32_t g) {
    uint32_t wb = F == PIXEL_FORMAT_565 ? g + 1 : g;
    Store16(out, Rgb16<F>::Zip(Load16(first), Load16(second),
                               [g, wb](uint32_t a, uint32_t b, uint32_t, int) {
                                   return (a * (255 - g) + b * wb) >> 8;
                               }));
}

// Calls fn(std::false_type) for weights from the alpha alone (kAlphaAlone), fn(std::true_type)
// for weights with an opacity: the two forms of every alpha row.
template <class Fn>
inline void ForAlphaWeights(uint32_t o, Fn&& fn) {
    if (o == kAlphaAlone)
        fn(std::false_type{});
    else
        fn(std::true_type{});
}

// Calls fn(FormatTag<F>) for 555 and 565, the only formats the 16-bit rows see.
template <class Fn>
inline void For16(int format, Fn&& fn) {
    if (format == PIXEL_FORMAT_565)
        fn(FormatTag<PIXEL_FORMAT_565>{});
    else
        fn(FormatTag<PIXEL_FORMAT_555>{});
}

// Fills from this size on take the string store (StringFill), which on current processors writes
// whole cache lines without reading them first; shorter ones are faster with plain stores.
constexpr int32_t kStringFillFrom = 8192;
void StringFill(uint8_t* d, uint32_t pattern, int32_t bytes);

// The rows of the table that have one arithmetic on every path, in plain C++.
void PlainKeyedRow32(uint8_t* d, const uint8_t* s, int32_t n);
void PlainKeyedRow16(uint8_t* d, const uint8_t* s, int32_t n, uint32_t key);
void PlainFillBytes(uint8_t* d, uint32_t pattern, int32_t bytes);
void PlainAddRow32(uint8_t* d, const uint8_t* srcRow, uint64_t u, uint64_t stepX, int32_t n,
                   const uint8_t* mask);
void PlainSmoothColumns32(uint8_t* out, const uint8_t* row, const uint32_t* x, const uint16_t* fx,
                          int32_t n);
void PlainSmoothRows(uint8_t* out, const uint8_t* upper, const uint8_t* lower, uint32_t fy,
                     int32_t bytes);
