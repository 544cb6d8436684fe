/*
 * Lists the stripes that one step of the blind has to draw, with the measures for both the hard
 * and the soft edge.
 */
#include "presentation/transition/core/BlindSweep.h"

int CBlindSweep::StripesOfStep(int32_t step, int32_t side, BlindStripe out[kStripe]) {
    int count = 0;
    for (int32_t k = 0; k < kStripe; ++k) {
        // Step 38 on a side of 600: k = 0 would start at 608 and is skipped; k = 1 starts at 592
        // with width 8 and weight 31.
        const int64_t p = int64_t(kStripe) * (int64_t(step) - k);
        if (p < 0 || p >= side) continue;
        const int32_t left = side - int32_t(p);
        BlindStripe& s = out[count++];
        s.start = int32_t(p);
        s.lines = k + 1 < left ? k + 1 : left;
        s.width = kStripe < left ? kStripe : left;
        s.weight = 15 + 16 * k;
    }
    return count;
}
