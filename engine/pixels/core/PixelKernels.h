#pragma once
// The row loops that the copy, blend and stretch operations run, in one table of function pointers
// chosen once at start-up by a CPU check. Each set gives the same bytes: the rows of the MMX
// arithmetic (taken when `g_bMmx` is 1) run with MMX or with SSE2, the other rows in plain C++ or
// with SSE2. Every row handles its whole length, the pixels after its last whole step included.
#include <cstdint>

enum PixelIsa : int {
    PIXEL_ISA_MMX = 1,   // the MMX rows and plain C++ for the rest
    PIXEL_ISA_SSE2 = 2,  // SSE2 rows throughout
};

// The weight of a pixel in the alpha rows from its alpha byte a: with kAlphaAlone the byte itself
// (16-bit formats a + (a != 0)); with an opacity o' in 1..256, (o' * (a + (a != 0))) >> 8, cut to
// 255 in the byte formats.
constexpr uint32_t kAlphaAlone = 0;

struct PixelKernels {
    // ---- the MMX arithmetic: (d * (255 - w) + s * w) >> 8 on bytes, the 16-bit lerp on fields
    // ---- 8888 alpha rows, dst := src over dst: pairs of pixels (one 8-byte step) whose two
    // weights are 0 stay, both 255 take the source; an odd last pixel takes the table blend.
    void (*alphaRow32)(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n, uint32_t o);
    // 555 and 565 alpha rows: groups of four pixels whose weights are all 0 stay, all 256 take the
    // source; the pixels after the last group take the lerp one by one.
    void (*alphaRow16)(int format, uint8_t* d, const uint8_t* s, const uint8_t* alpha, int32_t n,
                       uint32_t o);
    // Cross blend of `bytes` bytes with one weight g (888 and 8888): out := second over first in
    // whole 8-byte groups, the bytes after them by the table.
    void (*crossBytes)(uint8_t* out, const uint8_t* first, const uint8_t* second, int32_t bytes,
                       uint32_t g);
    // 555 and 565: each field (first * (256 - g) + second * g) >> 8 in groups of four pixels, the
    // pixels after them by the plain cross formula of the format.
    void (*crossRow16)(int format, uint8_t* out, const uint8_t* first, const uint8_t* second,
                       int32_t n, uint32_t g);
    // 8888 mask rows, weight = mask byte: whole pairs by the byte blend, an odd last pixel by the
    // table.
    void (*maskRow32)(uint8_t* out, const uint8_t* first, const uint8_t* second,
                      const uint8_t* mask, int32_t n);
    // 555 and 565 mask rows, w' = m + (m != 0): groups of four, the rest one by one.
    void (*maskRow16)(int format, uint8_t* out, const uint8_t* first, const uint8_t* second,
                      const uint8_t* mask, int32_t n);

    // ---- one arithmetic on every path ----
    // Copies every pixel but the colour key (the low 24 bits 0x00FF00 in 8888, the whole value
    // `key` in 555 and 565), first pixel first.
    void (*keyedRow32)(uint8_t* d, const uint8_t* s, int32_t n);
    void (*keyedRow16)(uint8_t* d, const uint8_t* s, int32_t n, uint32_t key);
    // `bytes` bytes of a pattern that repeats every four bytes from d on.
    void (*fillBytes)(uint8_t* d, uint32_t pattern, int32_t bytes);
    // 8888 additive stretch: pixel i adds the source pixel at ((u + i * stepX) >> 16) of the row
    // with saturation per byte; with a mask row, pixels whose mask byte is 255 stay.
    void (*addRow32)(uint8_t* d, const uint8_t* srcRow, uint64_t u, uint64_t stepX, int32_t n,
                     const uint8_t* mask);
    // The two passes of the 8888 bilinear stretch, with P(v, f) = floor(v * f / 255) as the product
    // table gives it. Columns: out pixel i := each byte of the row's pixel at byte offset x[i] and
    // of its right neighbour, P(left, 255 - f) + P(right, f), f = fx[4 i] (fx holds each column's
    // fraction four times, one per byte). Rows: out byte k := P(upper[k], 255 - fy) +
    // P(lower[k], fy).
    void (*smoothColumns32)(uint8_t* out, const uint8_t* row, const uint32_t* x, const uint16_t* fx,
                            int32_t n);
    void (*smoothRows)(uint8_t* out, const uint8_t* upper, const uint8_t* lower, uint32_t fy,
                       int32_t bytes);
};

// The table that the pixel loops call; filled with the best set the processor has at start-up.
extern PixelKernels g_PixelKernels;

// The sets, each filled in the file of its rows: the MMX rows with plain C++ for the others
// (BlendMmx.cpp) and the SSE2 rows (PixelRowsSse2.cpp).
extern const PixelKernels kMmxPixelKernels;
extern const PixelKernels kSse2PixelKernels;

// The best set this processor runs: SSE2 when CPUID reports it, else MMX.
int DetectPixelIsa();
// The table of one set.
const PixelKernels& PixelKernelsOf(int isa);
// Fills g_PixelKernels with the set (tests and benchmarks compare them); the processor must have
// it.
void UsePixelKernels(int isa);
