#pragma once
// The two phases of the noise transition, 256 levels each over half the duration: the old picture
// fades into live grey noise, then the noise fades into the new picture. Each frame says what to
// draw; the caller fills the noise and blends.
#include <cstdint>

#include "presentation/transition/core/TransitionStep.h"

class CNoiseFade {
public:
    enum Draw : int {
        DRAW_FROM = 0,      // the old picture alone: the fade has not visibly begun
        DRAW_INTO_NOISE,    // old picture -> noise by the level
        DRAW_OUT_OF_NOISE,  // noise -> new picture by the level (level 0: the noise alone)
    };
    struct Frame {
        int draw;
        uint32_t level;
        bool ends;  // the last frame: it shows the new picture whole
    };

    void Start(uint32_t duration, uint32_t now);
    // One frame at now; moves to the second phase after the first one's last level.
    Frame Next(uint32_t now);
    int GetPhase() const { return m_Phase; }
    const TransitionStep& GetStep() const { return m_Step; }

private:
    TransitionStep m_Step;
    uint32_t m_PhaseStart = 0;
    int m_Phase = 0;
};
