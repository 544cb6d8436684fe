// Rain, snow and leaves on a black picture frame by frame: particles counted and moving their way,
// drawn only when visible and, for snow and leaves, only with a first picture.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"
#include "tests/presentation/transition/win32/TransitionTestSupport.h"

namespace {

class WeatherTest : public TaskFrameFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TaskFrameFixture::SetUp());
        Make(&m_Back, 1024, 768, {0, 0, 0});
    }
    void TearDown() override {
        m_Back.Release();
        TaskFrameFixture::TearDown();
    }
    int LitPixels() {
        int n = 0;
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 800; x += 3) n += Raw(m_Back, x, y) != 0;
        return n;
    }
    void Clear() { m_Back.Fill(0, 0, 0); }
    // Average position of the live particles among the first n.
    template <class Field, class Get>
    void Centre(Field& f, int n, Get get, double* x, double* y, int* alive) {
        *x = *y = 0;
        *alive = 0;
        for (int i = 0; i < n; ++i) {
            const auto& p = get(f, i);
            if (!p.alive) continue;
            *x += p.x;
            *y += p.y;
            ++*alive;
        }
        if (*alive) *x /= *alive, *y /= *alive;
    }
    // Follows every particle for one frame. Those that fade below the line start again at the
    // top, so only those that live on and moved less than 100 pixels count; each of them must have
    // moved at least (dx, dy). The number followed.
    template <class Field, class Get>
    int FollowOneFrame(Field& f, int n, Get get, double dx, double dy) {
        using P = std::decay_t<decltype(get(f, 0))>;
        std::vector<P> before;
        for (int i = 0; i < n; ++i) before.push_back(get(f, i));
        Frame();
        int followed = 0;
        for (int i = 0; i < n; ++i) {
            const P& a = before[size_t(i)];
            const P& b = get(f, i);
            if (!a.alive || !b.alive || std::abs(b.y - a.y) > 100) continue;
            ++followed;
            EXPECT_GE(b.x - a.x, dx) << i;
            EXPECT_GE(b.y - a.y, dy) << i;
        }
        return followed;
    }
    // Images of the weather: white squares, the leaf strips 80 pixels a frame.
    void GiveImages(CWeatherTask* task, int w, int h) {
        for (int i = 0; i < 3; ++i) Make(task->GetImage(i), w, h, {255, 255, 255});
    }

    CDirectDrawSurface m_Back;
};

TEST_F(WeatherTest, RainFallsAlongItsAngleOverTheFrames) {
    CEasyRain rain;
    for (int angle : {0, 90}) {
        SCOPED_TRACE(angle);
        rain.SetParams(500, angle, 10, 1, 30);
        rain.Start(&m_Back, TASK_PRI_SYSTEM, 1, 1);
        EXPECT_TRUE(rain.IsRunning());
        EXPECT_EQ(rain.m_Priority, TASK_PRI_SYSTEM);
        double x0, y0, x1, y1;
        int alive0, alive1;
        auto drop = [](CRainParticles& r, int i) -> const RainDrop& { return r.Drop(i); };
        Centre(rain.Particles(), 500, drop, &x0, &y0, &alive0);
        EXPECT_EQ(alive0, 500);
        Clear();
        for (int f = 0; f < 5; ++f) Frame();
        Centre(rain.Particles(), 500, drop, &x1, &y1, &alive1);
        EXPECT_GT(alive1, 450);
        if (angle == 0) {
            EXPECT_GT(y1 - y0, 5 * 10);
            EXPECT_NEAR(x1, x0, 20);
        } else {
            EXPECT_GT(x1 - x0, 5 * 10);
            EXPECT_NEAR(y1, y0, 20);
        }
        EXPECT_GT(LitPixels(), 200);
        rain.Stop();
        Frame();
        EXPECT_FALSE(rain.IsRunning());
    }
}

TEST_F(WeatherTest, HiddenParticlesFreezeAndResumeWhereTheyWere) {
    CEasyRain rain;
    rain.SetParams(200, 0, 5, 5, 30);
    rain.Start(&m_Back, TASK_PRI_SYSTEM, 1, 1);
    Frame();
    rain.SetVisible(0);
    const RainDrop before = rain.Particles().Drop(3);
    Clear();
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(rain.Particles().Drop(3).y, before.y);
    rain.SetVisible(1);
    Frame();
    EXPECT_GT(LitPixels(), 0);
    EXPECT_NE(rain.Particles().Drop(3).y, before.y);
    rain.Stop();
}

TEST_F(WeatherTest, SnowAndLeavesNeedTheirFirstPictureAndThenFall) {
    CEasySnow snow;
    CEasyLeaf leaf;
    snow.SetParams(1000, 0, 2.0, 5, 50, 20, 0.0);
    leaf.SetParams(300, 10, 5.0, 10, 50, 80, 0.0, 0.2);
    snow.Start(&m_Back, TASK_PRI_SYSTEM, 1, 1);
    leaf.Start(&m_Back, TASK_PRI_SYSTEM, 1, 1);
    const double snowY = snow.Particles().Flake(0).y, leafY = leaf.Particles().Leaf(0).y;
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(snow.Particles().Flake(0).y, snowY);
    EXPECT_EQ(leaf.Particles().Leaf(0).y, leafY);

    GiveImages(&snow, 8, 8);
    GiveImages(&leaf, 80 * 6, 64);
    for (int i = 0; i < 3; ++i) leaf.SetImageFrames(i, 80, 64, 6, 4);
    Frame();
    EXPECT_GT(LitPixels(), 300);
    auto flake = [](CSnowParticles& p, int i) -> const SnowFlake& { return p.Flake(i); };
    auto leafAt = [](CLeafParticles& p, int i) -> const LeafParticle& { return p.Leaf(i); };
    // Snow falls straight down give or take its spread of 5 degrees; leaves at 10 degrees with a
    // spread of 10 go down and to the right.
    EXPECT_GT(FollowOneFrame(snow.Particles(), 1000, flake, -1.0, 2.9), 500);
    EXPECT_GT(FollowOneFrame(leaf.Particles(), 300, leafAt, 0.0, 5.0), 150);
    snow.Stop();
    leaf.Stop();
}

}  // namespace
