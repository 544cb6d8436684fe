#pragma once
// The MMX rows of the blend loops: eight bytes or four 16-bit pixels per step, the pixels after
// the last whole step by the plain formula of the row. This file fills the kernel table's MMX set
// (kMmxPixelKernels); the byte blend below also serves the 24-bit rows. Every function leaves the
// MMX state empty (EMMS) for floating point.
#include <cstdint>

// out := (a * (255 - w) + b * w + round) >> 8 per byte, w one weight per byte. With `shortcuts`
// (only where out is a) a group whose eight weights are 0 is left alone and one whose weights are
// all 255 takes b. Returns n rounded down to a multiple of 8; the caller blends the rest.
int32_t MmxBlendBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* w, int32_t n,
                      bool shortcuts, uint32_t round);
