#pragma once
// The step rule of every fade and transition: elapsed milliseconds become a level that advances in
// whole steps. For a duration d and N levels a step lasts max(1, d / N) ms and adds max(1, N / d)
// levels, capped at the last level; so a fade lasts a quantised time, not d.
#include <cstdint>

struct TransitionStep {
    uint32_t duration = 1;       // at least 1 ms
    uint32_t msPerStep = 1;      // at least 1
    uint32_t levelsPerStep = 1;  // at least 1
    uint32_t lastLevel = 255;    // the level that ends the fade

    // N levels ending at N - 1 (the fades of 256 and 512 levels).
    static TransitionStep For(uint32_t duration, uint32_t levels);
    // N steps ending at the cap (the transitions that count steps up to N itself).
    static TransitionStep For(uint32_t duration, uint32_t levels, uint32_t lastLevel);

    uint32_t Steps(uint32_t elapsed) const { return elapsed / msPerStep; }
    uint32_t LevelOfSteps(uint32_t steps) const;
    uint32_t LevelAt(uint32_t elapsed) const { return LevelOfSteps(Steps(elapsed)); }
    // The first elapsed time at which the last level is reached.
    uint32_t Length() const;
};

// Milliseconds from start to now on a 32-bit clock, right across its wrap.
inline uint32_t ElapsedMs(uint32_t start, uint32_t now) { return now - start; }

// The two transitions that run without level steps. The mask cross's threshold: elapsed x 255 /
// duration, counted down from 255 when reversed (kept within the range where it still matters).
int32_t MaskCrossThreshold(uint32_t elapsed, uint32_t duration, int reverse);
// The circle's level (shape 1) starts 512 below zero; the wipe's (shape 0) at zero; both end at
// 1023, after one and a half durations and one duration.
int32_t CircleLevel(uint32_t elapsed, uint32_t duration, int shape);
