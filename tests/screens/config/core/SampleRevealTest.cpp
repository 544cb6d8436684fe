#include "screens/config/core/SampleReveal.h"

#include <gtest/gtest.h>

namespace {

// Frames until the sample is whole, at most limit.
int FramesToComplete(SampleReveal* r, int speed, int autoSpeed, uint32_t now, int limit = 200) {
    for (int n = 1; n <= limit; ++n) {
        r->Step(speed, autoSpeed, now);
        if (r->IsComplete()) return n;
    }
    return -1;
}

TEST(SampleRevealTest, MessageSpeedSetsCharactersPerFrame) {
    struct Case {
        int speed, frames;
    } cases[] = {
        {0, 72},  // one character every 9 frames
        {8, 8},   // one a frame
        {9, 8},
        {10, 1},  // all at once
    };
    for (const Case& c : cases) {
        SampleReveal r;
        EXPECT_EQ(FramesToComplete(&r, c.speed, 0, 1000), c.frames) << c.speed;
        EXPECT_EQ(r.Shown(), SampleReveal::kChars);
    }
    SampleReveal r;
    for (int i = 0; i < 8; ++i) r.Step(0, 0, 0);
    EXPECT_EQ(r.Shown(), 0);
    r.Step(0, 0, 0);
    EXPECT_EQ(r.Shown(), 1);
}

TEST(SampleRevealTest, NeverShowsMoreThanTheSampleHas) {
    // Fast speeds and a long pause: the count would go on growing past the sample's eight cells.
    for (int speed : {9, 12, 40}) {
        SampleReveal r;
        for (int i = 0; i < 300; ++i) {
            r.Step(speed, 0, 1000);
            ASSERT_LE(r.Shown(), SampleReveal::kChars) << speed;
        }
    }
}

TEST(SampleRevealTest, RepeatsAfterThePauseOfTheAutoSpeedButNotAtOnce) {
    struct Case {
        int autoSpeed;
        uint32_t pause;
    } cases[] = {{10, 500}, {0, 5500}, {4, 3500}};
    for (const Case& c : cases) {
        SampleReveal r;
        ASSERT_GT(FramesToComplete(&r, 8, c.autoSpeed, 10000), 0);
        r.Step(8, c.autoSpeed, 10000 + c.pause);
        EXPECT_EQ(r.Shown(), SampleReveal::kChars) << c.autoSpeed;
        r.Step(8, c.autoSpeed, 10000 + c.pause + 1);
        EXPECT_EQ(r.Shown(), 0) << c.autoSpeed;
        EXPECT_FALSE(r.IsComplete());
    }
    // At speed 10 the sample stays whole.
    SampleReveal r;
    r.Step(10, 10, 0);
    r.Step(10, 10, 100000);
    EXPECT_EQ(r.Shown(), SampleReveal::kChars);
    // Drawn again, it starts over; the mark of the last completion stays.
    r.Restart();
    EXPECT_EQ(r.Shown(), 0);
    EXPECT_TRUE(r.IsComplete());
}

}  // namespace
