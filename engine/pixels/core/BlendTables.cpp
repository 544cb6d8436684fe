/*
 * Precomputes products over 255 so that TableBlend needs two lookups and one addition.
 */
#include "engine/pixels/core/BlendTables.h"

int g_bMmx = 0;
uint8_t g_ProductTable[65536];
uint8_t g_AlphaMulTable[65536];
uint8_t g_AlphaInvTable[65536];

// For a = 128, v = 200: p = 100, q = 99, raised to 100.
void BuildBlendTables() {
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t p = a * v / 255;
            uint32_t q = (255 - a) * v / 255;
            if (p + q != v) ++q;
            g_ProductTable[a * 256 + v] = static_cast<uint8_t>(p);
            g_AlphaMulTable[v * 256 + a] = static_cast<uint8_t>(p);
            g_AlphaInvTable[v * 256 + a] = static_cast<uint8_t>(q);
        }
    }
}
