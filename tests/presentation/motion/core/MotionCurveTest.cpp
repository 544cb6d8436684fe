/*
 * Checks the motion arithmetic at two levels. A table of cases drives the functions that turn a
 * step number into an integer point, and plain tests cover the ease distances, the speed decay and
 * the record that combines position, speed and decay flags. Rounding, the end of a move and the
 * threshold of 1 are the points a change would most easily break.
 */
#include "presentation/motion/core/MotionCurve.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct CurveCase {
    const char* name;
    int32_t step, steps, x0, y0, x1, y1, curveX, curveY;
    MotionPoint expected;
};

class CurvePos : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurvePos, GivesThePointOfTheStep) {
    const CurveCase& c = GetParam();
    // Starts off zero, so a call that writes nothing fails the cases expecting {0, 0}.
    MotionPoint out{-1, -1};
    CurvedMotionPos(&out, c.step, c.steps, c.x0, c.y0, c.x1, c.y1, c.curveX, c.curveY);
    EXPECT_EQ(c.expected.x, out.x);
    EXPECT_EQ(c.expected.y, out.y);
    if (c.curveX == MOTION_LINEAR && c.curveY == MOTION_LINEAR) {
        MotionPoint linear{-1, -1};
        LinearMotionPos(&linear, c.step, c.steps, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(c.expected.x, linear.x);
        EXPECT_EQ(c.expected.y, linear.y);
    }
}

// Ease-in covers the squared fraction of the way, ease-out one minus the square of what remains:
// at step 1 of 3, -10/9 truncates to -1 and 10 * 5/9 to 5. In the long move 3000000 * 999 exceeds
// 32 bits.
const CurveCase kCurveCases[] = {
    {"LinearTruncatesTowardZero", 5, 10, 0, 0, 7, -7, 0, 0, {3, -3}},
    {"LinearStartsAtTheStart", 0, 10, 40, 50, 7, -7, 0, 0, {40, 50}},
    {"LastStepIsNearlyTheEnd", 9, 10, 0, 0, 100, -100, 0, 0, {90, -90}},
    {"EndStepGivesZeroNotTheEnd", 10, 10, 5, 5, 7, 7, 0, 0, {0, 0}},
    {"PastTheEndGivesZero", 11, 10, 5, 5, 7, 7, 1, 2, {0, 0}},
    {"NoStepsGiveZero", -1, 0, 5, 5, 7, 7, 0, 0, {0, 0}},
    {"EaseInQuarterEaseOutThreeQuarters", 5, 10, 100, 100, 200, 200, 1, 2, {125, 175}},
    {"EaseOutThenEaseIn", 5, 10, 100, 100, 200, 200, 2, 1, {175, 125}},
    {"EaseTruncatesTowardZero", 1, 3, 0, 0, -10, 10, 1, 2, {-1, 5}},
    {"EaseAtStepZeroIsTheStart", 0, 7, 3, 4, 90, 80, 1, 2, {3, 4}},
    {"UnknownKindIsLinear", 5, 10, 0, 0, 7, -7, 9, -1, {3, -3}},
    {"LongMovesDoNotOverflow", 999, 1000, 0, 0, 3000000, -3000000, 0, 0, {2997000, -2997000}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CurvePos, ::testing::ValuesIn(kCurveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MotionCurve, EaseFunctionsReturnTheDistanceAtTheEnd) {
    EXPECT_DOUBLE_EQ(40.0, EaseInDistance(10, 10, 40.0));
    // Past the last step the full distance is returned, unlike the position functions, which give
    // zero.
    EXPECT_DOUBLE_EQ(40.0, EaseOutDistance(12, 10, 40.0));
    EXPECT_DOUBLE_EQ(10.0, EaseInDistance(5, 10, 40.0));
    EXPECT_DOUBLE_EQ(30.0, EaseOutDistance(5, 10, 40.0));
}

struct DecayCase {
    double v, expected;
};

TEST(MotionCurve, DecayLosesATenthUntilBelowOne) {
    // 1.05 drops to 0.95, below 1, and so becomes 0; 0.5 is already below 1 and stays unchanged.
    const DecayCase cases[] = {{1.05, 0.0}, {3.0, 2.9},  {0.5, 0.5},  {-0.9, -0.9},
                               {-1.0, 0.0}, {-3.0, -2.9}, {0.0, 0.0}, {1.1, 1.0}};
    for (const DecayCase& c : cases) EXPECT_NEAR(c.expected, DecayMotionVelocity(c.v), 1e-12) << c.v;
}

TEST(MotionCurve, StepMotionMovesAndDecaysOnlyFlaggedAxes) {
    MotionRecord r{};
    InitMotionRecord(&r, 10.0, 20.0, 3.0, -2.0);
    EXPECT_EQ(1, r.alive);
    r.decayX = 1;
    StepMotionRecord(&r);
    // The move uses the speed before its decay: 10 + 3, not 10 + 2.9.
    EXPECT_DOUBLE_EQ(13.0, r.x);
    EXPECT_DOUBLE_EQ(18.0, r.y);
    EXPECT_NEAR(2.9, r.vx, 1e-12);
    EXPECT_DOUBLE_EQ(-2.0, r.vy);
    // A decaying speed stops for good once it falls below 1.
    for (int i = 0; i < 30; ++i) StepMotionRecord(&r);
    // From 2.9, about twenty steps reach zero, so thirty suffice.
    EXPECT_DOUBLE_EQ(0.0, r.vx);
}

}  // namespace
