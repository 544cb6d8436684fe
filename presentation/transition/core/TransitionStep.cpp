#include "presentation/transition/core/TransitionStep.h"

TransitionStep TransitionStep::For(uint32_t duration, uint32_t levels) {
    return For(duration, levels, levels ? levels - 1 : 0);
}

TransitionStep TransitionStep::For(uint32_t duration, uint32_t levels, uint32_t lastLevel) {
    TransitionStep s;
    s.duration = duration ? duration : 1;
    s.msPerStep = s.duration / (levels ? levels : 1);
    if (s.msPerStep == 0) s.msPerStep = 1;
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
