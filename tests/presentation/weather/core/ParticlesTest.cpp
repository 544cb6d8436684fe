/*
 * Runs the rain, snow and leaf particles against a recording canvas, so that motion and drawing
 * are checked as plain numbers. The tests that run particles hand over the random source and the
 * parameters first, then call Reset, which spawns from both, and then Step, which moves the
 * particles and draws them. Expectations compare the recorded calls with the state read back from
 * the particles, some of it copied before the step. The seeds are fixed, so results repeat, but
 * one more or one fewer random draw shifts all the values after it; the checks on shares and
 * spread therefore leave wide margins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "presentation/weather/core/LeafParticles.h"
#include "presentation/weather/core/RainParticles.h"
#include "presentation/weather/core/SnowParticles.h"

namespace {

// A fixed sequence: the same particles every run.
class FixedRandom : public IParticleRandom {
public:
    explicit FixedRandom(uint32_t seed) : m_State(seed) {}
    int Next() override {
        // The state wraps at 32 bits, which unsigned arithmetic defines. The result is taken from
        // bits 16 to 30, as the low bits of such a generator repeat after short periods; it lies
        // in 0 .. 32767.
        m_State = m_State * 1103515245u + 12345u;
        return int((m_State >> 16) & 0x7FFF);
    }

private:
    uint32_t m_State;
};

// Records what the particles draw.
class Recorder : public CWeatherCanvas {
public:
    // Shared by flakes and leaves: a flake leaves the strip, angle and zoom fields at 0, a leaf
    // leaves the size at 0.
    struct Call {
        int slot, x, y, size, sx, sw, sh, angle;
        float zoom;
    };
    void Line(int x0, int y0, int x1, int y1, int level) override {
        lines.push_back({x0, y0, x1, y1, level});
    }
    void Flake(int slot, int x, int y, int size) override {
        flakes.push_back({slot, x, y, size, 0, 0, 0, 0, 0});
    }
    void Leaf(int slot, int x, int y, int sx, int sw, int sh, int angle, float zoom) override {
        leaves.push_back({slot, x, y, 0, sx, sw, sh, angle, zoom});
    }
    struct LineCall {
        int x0, y0, x1, y1, level;
    };
    // Calls are kept in the order they were drawn, which the checks of the first call and of the
    // leaf order rely on.
    std::vector<LineCall> lines;
    std::vector<Call> flakes, leaves;
};

TEST(Particles, ParametersAreClampedAndAnglesWrap) {
    CRainParticles rain;
    rain.SetCount(2000);
    EXPECT_EQ(rain.GetCount(), 1999);
    rain.SetCount(-5);
    EXPECT_EQ(rain.GetCount(), 0);
    rain.SetSpread(0);
    EXPECT_EQ(rain.GetSpread(), 1);
    rain.SetSpread(400);
    EXPECT_EQ(rain.GetSpread(), 360);
    CSnowParticles snow;
    // One call goes past several limits at once: count 5000 becomes 1999, spread -3 and size 0
    // become 1, depth scale 500 and drift 250 become 100.
    snow.SetParams(5000, 0, 1.0, -3, 0, 500, 250.0);
    EXPECT_EQ(snow.GetCount(), 1999);
    EXPECT_EQ(snow.GetSpread(), 1);
    EXPECT_EQ(snow.GetSize(), 1);
    EXPECT_EQ(snow.GetDepthScale(), 100);
    EXPECT_EQ(snow.GetDrift(), 100.0);
    EXPECT_EQ(snow.GetFadeLine(), 300);

    // -30 behaves as 330 and 360 as 0: the same direction and spawn line.
    const CSinTable& sin = rain.GetSinTable();
    for (auto [a, b] : {std::pair{-30, 330}, std::pair{360, 0}, std::pair{-400, 320}}) {
        double ax, ay, bx, by;
        sin.Polar(a, 1, &ax, &ay);
        sin.Polar(b, 1, &bx, &by);
        EXPECT_DOUBLE_EQ(ax, bx) << a;
        EXPECT_DOUBLE_EQ(ay, by) << a;
    }
    // Angle 0 points down the screen, 90 to the right (with pi taken as 3.14).
    double x, y;
    sin.Polar(0, 10, &x, &y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 10.0);
    // With 3.14 for pi, 90 degrees is 1.57 radians. Its cosine is about 0.0008 instead of 0, so y
    // needs the wider tolerance, while the sine misses 1 by less than a millionth.
    sin.Polar(90, 1, &x, &y);
    EXPECT_NEAR(x, 1.0, 1e-5);
    EXPECT_NEAR(y, 0.0, 2e-3);
    EXPECT_DOUBLE_EQ(sin.Radians(180), 180 * 0.017444444444444446);
}

TEST(Particles, NothingIsSteppedWithACountOfZero) {
    FixedRandom random(1);
    CRainParticles rain;
    rain.SetRandom(&random);
    // The count of -5 is held at 0, so even a prefilling Reset must leave slot 0 dead and the
    // steps must draw nothing.
    rain.SetParams(-5, 0, 10, 5, 30);
    rain.Reset(true);
    Recorder r;
    for (int i = 0; i < 5; ++i) rain.Step(r);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(rain.Drop(0).alive, 0);
}

TEST(Particles, WithoutPrefillTheyEnterOverEightHundredFramesWithItTheScreenIsFull) {
    FixedRandom random(7);
    CRainParticles rain;
    rain.SetRandom(&random);
    rain.SetParams(300, 0, 10, 5, 30);
    rain.Reset(false);
    int maxDelay = 0;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(rain.Drop(i).alive, 0);
        maxDelay = std::max(maxDelay, rain.Drop(i).delay);
    }
    // A delay is a whole number of frames below 800. With 300 drops spread evenly, the chance that
    // none waits longer than 600 is practically nil.
    EXPECT_LT(maxDelay, 800);
    EXPECT_GT(maxDelay, 600);  // the entries spread over the whole time

    rain.Reset(true);
    int onScreen = 0;
    for (int i = 0; i < 300; ++i) {
        const RainDrop& d = rain.Drop(i);
        EXPECT_EQ(d.alive, 1);
        EXPECT_EQ(d.delay, 0);
        // Angle 0: the entry line runs across at y -300, x -200 .. 1199; the prefill moves each
        // drop down by up to 1000 pixels.
        EXPECT_GE(d.x, -200.0001);
        EXPECT_LE(d.x, 1199.0001);
        EXPECT_GE(d.y, -300.0001);
        EXPECT_LT(d.y, 700.0);
        EXPECT_GE(d.length, 10);
        EXPECT_LE(d.length, 99);
        // The halving is in whole numbers: length 11 gives 5 * 3 = 15, the same as length 10.
        // Longer drops thus fall faster, by 15 to 147 pixels a step.
        EXPECT_EQ(d.bonus, (d.length / 2) * 3);
        onScreen += d.x >= 0 && d.x < 800 && d.y >= 0 && d.y < 600;
    }
    // The screen covers 800 of 1400 columns and 600 of 1000 rows of the spawn area, about a third,
    // so some 100 of the 300 drops are to be expected.
    EXPECT_GT(onScreen, 50);
}

TEST(Particles, RainFallsAlongItsAngleAndDrawsItsLength) {
    for (int angle : {0, 90, 45}) {
        SCOPED_TRACE(angle);
        FixedRandom random(3);
        CRainParticles rain;
        rain.SetRandom(&random);
        rain.SetParams(50, angle, 4, 1, 30);  // spread 1: every drop takes the base angle
        rain.Reset(true);
        std::vector<RainDrop> before(50);
        // Copies, because Step changes the drops in place.
        for (int i = 0; i < 50; ++i) before[size_t(i)] = rain.Drop(i);
        Recorder r;
        rain.Step(r);
        double dx, dy;
        rain.GetDirection(&dx, &dy);
        for (int i = 0; i < 50; ++i) {
            const RainDrop& a = before[size_t(i)];
            const RainDrop& b = rain.Drop(i);
            // A drop that ended in this step has no move to compare.
            if (!b.alive) continue;
            const double v = 4 + a.bonus;
            EXPECT_NEAR(b.x - a.x, v * dx, 1e-9);
            EXPECT_NEAR(b.y - a.y, v * dy, 1e-9);
        }
        ASSERT_FALSE(r.lines.empty());
        // The first line belongs to drop 0 only while that drop is drawn and the slots are walked
        // in order. It starts at the position after the move, unlike the flake checked further
        // down, which is compared with its place before the step.
        const Recorder::LineCall& l = r.lines[0];
        const RainDrop& d = rain.Drop(0);
        EXPECT_EQ(l.x0, int(d.x));
        EXPECT_EQ(l.y1, int(d.y + 2 * d.length * dy));
        // Long drops are fainter, down to a floor of 15. At strength 30, length 10 gives 130 * 30
        // / 100 = 39, while length 99 gives 12 and is raised to 15.
        const int level = (140 - d.length) * d.strength / 100;
        EXPECT_EQ(l.level, level > 15 ? level : 15);
    }
}

TEST(Particles, NearFlakesAndLeavesVanishBelowTheFadeLineFirst) {
    const struct {
        double y, depth;
        int bottom;
        bool faded;
    } cases[] = {
        {476.9, 20, CSnowParticles::kFadeBottom, false}, {477.0, 20, CSnowParticles::kFadeBottom, true},
        {1106.9, 95, CSnowParticles::kFadeBottom, false}, {1107.0, 95, CSnowParticles::kFadeBottom, true},
        {496.9, 20, CLeafParticles::kFadeBottom, false}, {497.0, 20, CLeafParticles::kFadeBottom, true},
        {300.0, 0, CSnowParticles::kFadeBottom, false},  {-50.0, 0, CSnowParticles::kFadeBottom, false},
    };
    // The pairs sit on both sides of a limit that moves down the screen as depth grows: 477 at
    // depth 20 and 1107 at depth 95 for snow. The leaves' bottom puts it 20 lower at depth 20. A
    // particle exactly on the limit already counts as faded.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " depth " << c.depth);
        EXPECT_EQ(CParticleField::IsFaded(c.y, c.depth, c.bottom), c.faded);
    }
    EXPECT_TRUE(CParticleField::IsOutside(-800.5, 0));
    EXPECT_TRUE(CParticleField::IsOutside(0, 1400.5));
    // The right and bottom limits themselves still count as inside.
    EXPECT_FALSE(CParticleField::IsOutside(1600, 1400));
}

TEST(Particles, SnowDepthsFollowTheirShareAndSetTheFlakeSize) {
    FixedRandom random(11);
    CSnowParticles snow;
    snow.SetRandom(&random);
    snow.SetParams(1999, 0, 0.0, 5, 50, 20, 0.0);
    snow.Reset(true);
    int far = 0, middle = 0, near = 0;
    for (int i = 0; i < 1999; ++i) {
        const double d = snow.Flake(i).depth;
        ASSERT_GE(d, 0);
        ASSERT_LT(d, 100);
        ASSERT_GE(snow.Flake(i).slot, 0);
        ASSERT_LT(snow.Flake(i).slot, 3);
        far += d >= 90;
        middle += d >= 30 && d < 70;
        near += d < 30;
    }
    // The three expected shares add up to 1 although no band covers depths from 70 up to 90, so
    // hardly any flake should land there.
    EXPECT_NEAR(far / 1999.0, 0.05, 0.02);
    EXPECT_NEAR(middle / 1999.0, 0.35, 0.04);
    EXPECT_NEAR(near / 1999.0, 0.60, 0.04);
    Recorder r;
    // Taken before Step, since the drawn size and x are checked against the flake's earlier state.
    const SnowFlake first = snow.Flake(0);
    std::vector<double> before(1999);
    for (int i = 0; i < 1999; ++i) before[size_t(i)] = snow.Flake(i).y;
    snow.Step(r);
    ASSERT_FALSE(r.flakes.empty());
    // Depth 45 gives 45 * 20 / 100 + 1 = 10, drawn 5 pixels left of the flake's x to centre it.
    // The added 1 keeps a flake of depth 0 visible.
    const int c = int(first.depth) * 20 / 100 + 1;
    EXPECT_EQ(r.flakes[0].size, c);
    EXPECT_EQ(r.flakes[0].x, int(first.x) - c / 2);
    EXPECT_EQ(r.flakes[0].slot, first.slot);
    // Snow at angle 0 falls: every flake that lives moved down by about a pixel at least (spread 5: up to 4 degrees off).
    for (int i = 0; i < 1999; ++i)
        if (snow.Flake(i).alive) ASSERT_GE(snow.Flake(i).y - before[size_t(i)], 0.99) << i;
}

TEST(Particles, LeavesAreDrawnFarBucketsAfterNearOnesAndTheirFramesAlwaysExist) {
    FixedRandom random(5);
    CLeafParticles leaves;
    leaves.SetRandom(&random);
    // A depth scale of 100 makes the drawn zoom show the depth: zoom = (int(depth) + 1) x 1024 / 100.
    leaves.SetParams(300, 10, 5.0, 10, 50, 100, 0.0, 0.2);
    // A strip of no frames counts as one, a slot outside 0 .. 4 is ignored.
    leaves.SetImageFrames(0, 80, 64, 0, 4);
    leaves.SetImageFrames(1, 80, 80, 8, 5);
    leaves.SetImageFrames(2, 112, 48, -3, 6);
    leaves.SetImageFrames(7, 1, 1, 1, 1);
    EXPECT_EQ(leaves.GetImageFrames(0).count, 1);
    EXPECT_EQ(leaves.GetImageFrames(2).count, 1);
    leaves.Reset(true);
    // The prefill took the strips as they were; the start then set them back to 64 x 64, 1 frame.
    bool sawEight = false;
    for (int i = 0; i < 300; ++i) {
        const LeafParticle& l = leaves.Leaf(i);
        ASSERT_EQ(l.frameCount, l.slot == 1 ? 8 : 1);
        ASSERT_LT(l.frame, l.frameCount);
        sawEight |= l.frameCount == 8;
    }
    // Without a leaf from strip 1 the loop above would pass without having tested an animated one.
    EXPECT_TRUE(sawEight);
    EXPECT_EQ(leaves.GetImageFrames(1).count, 1);
    EXPECT_EQ(leaves.GetImageFrames(1).width, 64);

    for (int frame = 0; frame < 40; ++frame) {
        Recorder r;
        leaves.Step(r);
        int bucket = 0;
        for (const Recorder::Call& c : r.leaves) {
            // Undoes the zoom formula: depth 49 is drawn at 50 * 1024 / 100 = 512, and 512 * 100 /
            // 1024 - 1 is 49 again. Rounding is needed because most zooms are not whole: depth 0
            // gives 10.24.
            const int depth = int(std::lround(c.zoom * 100 / 1024)) - 1;
            const int b = CLeafParticles::BucketOf(depth);
            // Buckets may repeat but not go back within a frame, so leaves of greater depth are
            // painted over those of lower buckets. The order inside a bucket is left open.
            ASSERT_GE(b, bucket) << "frame " << frame;
            bucket = b;
            ASSERT_GE(c.angle, 0);
            ASSERT_LT(c.angle, 1024);
        }
    }
    // After 40 steps the animation must still stay within the count each leaf took at its spawn,
    // not the single frame the strips were set back to.
    for (int i = 0; i < 300; ++i) ASSERT_LT(leaves.Leaf(i).frame, leaves.Leaf(i).frameCount);
    // Depths outside the range fall into the end buckets, so an index stays within 0 .. 9.
    EXPECT_EQ(CLeafParticles::BucketOf(95), 9);
    EXPECT_EQ(CLeafParticles::BucketOf(250), 9);
    EXPECT_EQ(CLeafParticles::BucketOf(-1), 0);
}

TEST(Particles, ANewAngleGivesEveryParticleItsSpread) {
    FixedRandom random(9);
    CRainParticles rain;
    rain.SetRandom(&random);
    rain.SetParams(100, 0, 0, 10, 30);
    rain.Reset(true);
    // Takes effect on living drops at once, with neither Reset nor Step: the spread of 10 gives
    // each one 200 to 209.
    rain.SetAngle(200);
    for (int i = 0; i < 100; ++i) {
        ASSERT_GE(rain.Drop(i).angle, 200);
        ASSERT_LT(rain.Drop(i).angle, 210);
    }
    EXPECT_EQ(rain.Drop(150).angle, 0);  // slots above the count keep theirs
}

}  // namespace
