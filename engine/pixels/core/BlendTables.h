#pragma once
// The engine-wide blend tables and the MMX flag that every blending loop consults. Built once at
// start-up; read-only afterwards.
#include <cstdint>

// 1 when the blending loops take their MMX paths.
extern int g_bMmx;
// [a * 256 + v] = floor(a * v / 255); the bilinear sampler's products.
extern uint8_t g_ProductTable[65536];
// [v * 256 + a] = floor(a * v / 255).
extern uint8_t g_AlphaMulTable[65536];
// [v * 256 + a] = floor((255 - a) * v / 255), raised by one where the pair would not sum to v.
extern uint8_t g_AlphaInvTable[65536];

void BuildBlendTables();

// Source s over destination d with weight w (0..255): exact, w = 0 gives d, w = 255 gives s.
inline uint8_t TableBlend(uint32_t s, uint32_t d, uint32_t w) {
    return static_cast<uint8_t>(g_AlphaMulTable[s * 256 + w] + g_AlphaInvTable[d * 256 + w]);
}
