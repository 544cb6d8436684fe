/*
 * Checks how a click request ages once it has been used: a press goes on as held, a release is
 * over, and the other two states stay as they are.
 */
#include <gtest/gtest.h>

#include "game/story/core/StoryInput.h"

namespace {

TEST(StoryInputTest, SettlingTurnsAPressIntoHeldAndUsesUpAClick) {
    struct Case {
        int32_t request, settled;
    };
    const Case cases[] = {
        {CLICK_NONE, CLICK_NONE},
        {CLICK_HELD, CLICK_HELD},
        {CLICK_RELEASED, CLICK_NONE},
        {CLICK_PRESSED, CLICK_HELD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettleClick(c.request), c.settled) << c.request;
        // decide and cancel settle alone
        StoryInput in;
        in.decide = c.request;
        // A released cancel would settle to none, so finding it still released proves that
        // SettleDecide left it alone.
        in.cancel = CLICK_RELEASED;
        in.SettleDecide();
        EXPECT_EQ(in.decide, c.settled);
        EXPECT_EQ(in.cancel, CLICK_RELEASED);
        in.SettleCancel();
        EXPECT_EQ(in.cancel, CLICK_NONE);
    }
}

}  // namespace
