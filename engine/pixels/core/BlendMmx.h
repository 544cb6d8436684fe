#pragma once
// The MMX steps of the blend loops: eight bytes or four 16-bit pixels per step. Each handles the
// whole groups of a row and returns how many bytes (or pixels) it did; the caller blends the rest
// with its plain formula. Every function leaves the MMX state empty (EMMS) for floating point.
#include <cstdint>

// out := (a * (255 - w) + b * w + round) >> 8 per byte, w one weight per byte. With `shortcuts`
// (only where out is a) a group whose eight weights are 0 is left alone and one whose weights are
// all 255 takes b. Returns n rounded down to a multiple of 8.
int32_t MmxBlendBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* w, int32_t n,
                      bool shortcuts, uint32_t round);
// out := (a * (256 - w) + b * w) >> 8 per 16-bit field (format 555 or 565), w one weight 0..256
// per pixel. `shortcuts` as above with weights 0 and 256. Returns n rounded down to a multiple
// of 4.
int32_t MmxLerp16(int format, uint8_t* out, const uint8_t* a, const uint8_t* b, const uint16_t* w,
                  int32_t n, bool shortcuts);
