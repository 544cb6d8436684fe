/*
 * Checks at which call AnimationClock::Next switches frames, and what it returns when its index
 * does not fit the list it is given. The clock carries index and tick from call to call while the
 * frame list is passed in each time, so a result depends on the calls before it. The sequence
 * cases build a list with Frames and record a fresh clock's output with Draws.
 */
#include "game/stage/core/AnimationClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<AnimFrame> Frames(std::vector<int32_t> durations, int32_t kind) {
    std::vector<AnimFrame> f(durations.size());
    for (size_t i = 0; i < f.size(); ++i) {
        f[i].duration = durations[i];
        f[i].kind = kind;
    }
    return f;
}

// The frames drawn by n calls from a fresh clock.
std::vector<int32_t> Draws(const std::vector<AnimFrame>& frames, int n) {
    AnimationClock clock;
    std::vector<int32_t> shown;
    for (int i = 0; i < n; ++i) shown.push_back(clock.Next(frames.data(), int32_t(frames.size())).frame);
    return shown;
}

TEST(AnimationClock, OwnFramesChangeInTheCallThatAdvances) {
    // The second call completes frame 0's duration of 2 and already draws frame 1, so frame 0
    // shows once at first and for two calls after the wrap.
    EXPECT_EQ(Draws(Frames({2, 3}, ANIM_FRAME_OWN), 9),
              (std::vector<int32_t>{0, 1, 1, 1, 0, 0, 1, 1, 1}));
}

TEST(AnimationClock, CachedFramesChangeOneCallLater) {
    EXPECT_EQ(Draws(Frames({2, 3}, ANIM_FRAME_CACHED), 7),
              (std::vector<int32_t>{0, 0, 1, 1, 1, 0, 0}));
}

TEST(AnimationClock, DurationsOfOneOrLessAdvanceEveryCall) {
    EXPECT_EQ(Draws(Frames({1, 0, -5}, ANIM_FRAME_CACHED), 4),
              (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST(AnimationClock, AnIndexPastAnObjectsFramesDrawsNothingAndRestarts) {
    // One clock for both: the first object, with three frames, leaves the index at 2.
    const std::vector<AnimFrame> three = Frames({1, 1, 1}, ANIM_FRAME_OWN);
    const std::vector<AnimFrame> one = Frames({5}, ANIM_FRAME_OWN);
    AnimationClock clock;
    clock.Next(three.data(), 3);
    clock.Next(three.data(), 3);
    ASSERT_EQ(clock.index, 2);
    // Index 2 does not exist in a list of one frame, so this call gives -1 and the next starts at
    // frame 0.
    EXPECT_EQ(clock.Next(one.data(), 1).frame, -1);
    EXPECT_EQ(clock.index, 0);
    EXPECT_EQ(clock.tick, 0);
    EXPECT_EQ(clock.Next(one.data(), 1).frame, 0);
    EXPECT_EQ(clock.Next(nullptr, 0).frame, -1);
}

}  // namespace
