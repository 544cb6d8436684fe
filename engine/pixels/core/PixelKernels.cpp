#include "engine/pixels/core/PixelKernels.h"

#include <cpuid.h>

int DetectPixelIsa() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE2)) return PIXEL_ISA_SSE2;
    return PIXEL_ISA_MMX;
}

const PixelKernels& PixelKernelsOf(int isa) {
    return isa == PIXEL_ISA_SSE2 ? kSse2PixelKernels : kMmxPixelKernels;
}

void UsePixelKernels(int isa) { g_PixelKernels = PixelKernelsOf(isa); }

// Chosen once, before main, so that every pixel loop sees the final table. The sets are constants
// of their files, ready before any code runs.
PixelKernels g_PixelKernels = PixelKernelsOf(DetectPixelIsa());
