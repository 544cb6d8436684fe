/*
 * Checks the integer arithmetic that turns elapsed milliseconds into transition levels, with times
 * passed in as plain numbers so no clock or surface is involved. TransitionStep::For fixes a
 * step's length and its gain in levels, from which the total length and the level at a given
 * moment follow. The mask threshold and the circle level are computed straight from elapsed time
 * and duration, each with its own limits.
 */
#include <gtest/gtest.h>

#include "presentation/transition/core/TransitionStep.h"

namespace {

// How long each fade really lasts: the level advances in whole steps, so the length is a
// quantised time, not the duration asked for.
TEST(TransitionStep, FadesLastTheirQuantisedTime) {
    struct Case {
        const char* what;
        // The level a fade ends on is given apart from the level count: 255 of 256 for a cross,
        // but 66 of 66 for the blind.
        uint32_t duration, levels, last;
        uint32_t msPerStep, levelsPerStep, length;
    };
    // Both step sizes are whole quotients of at least 1, and the length is the steps needed times
    // the ms per step. For 100 ms over 256 levels, 256 / 100 gives 2 levels a step, so 255 takes
    // 128 steps of 1 ms. One millisecond can double a fade: 511 lasts 255 ms, 512 lasts 510.
    const Case cases[] = {
        {"cross 0 counts as 1 ms", 0, 256, 255, 1, 256, 1},
        {"cross 1", 1, 256, 255, 1, 256, 1},
        {"cross 50", 50, 256, 255, 1, 5, 51},
        {"cross 100", 100, 256, 255, 1, 2, 128},
        {"cross 128", 128, 256, 255, 1, 2, 128},
        {"cross 200", 200, 256, 255, 1, 1, 255},
        {"cross 300", 300, 256, 255, 1, 1, 255},
        {"screen fade 500", 500, 256, 255, 1, 1, 255},
        {"cross 511", 511, 256, 255, 1, 1, 255},
        {"cross 512", 512, 256, 255, 2, 1, 510},
        {"cross 700", 700, 256, 255, 2, 1, 510},
        {"story fade 1000", 1000, 256, 255, 3, 1, 765},
        {"cross 1500", 1500, 256, 255, 5, 1, 1275},
        {"wait 2000", 2000, 256, 255, 7, 1, 1785},
        {"water 3000", 3000, 256, 255, 11, 1, 2805},
        {"wait 10000", 10000, 256, 255, 39, 1, 9945},
        {"image cross 1000 over 512 levels", 1000, 512, 511, 1, 1, 511},
        {"image cross 100 over 512 levels", 100, 512, 511, 1, 5, 103},
        {"blind 660 over 66 steps", 660, 66, 66, 10, 1, 660},
        {"blind 30 over 66 steps", 30, 66, 66, 1, 2, 33},
        {"direction 3000 over 300 steps", 3000, 300, 300, 10, 1, 3000},
        {"pattern 1000 over 10 frames", 1000, 10, 9, 100, 1, 900},
        {"pattern 5 over 10 frames", 5, 10, 9, 1, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TransitionStep s = TransitionStep::For(c.duration, c.levels, c.last);
        EXPECT_EQ(s.msPerStep, c.msPerStep);
        EXPECT_EQ(s.levelsPerStep, c.levelsPerStep);
        EXPECT_EQ(s.Length(), c.length);
        // The last level is reached at the length and not a step earlier.
        EXPECT_EQ(s.LevelAt(c.length), c.last);
        // The guard keeps the unsigned subtraction from wrapping below zero.
        if (c.length >= s.msPerStep) EXPECT_LT(s.LevelAt(c.length - s.msPerStep), c.last);
    }
}

TEST(TransitionStep, LevelsAdvanceInWholeSteps) {
    const TransitionStep fade = TransitionStep::For(1000, 256);  // 3 ms a step, 1 level a step
    const struct {
        // Steps is not capped, only the level is: 100000 ms gives 33333 steps but level 255.
        uint32_t elapsed, steps, level;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 1}, {5, 1, 1}, {6, 2, 2}, {762, 254, 254},
                 {765, 255, 255}, {100000, 33333, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(fade.Steps(c.elapsed), c.steps);
        EXPECT_EQ(fade.LevelAt(c.elapsed), c.level);
    }
    // The clock's wrap does not stop a fade.
    EXPECT_EQ(ElapsedMs(0xFFFFFFF0u, 0x10u), 0x20u);
    // A step count whose level would overflow 32 bits stays at the last level.
    EXPECT_EQ(TransitionStep::For(0, 256).LevelOfSteps(0xFFFFFFFFu), 255u);
}

TEST(TransitionStep, TheMaskCrossThresholdRunsThroughTheMask) {
    // Forward the threshold is elapsed * 255 / duration rounded down (500 of 1000 gives 127), and
    // reverse is 255 minus that. Long after the end it rests 8 beyond the mask range, at 263 or
    // -8; at -8 even mask 0 lies the full 8 above the threshold. A zero duration goes straight to
    // that end.
    const struct {
        uint32_t elapsed, duration;
        int reverse;
        int32_t theta;
    } cases[] = {
        {0, 1000, 0, 0},      {500, 1000, 0, 127},  {999, 1000, 0, 254},  {1000, 1000, 0, 255},
        {0, 1000, 1, 255},    {500, 1000, 1, 128},  {1000, 1000, 1, 0},   {5000, 1000, 1, -8},
        {5000, 1000, 0, 263}, {7, 0, 0, 263},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.duration << " r" << c.reverse);
        EXPECT_EQ(MaskCrossThreshold(c.elapsed, c.duration, c.reverse), c.theta);
    }
}

TEST(TransitionStep, TheCircleStartsBelowZeroAndTheWipeAtZero) {
    // The level is elapsed * 1024 / duration, less 512 for shape 1, and held at 1023. So shape 1
    // is only at 512 when the duration is over and needs 1500 ms to reach the top. The largest
    // elapsed value must not overflow on the way.
    const struct {
        uint32_t elapsed;
        int shape;
        int32_t level;
    } cases[] = {
        {0, 1, -512},    {500, 1, 0},      {999, 1, 510},   {1000, 1, 512},  {1499, 1, 1022},
        {1500, 1, 1023}, {9000, 1, 1023},  {0, 0, 0},       {500, 0, 512},   {998, 0, 1021},
        {999, 0, 1022},  {1000, 0, 1023},  {0xFFFFFFFFu, 0, 1023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " shape " << c.shape);
        EXPECT_EQ(CircleLevel(c.elapsed, 1000, c.shape), c.level);
    }
}

}  // namespace
