#pragma once
// The stripes of the blind transition: every step opens a new 16-pixel stripe and widens each open
// stripe by one line, so the opening sweeps across the area as a diagonal front; a stripe is
// complete 15 steps after it began.
#include <cstdint>

struct BlindStripe {
    int32_t start;  // first line of the stripe along the advancing axis
    int32_t lines;  // hard edge: its first lines, cut at the side's end
    int32_t width;  // soft edge: the whole stripe, cut at the side's end
    int32_t weight; // soft edge: 15 + 16 k
};

class CBlindSweep {
public:
    static constexpr int32_t kStripe = 16;

    // (side + 256) / 16 steps: 66 for 800, 53 for 600.
    static int32_t TotalSteps(int32_t side) { return side < 0 ? 16 : (side + 256) / kStripe; }
    // The stripes step s touches (k = 0 .. 15 with a start inside the side), into out[16].
    static int StripesOfStep(int32_t step, int32_t side, BlindStripe out[kStripe]);
    // The steps a frame draws: every step after `done` up to n, or step n again when none passed.
    static int32_t FirstStepToDraw(int32_t done, int32_t n) { return done < n ? done + 1 : n; }
};
