#include "engine/pixels/core/PixelClip.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct BltCase {
    const char* name;
    int32_t x, y, w, h, sx, sy, dstW, dstH, srcW, srcH;
    bool left;
    BlitRect want;
};

const BltCase kBltCases[] = {
    {"Inside", 2, 3, 4, 5, 1, 1, 20, 20, 10, 10, true, {2, 3, 1, 1, 4, 5}},
    // A 10 x 10 picture at (-5, -5): its lower-right quarter at the corner.
    {"AboveLeft", -5, -5, 10, 10, 0, 0, 800, 600, 10, 10, true, {0, 0, 5, 5, 5, 5}},
    {"BelowRight", 795, 595, 10, 10, 0, 0, 800, 600, 10, 10, true, {795, 595, 0, 0, 5, 5}},
    {"SourceCornerNegative", 10, 10, 8, 8, -3, -2, 100, 100, 20, 20, true, {13, 12, 0, 0, 5, 6}},
    {"SourceTooSmall", 0, 0, 10, 10, 6, 7, 100, 100, 10, 10, true, {0, 0, 6, 7, 4, 3}},
    {"BothCut", -2, 0, 10, 10, 5, 0, 6, 100, 10, 10, true, {0, 0, 7, 0, 3, 10}},
    {"ZeroWidth", 0, 0, 0, 5, 0, 0, 10, 10, 10, 10, false, {}},
    {"NegativeHeight", 0, 0, 5, -1, 0, 0, 10, 10, 10, 10, false, {}},
    {"EmptySource", 0, 0, 5, 5, 0, 0, 10, 10, 0, 10, false, {}},
    {"RightOfSurface", 10, 0, 5, 5, 0, 0, 10, 10, 10, 10, false, {}},
    {"FarCornersDoNotWrap", INT32_MAX - 1, 0, INT32_MAX, 5, 0, 0, 10, 10, 10, 10, false, {}},
    {"HugeNegative", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 10, 10, 10, 10, false, {}},
};

class ClipBltTest : public ::testing::TestWithParam<BltCase> {};

TEST_P(ClipBltTest, CoversExactlyTheOffsetsInsideBoth) {
    const BltCase& c = GetParam();
    BlitRect r;
    ASSERT_EQ(ClipBlt(c.x, c.y, c.w, c.h, c.sx, c.sy, c.dstW, c.dstH, c.srcW, c.srcH, &r), c.left);
    if (!c.left) return;
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.sx, c.want.sx);
    EXPECT_EQ(r.sy, c.want.sy);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipBltTest, ::testing::ValuesIn(kBltCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ClipRectTest, CutsToTheSurfaceOnly) {
    BlitRect r;
    ASSERT_TRUE(ClipRect(-3, 4, 10, 100, 5, 20, &r));
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.w, 5);
    EXPECT_EQ(r.h, 16);
    EXPECT_FALSE(ClipRect(0, 0, 0, 5, 10, 10, &r));
    EXPECT_FALSE(ClipRect(0, 20, 5, 5, 10, 10, &r));
}

struct LineCase {
    const char* name;
    int32_t x0, y0, x1, y1, w, h;
    bool left;
    int32_t want[4];
};

const LineCase kLineCases[] = {
    {"Inside", 1, 2, 3, 4, 10, 10, true, {1, 2, 3, 4}},
    // The line from (-10, 5) to (10, 5) on a 5 x 10 window keeps (0, 5) to (4, 5).
    {"AcrossHorizontally", -10, 5, 10, 5, 5, 10, true, {0, 5, 4, 5}},
    {"WhollyAbove", 0, -5, 9, -1, 10, 10, false, {}},
    {"WhollyLeft", -9, 0, -1, 9, 10, 10, false, {}},
    {"OneEndOutsideLeft", -10, 0, 10, 10, 11, 11, true, {0, 5, 10, 10}},
    {"VerticalThroughTopAndBottom", 3, -4, 3, 20, 10, 10, true, {3, 0, 3, 9}},
    // Beyond the left and the top: the left crossing (y = -2) misses, the top one is taken.
    {"CornerOutsideTakesTheSecondEdge", -2, -6, 6, 2, 10, 10, true, {4, 0, 6, 2}},
    // Beyond left and top, both crossings outside: the line passes the corner.
    {"PassesTheCorner", -5, 1, 1, -5, 10, 10, false, {}},
    // An end below (y > h - 1) on a vertical line: only the bottom edge is tried, so the left and
    // right edges never divide by the zero horizontal span.
    {"VerticalBelow", 4, 5, 4, 30, 10, 10, true, {4, 5, 4, 9}},
    {"HorizontalRight", 5, 4, 30, 4, 10, 10, true, {5, 4, 9, 4}},
    {"EmptyWindow", 0, 0, 1, 1, 0, 10, false, {}},
};

class ClipLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClipLineTest, MovesOutsideEndsOntoTheirEdge) {
    const LineCase& c = GetParam();
    int32_t x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    ASSERT_EQ(ClipLine(&x0, &y0, &x1, &y1, c.w, c.h), c.left);
    if (!c.left) return;
    EXPECT_EQ(x0, c.want[0]);
    EXPECT_EQ(y0, c.want[1]);
    EXPECT_EQ(x1, c.want[2]);
    EXPECT_EQ(y1, c.want[3]);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
