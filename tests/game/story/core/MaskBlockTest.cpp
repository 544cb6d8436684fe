/*
 * Checks that a colour finds the lowest-numbered region carrying exactly that red, green and blue,
 * or -1 when none does.
 */
#include <gtest/gtest.h>

#include "game/story/core/MaskBlock.h"

namespace {

TEST(MaskBlockTest, TheFirstRegionOfTheColourIsHitAndClearedRegionsMatchBlack) {
    MaskBlock b;
    b.Clear();
    for (int n = 0; n < MaskBlock::kRegions; ++n) {
        b.region[n].red = 10;
        b.region[n].green = uint8_t(n);
        b.region[n].blue = 200;
    }
    b.region[7].green = 3;  // a second region of region 3's colour
    EXPECT_EQ(b.Match(10, 3, 200), 3);
    EXPECT_EQ(b.Match(10, 9, 200), 9);
    EXPECT_EQ(b.Match(10, 9, 201), -1);
    EXPECT_EQ(b.Match(0, 0, 0), -1);
    // An emptied region has colour 0, 0, 0, so black, which matched nothing a moment ago, now
    // finds region 5.
    b.region[5] = MaskRegion{};
    EXPECT_EQ(b.Match(0, 0, 0), 5);
    EXPECT_EQ(b.Region(10), nullptr);
    EXPECT_EQ(b.Region(-1), nullptr);
}

}  // namespace
