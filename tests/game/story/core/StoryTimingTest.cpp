#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/story/core/StoryTiming.h"

namespace {

TEST(StoryTimingTest, FramesBecomeMillisecondsOfTheThirtyPerSecondClock) {
    struct Case {
        int32_t frames, ms;
    };
    const Case cases[] = {
        {0, 0},
        {1, 33},
        {2, 66},
        {3, 100},
        {29, 966},
        {30, 1000},
        {45, 1500},
        {-1, -33},
        {-30, -1000},
        // beyond 32-bit products: 2147483 frames already give more than 2^31 before dividing
        {3000000, 100000000},
        {64424509, 2147483633},  // the largest count whose length fits
        // longer counts hold at the longest wait instead of wrapping into a negative one
        {64424510, INT32_MAX},
        {INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(FramesToMs(c.frames), c.ms) << c.frames;
}

TEST(StoryTimingTest, InstantModeIsSkipOrImageWaitsOff) {
    struct Case {
        int32_t skip, noImageWaits;
        bool instant;
    };
    const Case cases[] = {
        {0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}, {0, 2, false},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        s.SetDefaults();
        s[SystemSettings::kSkipMode] = c.skip;
        s[SystemSettings::kNoImageWaits] = c.noImageWaits;
        EXPECT_EQ(IsInstantMode(s), c.instant) << c.skip << " " << c.noImageWaits;
    }
    SystemSettings defaults;
    defaults.SetDefaults();
    EXPECT_FALSE(IsInstantMode(defaults));
}

TEST(StoryTimingTest, AWaitStartsOnlyForAPositiveLength) {
    struct Case {
        int32_t ms;
        bool starts;
    };
    const Case cases[] = {{1, true}, {1000, true}, {INT32_MAX, true}, {0, false}, {-1, false},
                          {INT32_MIN, false}};
    for (const Case& c : cases) {
        TimedWait w;
        w.Set(5000, 100);  // a wait already running is replaced or cleared
        w.Set(c.ms, 200);
        EXPECT_EQ(w.active, c.starts ? 1 : 0) << c.ms;
        EXPECT_EQ(w.IsRunning(200), c.starts ? 1 : 0) << c.ms;
        if (c.starts) {
            EXPECT_EQ(w.IsRunning(200 + uint32_t(c.ms) - 1), 1) << c.ms;
        }
    }
}

TEST(StoryTimingTest, AWaitRunsUntilItsTimeIsUpAndThenClearsItself) {
    struct Case {
        uint32_t start;
        int32_t ms;
        uint32_t now;
        int running;
    };
    const Case cases[] = {
        {1000, 500, 1000, 1},
        {1000, 500, 1499, 1},
        {1000, 500, 1500, 0},
        {1000, 500, 9000, 0},
        // the 32-bit millisecond clock wraps during the wait
        {0xFFFFFF00u, 0x200, 0xFFFFFFFFu, 1},
        {0xFFFFFF00u, 0x200, 0x00000000u, 1},
        {0xFFFFFF00u, 0x200, 0x000000FFu, 1},
        {0xFFFFFF00u, 0x200, 0x00000100u, 0},
        {0xFFFFFF00u, 0x200, 0x00001000u, 0},
        // a wait started just after the wrap
        {0x00000010u, 100, 0x00000073u, 1},
        {0x00000010u, 100, 0x00000074u, 0},
    };
    for (const Case& c : cases) {
        TimedWait w;
        w.Set(c.ms, c.start);
        EXPECT_EQ(w.IsRunning(c.now), c.running) << std::hex << c.start << " " << c.now;
        if (!c.running) {
            // cleared: asking again, even at the start time, finds no wait
            EXPECT_EQ(w.active, 0);
            EXPECT_EQ(w.IsRunning(c.start), 0);
        } else {
            EXPECT_EQ(w.active, 1);
        }
    }
    TimedWait none;
    EXPECT_EQ(none.IsRunning(0), 0);
}

}  // namespace
