#include "presentation/transition/core/NoiseFade.h"

void CNoiseFade::Start(uint32_t duration, uint32_t now) {
    if (duration == 0) duration = 1;
    uint32_t half = duration / 2;
    if (half == 0) half = 1;
    m_Step = TransitionStep::For(half, 256);
    m_PhaseStart = now;
    m_Phase = 0;
}

CNoiseFade::Frame CNoiseFade::Next(uint32_t now) {
    const uint32_t steps = m_Step.Steps(ElapsedMs(m_PhaseStart, now));
    if (m_Phase == 0) {
        if (steps == 0) return {DRAW_FROM, 0, false};
        const uint32_t level = m_Step.LevelOfSteps(steps);
        if (level == m_Step.lastLevel) {
            m_Phase = 1;
            m_PhaseStart = now;
        }
        return {DRAW_INTO_NOISE, level, false};
    }
    // The second phase starts from the noise the first one ended on, not from the old picture.
    const uint32_t level = steps == 0 ? 0 : m_Step.LevelOfSteps(steps);
    return {DRAW_OUT_OF_NOISE, level, level == m_Step.lastLevel};
}
