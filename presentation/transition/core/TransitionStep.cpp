/*
 * Turns elapsed time into fade levels, thresholds and circle levels. For fixes the step sizes
 * once, and LevelOfSteps and Length then work from them; zero durations and level counts are
 * replaced by 1 before any division.
 */
#include "presentation/transition/core/TransitionStep.h"

TransitionStep TransitionStep::For(uint32_t duration, uint32_t levels) {
    return For(duration, levels, levels ? levels - 1 : 0);
}

TransitionStep TransitionStep::For(uint32_t duration, uint32_t levels, uint32_t lastLevel) {
    TransitionStep s;
    s.duration = duration ? duration : 1;
    s.msPerStep = s.duration / (levels ? levels : 1);
    if (s.msPerStep == 0) s.msPerStep = 1;
    // 256 levels over 1000 ms give steps of 3 ms and 1 level, so level 255 comes after 765 ms;
    // over 100 ms they give 1 ms and 2 levels, reached after 128 ms.
    s.levelsPerStep = levels / s.duration;
    if (s.levelsPerStep == 0) s.levelsPerStep = 1;
    s.lastLevel = lastLevel;
    return s;
}

uint32_t TransitionStep::LevelOfSteps(uint32_t steps) const {
    const uint64_t level = uint64_t(steps) * levelsPerStep;
    return level < lastLevel ? uint32_t(level) : lastLevel;
}

uint32_t TransitionStep::Length() const {
    const uint64_t steps = (uint64_t(lastLevel) + levelsPerStep - 1) / levelsPerStep;
    const uint64_t ms = steps * msPerStep;
    return ms < 0xFFFFFFFFu ? uint32_t(ms) : 0xFFFFFFFFu;
}

int32_t MaskCrossThreshold(uint32_t elapsed, uint32_t duration, int reverse) {
    const int64_t t = int64_t(elapsed) * 255 / (duration ? duration : 1);
    const int64_t theta = reverse ? 255 - t : t;
    // Beyond 7 below 0 or above 255 every mask byte gives the same picture.
    return int32_t(theta < -8 ? -8 : theta > 263 ? 263 : theta);
}

int32_t CircleLevel(uint32_t elapsed, uint32_t duration, int shape) {
    const uint64_t scaled = uint64_t(elapsed) * 1024 / (duration ? duration : 1);
    // The cap keeps a very long elapsed time inside int32_t before 512 is subtracted.
    const int32_t level = int32_t(scaled < 0x3FFFFF ? scaled : 0x3FFFFF);
    if (shape == 1) return level - 512 >= 1024 ? 1023 : level - 512;
    return level < 1023 ? level : 1023;
}
