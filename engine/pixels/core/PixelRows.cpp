/*
 * Portable row loops that work one pixel or byte at a time. The SSE2 rows hand them the pixels
 * left after their last whole step, so both must give identical bytes.
 */
#include "engine/pixels/core/PixelRows.h"

#include <cstring>

#include "engine/picture/core/AlphaMap.h"

void PlainKeyedRow32(uint8_t* d, const uint8_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!IsColourKey<PIXEL_FORMAT_8888>(s + 4 * i)) std::memcpy(d + 4 * i, s + 4 * i, 4);
}

void PlainKeyedRow16(uint8_t* d, const uint8_t* s, int32_t n, uint32_t key) {
    for (int32_t i = 0; i < n; ++i)
        if (Load16(s + 2 * i) != key) std::memcpy(d + 2 * i, s + 2 * i, 2);
}

void StringFill(uint8_t* d, uint32_t pattern, int32_t bytes) {
    size_t words = size_t(bytes) / 4;
    // Taken before the fill, because both variants below advance d.
    uint8_t* tail = d + words * 4;
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("rep stosl" : "+D"(d), "+c"(words) : "a"(pattern) : "memory");
#else
    for (; words > 0; --words, d += 4) Store32(d, pattern);
#endif
    // The tail starts a multiple of four bytes in, so the pattern restarts at its first byte: of
    // 10 bytes, the last two get pattern bytes 0 and 1.
    std::memcpy(tail, &pattern, size_t(bytes) % 4);
}

void PlainFillBytes(uint8_t* d, uint32_t pattern, int32_t bytes) {
    if (bytes >= kStringFillFrom) {
        StringFill(d, pattern, bytes);
        return;
    }
    int32_t i = 0;
    for (; i + 4 <= bytes; i += 4) Store32(d + i, pattern);
    if (i < bytes) std::memcpy(d + i, &pattern, static_cast<size_t>(bytes - i));
}

void PlainAddRow32(uint8_t* d, const uint8_t* srcRow, uint64_t u, uint64_t stepX, int32_t n,
                   const uint8_t* mask) {
    // u is 16.16 fixed point and advances for masked pixels too, keeping source and destination in
    // step.
    for (int32_t i = 0; i < n; ++i, u += stepX, d += 4) {
        if (mask && mask[i] == 255) continue;
        Store32(d, AddSaturateBytes(Load32(d), Load32(srcRow + (u >> 16) * 4)));
    }
}

namespace {

// Each product is floored separately, so the sum never exceeds 255 but can fall one short: a = b =
// 100 with f = 128 gives 49 + 50 = 99.
inline uint32_t Mix255(uint32_t a, uint32_t b, uint32_t f) {
    return g_ProductTable[a * 256 + (255 - f)] + g_ProductTable[b * 256 + f];
}

}  // namespace

void PlainSmoothColumns32(uint8_t* out, const uint8_t* row, const uint32_t* x, const uint16_t* fx,
                          int32_t n) {
    for (int32_t i = 0; i < n; ++i, out += 4) {
        const uint8_t* p = row + x[i];
        // The right neighbour is read even at fraction 0, so the row needs a readable pixel after
        // the last one addressed.
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<uint8_t>(Mix255(p[k], p[4 + k], fx[4 * i]));
    }
}

void PlainSmoothRows(uint8_t* out, const uint8_t* upper, const uint8_t* lower, uint32_t fy,
                     int32_t bytes) {
    for (int32_t k = 0; k < bytes; ++k)
        out[k] = static_cast<uint8_t>(Mix255(upper[k], lower[k], fy));
}
