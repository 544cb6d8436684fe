/*
 * Drives the volume ramp with invented clock values, so that levels in the middle of a fade or
 * slide can be checked exactly and without waiting. A Start call takes the time and the current
 * levels; Advance later writes the fade and script levels for a given time and tells whether the
 * sound should stop. A fade and a slide share one ramp but keep their own start, length and end.
 */
#include "game/sound/core/SoundRamp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One step of the ramp at a time after its start, and what the levels and the ramp are then.
struct Expect {
    // Counted from the start of the ramp, not from the previous step; two steps may have the same
    // time.
    uint32_t at;
    int32_t fade, script;
    int running, stop;
};

// The steps share one ramp and one set of levels, so they must be listed in time order.
void Walk(SoundRamp& ramp, ChannelLevels& levels, uint32_t start,
          const std::vector<Expect>& steps) {
    for (const Expect& e : steps) {
        SCOPED_TRACE(e.at);
        // The sum may wrap: 0xFFFFFF00 + 500 is 244, and the ramp must still see 500 ms elapsed.
        const SoundRamp::Step step = ramp.Advance(start + e.at, &levels);
        EXPECT_EQ(levels.fade, e.fade);
        EXPECT_EQ(levels.script, e.script);
        EXPECT_EQ(ramp.IsRunning(), e.running);
        EXPECT_EQ(step.stop, e.stop);
    }
}

// A ramp set up from levels at a start time, and its expected steps.
struct RampCase {
    const char* what;
    int32_t fade, script;
    uint32_t start;
    // Starts one or more ramps, all from the same time and levels.
    std::function<void(SoundRamp&, const ChannelLevels&, uint32_t)> begin;
    std::vector<Expect> steps;
};

// A new ramp and new levels per case keep a ramp left running from reaching the next one.
void RunCases(const std::vector<RampCase>& cases) {
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.what);
        SoundRamp ramp;
        ChannelLevels l;
        l.fade = c.fade;
        l.script = c.script;
        c.begin(ramp, l, c.start);
        Walk(ramp, l, c.start, c.steps);
    }
}

TEST(SoundRampTest, FadesAndSlidesAreStraightLinesOverTheirTime) {
    auto fadeIn = [](uint32_t ms) {
        // ms is captured by value because the outer lambda has returned by the time this one runs.
        return [ms](SoundRamp& r, const ChannelLevels& l, uint32_t t) { r.StartFadeIn(t, ms, l); };
    };
    auto fadeOut = [](uint32_t ms, int stop) {
        return [ms, stop](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
            r.StartFadeOut(t, ms, stop, l);
        };
    };
    auto slide = [](int32_t to, uint32_t ms) {
        return [to, ms](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
            r.StartSlide(t, to, ms, l);
        };
    };
    // Progress counts in whole percents: 999 of 1000 ms is 99, so the fade-in stands at -100 and
    // not at -10. The slide to -30000 is limited after the line is computed: half-way it is at
    // -15000, which gives -10000, where a target limited beforehand would give -5000.
    RunCases({
        {"fade-in from silence over 1 s", -10000, 0, 5000, fadeIn(1000),
         {{0, -10000, 0, 1, 0}, {250, -7500, 0, 1, 0}, {500, -5000, 0, 1, 0},
          {999, -100, 0, 1, 0}, {1000, 0, 0, 0, 0}}},
        {"fade-out that stops, over 2 s", 0, 0, 5000, fadeOut(2000, 1),
         {{1000, -5000, 0, 1, 0}, {1500, -7500, 0, 1, 0}, {2000, -10000, 0, 0, 1}}},
        {"fade-out from half-way, without stopping", -4000, 0, 5000, fadeOut(1000, 0),
         {{500, -7000, 0, 1, 0}, {1000, -10000, 0, 0, 0}}},
        {"slide from -2000 to -5000 over 1 s", 0, -2000, 5000, slide(-5000, 1000),
         {{500, 0, -3500, 1, 0}, {1000, 0, -5000, 0, 0}}},
        {"a slide beyond silence stays at silence", 0, 0, 5000, slide(-30000, 1000),
         {{500, 0, -10000, 1, 0}, {1000, 0, -10000, 0, 0}}},
        {"ramps of no time end at the first step with their end values", -10000, -1000, 5000,
         [](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
             // With no length there is nothing to divide by; a step at the start time itself
             // already gives the end values.
             r.StartFadeIn(t, 0, l);
             r.StartSlide(t, -3000, 0, l);
         },
         {{0, 0, -3000, 0, 0}}},
        {"the clock wrapping during a ramp", -10000, 0, 0xFFFFFF00u, fadeIn(1000),
         {{500, -5000, 0, 1, 0}, {1000, 0, 0, 0, 0}}},
    });
}

// The ramp counts as running until the later of the two has ended, and the one that ended first
// holds its end value.
TEST(SoundRampTest, AFadeAndASlideOfOneChannelEachRunToTheirEnd) {
    RunCases({
        {"the fade ends first", -10000, 0, 100,
         [](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
             r.StartFadeIn(t, 300, l);
             r.StartSlide(t, -2000, 1000, l);
         },
         {{150, -5000, -300, 1, 0}, {300, 0, -600, 1, 0}, {750, 0, -1500, 1, 0},
          {1000, 0, -2000, 0, 0}}},
        {"the slide ends first", 0, 0, 100,
         [](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
             r.StartSlide(t, -2000, 200, l);
             r.StartFadeOut(t, 1000, 1, l);
         },
         {{200, -2000, -2000, 1, 0}, {500, -5000, -2000, 1, 0}, {1000, -10000, -2000, 0, 1}}},
        {"a fade-out that stops leaves the slide for the next step", 0, 0, 100,
         [](SoundRamp& r, const ChannelLevels& l, uint32_t t) {
             // Both are due at 100 ms, but the step that reports the stop leaves the script level
             // at 0 and the ramp running. A second step at the same time brings the slide to
             // -4000.
             r.StartFadeOut(t, 100, 1, l);
             r.StartSlide(t, -4000, 100, l);
         },
         {{100, -10000, 0, 1, 1}, {100, -10000, -4000, 0, 0}}},
    });
}

TEST(SoundRampTest, AFadeInReplacesAFadeOutAndTheOtherWayRound) {
    SoundRamp ramp;
    ChannelLevels l;
    ramp.StartFadeOut(0, 1000, 1, l);
    ramp.Advance(500, &l);
    ASSERT_EQ(l.fade, -5000);
    // Fading in from where the fade-out stands.
    ramp.StartFadeIn(500, 1000, l);
    EXPECT_TRUE(ramp.IsFadingIn());
    EXPECT_FALSE(ramp.IsFadingOut());
    ramp.Advance(1000, &l);
    EXPECT_EQ(l.fade, -2500);
    ramp.StartFadeOut(1000, 1000, 0, l);
    EXPECT_FALSE(ramp.IsFadingIn());
    // The stop asked for by the first fade-out does not carry over to this one.
    EXPECT_FALSE(ramp.StopsAtEnd());
    ramp.StopFades();
    EXPECT_FALSE(ramp.IsRunning());
    // Nothing running: a step changes nothing.
    const SoundRamp::Step step = ramp.Advance(2000, &l);
    // With applyVolume at 0 the caller has no new volume to hand on, and the fade level stays
    // where StopFades left it.
    EXPECT_EQ(step.applyVolume, 0);
    EXPECT_EQ(l.fade, -2500);
}

}  // namespace
