#include "presentation/text/core/GlyphFade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GlyphFade, AFadeStartedAtStepOneTakesNineFrames) {
    int32_t step = 1;
    std::vector<int32_t> opacities;
    while (step < kFadeShown) {
        const FadeBlit b = StepCellFade(&step, 255);
        ASSERT_EQ(FADE_WEIGHTED, b.kind);
        opacities.push_back(b.opacity);
    }
    EXPECT_EQ((std::vector<int32_t>{51, 76, 102, 127, 153, 178, 204, 229, 255}), opacities);
    // Once shown, the plain alpha-plane copy.
    const FadeBlit shown = StepCellFade(&step, 255);
    EXPECT_EQ(FADE_PLAIN, shown.kind);
    EXPECT_EQ(kFadeShown, step);
}

TEST(GlyphFade, WindowOpacityWeighsEveryStep) {
    struct Case {
        int32_t step, opacity;
        int32_t kind, drawn, after;
    };
    const Case cases[] = {
        {9, 255, FADE_WEIGHTED, 255, 10},   // the last fading frame, at full opacity
        {10, 128, FADE_WEIGHTED, 127, 10},  // (10 x 128 / 255) x 255 / 10
        {4, 128, FADE_WEIGHTED, 5 * 128 / 255 * 255 / 10, 5},
        {0, 255, FADE_NOTHING, 0, 0},       // not revealed: no blit, no step
        {-4, 255, FADE_NOTHING, 0, -4},
        {1000, 255, FADE_PLAIN, 255, 1000}, // a step from a file counts as shown
        {1000, 128, FADE_WEIGHTED, 127, 1000},
        {10, -20, FADE_WEIGHTED, 0, 10},    // opacities are taken within 0..255
        {10, 999, FADE_PLAIN, 255, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " at " << c.opacity);
        int32_t step = c.step;
        const FadeBlit b = StepCellFade(&step, c.opacity);
        EXPECT_EQ(c.kind, b.kind);
        if (c.kind != FADE_NOTHING) {
            EXPECT_EQ(c.drawn, b.opacity);
        }
        EXPECT_EQ(c.after, step);
    }
}

TEST(GlyphFade, RubyFollowsItsFirstBaseCell) {
    EXPECT_EQ(FADE_PLAIN, RubyFade(10, 255).kind);
    const FadeBlit fading = RubyFade(4, 255);
    EXPECT_EQ(FADE_WEIGHTED, fading.kind);
    EXPECT_EQ(4 * 255 / 10, fading.opacity);
    // Below full window opacity every ruby character of an entry gets the same weight.
    EXPECT_EQ(255 * 128 / 255, RubyFade(10, 128).opacity);
    EXPECT_EQ(0, RubyFade(0, 255).opacity);
    EXPECT_EQ(255, RubyFade(99, 255).opacity);
}

}  // namespace
