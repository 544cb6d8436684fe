/*
 * Checks the per-slot state records: when an effect block counts as empty, how rotation and
 * scrolling advance by one step and stay in range, and how a shake produces its offsets until it
 * ends. The tests set fields directly, call the step method and compare the fields or outputs. The
 * random shake draws from a scripted generator, whose two globals must be set before a test that
 * relies on its values.
 */
#include "game/stage/core/SlotRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(EffectBlock, EmptyWithoutTintFlagsOrParts) {
    struct Case {
        const char* name;
        void (*set)(EffectBlock&);
        bool empty;
    };
    // Each case changes one field of a fresh block. A parts position means nothing without a parts
    // name, so it leaves the block empty, while flag values other than 1, such as 2 or -1, still
    // count as set.
    const Case cases[] = {
        {"Zero", [](EffectBlock&) {}, true},
        {"PartsPositionAlone", [](EffectBlock& e) { e.partsX = 5; }, true},
        {"TintLevel", [](EffectBlock& e) { e.tintLevel = 1; }, false},
        {"TintColourAlone", [](EffectBlock& e) { e.tintBlue = 1; }, false},
        {"Reverse", [](EffectBlock& e) { e.reverse = 1; }, false},
        {"Mono", [](EffectBlock& e) { e.mono = 2; }, false},
        {"Negative", [](EffectBlock& e) { e.negative = -1; }, false},
        {"Parts", [](EffectBlock& e) { std::strcpy(e.parts, "p.bmp"); }, false},
    };
    for (const Case& c : cases) {
        EffectBlock e;
        c.set(e);
        EXPECT_EQ(e.IsEmpty(), c.empty) << c.name;
    }
}

TEST(RotationState, EachModeTurnsAndTheAngleStaysInOneTurn) {
    struct Case {
        const char* name;
        int32_t mode;
        double speed, phase, angle;
        int32_t amplitude;
        double phaseAfter, angleAfter;
    };
    // Backward from 5 by 10 gives -5, stored as 355. The pendulum first adds the speed to the
    // phase and then takes amplitude times the sine, so phase 3.0 becomes 4.0 and the swing of
    // about -22.7 is stored as about 337.3. The huge speed needs a true remainder: 1e12 + 90
    // leaves 10 degrees.
    const Case cases[] = {
        {"Backward", ROTATION_BACKWARD, 10, 0, 5, 0, 0, 355},
        {"Forward", ROTATION_FORWARD, 10, 0, 355, 0, 0, 5},
        {"ForwardToExactlyAFullTurn", ROTATION_FORWARD, 10, 0, 350, 0, 0, 0},
        {"None", ROTATION_NONE, 10, 0, 20, 0, 0, 20},
        {"Pendulum", ROTATION_PENDULUM, 0.5, 1.0, 0, 30, 1.5, 30 * std::sin(1.5)},
        {"PendulumNegativeSide", ROTATION_PENDULUM, 1.0, 3.0, 0, 30, 4.0, 360 + 30 * std::sin(4.0)},
        // The phase restarts at 6.27, short of 2 pi.
        {"PendulumPhaseWrapsAt627", ROTATION_PENDULUM, 0.01, 6.26, 0, 30, 0, 0},
        // A speed of more than a turn a frame still leaves the angle in one turn.
        {"HugeSpeed", ROTATION_FORWARD, 1e12 + 90, 0, 0, 0, 0, std::fmod(1e12 + 90, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RotationState r;
        r.mode = c.mode;
        r.speed = c.speed;
        r.phase = c.phase;
        r.angle = c.angle;
        r.amplitude = c.amplitude;
        r.Step();
        EXPECT_NEAR(r.phase, c.phaseAfter, 1e-9);
        EXPECT_NEAR(r.angle, c.angleAfter, 1e-6);
        // The steps must stay below 1024 even for an angle just short of a full turn.
        EXPECT_GE(r.AngleSteps(), 0);
        EXPECT_LT(r.AngleSteps(), 1024);
    }
    RotationState r;
    r.angle = 90;
    // A turn has 1024 steps, so 90 degrees is 90 / 360 * 1024 = 256.
    EXPECT_EQ(r.AngleSteps(), 256);
}

TEST(RotationState, RealsThatAreNoNumbersAreRefused) {
    for (double bad : {kNaN, kInf, -kInf}) {
        RotationState r;
        r.mode = ROTATION_FORWARD;
        r.speed = bad;
        r.angle = 10;
        EXPECT_FALSE(r.IsFinite());
        // A step with such a speed must leave the angle alone, because once a NaN got into it,
        // later additions would keep it NaN.
        r.Step();
        EXPECT_EQ(r.angle, 10);
        RotationState a;
        a.angle = bad;
        EXPECT_FALSE(a.IsFinite());
        // Converting a NaN or an infinity to an integer is undefined in C++, so a fixed 0 is
        // expected.
        EXPECT_EQ(a.AngleSteps(), 0);
    }
    EXPECT_TRUE(RotationState().IsFinite());
}

TEST(ScrollState, ThePositionWrapsIntoThePicture) {
    struct Case {
        const char* name;
        double x, y, speedX, speedY;
        double xAfter, yAfter;
    };
    // The picture is 200 by 100. A negative position wraps from the far edge: 0 - 10 becomes 190,
    // and -450 leaves -50, which becomes 50. For 1e9 + 30 the remainder by 200 is 30.
    const Case cases[] = {
        {"Still", 0, 0, 0, 0, 0, 0},
        {"LeftWrapsToTheRightEdge", 0, 0, -10, 0, 190, 0},
        {"RightWrapsToTheStart", 195, 0, 10, 0, 5, 0},
        {"Half", 0, 0, 0.5, -0.5, 0.5, 99.5},
        {"MoreThanAPictureAFrame", 0, 0, 1e9 + 30, -450, 30, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollState s;
        s.on = 1;
        s.x = c.x, s.y = c.y, s.speedX = c.speedX, s.speedY = c.speedY;
        s.Step(200, 100);
        EXPECT_NEAR(s.x, c.xAfter, 1e-6);
        EXPECT_NEAR(s.y, c.yAfter, 1e-6);
    }
    ScrollState s;
    s.speedX = kNaN;
    s.x = 3;
    EXPECT_FALSE(s.IsFinite());
    s.Step(200, 100);
    EXPECT_EQ(s.x, 3);
}

// A generator that hands out the given values in turn.
std::vector<int> g_Values;
// Also serves as a count of the requests made, which is how a test shows that the generator was
// not asked.
size_t g_Next = 0;
// The values repeat after the last one. g_Values must not be empty, since its size is the divisor.
int Scripted() { return g_Values[g_Next++ % g_Values.size()]; }

TEST(SlotMotion, ARandomShakeRestsOnEvenStepsAndEndsAtItsOffsets) {
    // Amplitudes 10 and 4; odd steps: x = 10 - 3 with the sign of 8 (even: +), y = 4 - 5 % 4
    // with the sign of 1 (odd: -).
    g_Values = {3, 8, 5, 1};
    g_Next = 0;
    SlotMotion m;
    m.Start(3);
    m.fromX = 10, m.fromY = 4, m.toX = 0, m.toY = 0;
    struct Step {
        int result, x, y;
    };
    // Three steps were started: calls one to three are steps 0 to 2, the fourth delivers the end
    // offsets and still returns 1, and the fifth returns 0. Step 1 uses all four scripted values.
    const Step steps[] = {{1, 0, 0}, {1, 7, -3}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const Step& s : steps) {
        int32_t x = -99, y = -99;
        const int r = m.StepShake(&Scripted, &x, &y);
        EXPECT_EQ(r, s.result);
        if (r) {
            EXPECT_EQ(x, s.x);
            EXPECT_EQ(y, s.y);
        }
    }
    EXPECT_EQ(m.active, 0);
    // No amplitude: no offset, and the generator is not asked.
    SlotMotion still;
    still.Start(2);
    g_Next = 0;
    int32_t x, y;
    still.StepShake(&Scripted, &x, &y);
    // The second call is the odd step, the one that would use random values.
    still.StepShake(&Scripted, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(g_Next, 0u);
}

TEST(SlotMotion, ASineShakeFollowsItsPhases) {
    SlotMotion m;
    m.Start(10);
    m.shakeMode = SHAKE_SINE;
    m.fromX = 20, m.fromY = 10;
    m.phaseStepX = 0.5, m.phaseStepY = 0.1;
    int32_t x, y;
    m.StepShake(&Scripted, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    m.StepShake(&Scripted, &x, &y);
    // The first call had phase 0. Now sin(0.5) * 20 is about 9.59 and is cut to 9, while sin(0.1)
    // * 10 is just under 1 and is cut to 0.
    EXPECT_EQ(x, int32_t(std::sin(0.5) * 20));
    EXPECT_EQ(y, int32_t(std::sin(0.1) * 10));
}

TEST(SlotMotion, NoStepsEndAtOnce) {
    for (int32_t steps : {0, -4}) {
        SlotMotion m;
        m.Start(steps);
        m.toX = 3, m.toY = 4;
        m.fromX = 50;
        int32_t x, y;
        // The first call already delivers the end offsets 3 and 4, not the starting amplitude of
        // 50, and clears active itself.
        EXPECT_EQ(m.StepShake(&Scripted, &x, &y), 1);
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, 4);
        EXPECT_EQ(m.active, 0);
    }
}

TEST(SlotMotion, CurveKeywords) {
    EXPECT_EQ(SlotCurveOf("+"), SLOT_CURVE_EASE_IN);
    EXPECT_EQ(SlotCurveOf("-"), SLOT_CURVE_EASE_OUT);
    EXPECT_EQ(SlotCurveOf(""), SLOT_CURVE_LINEAR);
    // The whole string must match; a leading plus sign is not enough.
    EXPECT_EQ(SlotCurveOf("++"), SLOT_CURVE_LINEAR);
}

}  // namespace
