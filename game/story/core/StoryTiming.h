#pragma once
// The waits that hold the script: the click wait, the movie wait and the timed wait, and how
// script durations in frames become milliseconds.
#include <cstdint>

#include "game/story/core/SystemSettings.h"

// Script motions count frames of the 30-per-second clock. A count too long for 32 bits of
// milliseconds holds at the longest wait rather than wrapping into a negative one (which would
// clear the wait).
inline int32_t FramesToMs(int32_t frames) {
    const int64_t ms = int64_t(frames) * 1000 / 30;
    return ms > INT32_MAX ? INT32_MAX : ms < INT32_MIN ? INT32_MIN : int32_t(ms);
}

// Skip mode on, or the player's setting that switches the waits of image commands off: motions
// apply at once, shakes and transitions are left out and nothing waits.
inline bool IsInstantMode(const SystemSettings& settings) {
    return settings[SystemSettings::kSkipMode] != 0 ||
           settings[SystemSettings::kNoImageWaits] == 1;
}

struct TimedWait {
    int32_t active = 0;
    uint32_t start = 0;
    uint32_t duration = 0;

    // A positive duration starts the wait; anything else clears it.
    void Set(int32_t ms, uint32_t now) {
        if (ms > 0) {
            active = 1;
            start = now;
            duration = uint32_t(ms);
        } else {
            Clear();
        }
    }
    void Clear() { active = 0, start = 0, duration = 0; }
    // 1 as long as the time is not up; the wait clears itself when it is. The unsigned difference
    // keeps the answer right across the clock's wrap.
    int IsRunning(uint32_t now) {
        if (!active) return 0;
        if (now - start < duration) return 1;
        Clear();
        return 0;
    }
};
