#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/display/core/FrameRate.h"

namespace {

// A clock that only moves when the limiter sleeps or the test spends frame time.
uint32_t g_Now = 0;
std::vector<uint32_t> g_Sleeps;

uint32_t FakeClock() { return g_Now; }
void FakeSleep(uint32_t ms) {
    g_Sleeps.push_back(ms);
    g_Now += ms;
}

class FrameRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Now = 1000;
        g_Sleeps.clear();
    }
    // One frame that took `busy` ms before the limiter ran; returns the time after the wait.
    uint32_t Frame(uint32_t busy) {
        g_Now += busy;
        m_Rate.Wait();
        return g_Now;
    }
    CFrameRate m_Rate{FakeClock, FakeSleep};
};

TEST_F(FrameRateTest, ThirtyPerSecondFollowsTheFixedPointCarry) {
    m_Rate.SetFrameRate(30);
    EXPECT_EQ(m_Rate.GetPeriod(), 0x215555u);
    for (int i = 0; i < 30; ++i) Frame(0);
    ASSERT_EQ(g_Sleeps.size(), 30u);
    EXPECT_EQ(std::vector<uint32_t>(g_Sleeps.begin(), g_Sleeps.begin() + 4),
              (std::vector<uint32_t>{33, 33, 33, 34}));
    uint32_t total = g_Now - 1000;
    EXPECT_TRUE(total == 999 || total == 1000) << total;
    EXPECT_EQ(m_Rate.IsLate(), 0);
}

TEST_F(FrameRateTest, BusyTimeIsTakenOffTheSleep) {
    m_Rate.SetFrameRate(30);
    Frame(10);
    Frame(33);  // exactly one interval: late by 0, no sleep
    EXPECT_EQ(g_Sleeps, (std::vector<uint32_t>{23}));
}

// The frame ends at `late` ms past its due time, then frames take no time. With catch-up the
// limiter skips sleeping until the original schedule is met; beyond 250 ms it re-anchors at once.
struct LateCase {
    const char* what;
    uint32_t late;
    bool catchesUp;
    int latchedLate;
};

class FrameRateLateTest : public FrameRateTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(FrameRateLateTest, LateFrame) {
    const LateCase& c = GetParam();
    m_Rate.SetFrameRate(30);
    // Reference schedule: the end times of undisturbed frames, anchored to the first due time.
    std::vector<uint32_t> schedule;
    {
        uint32_t saved = g_Now;
        CFrameRate reference{FakeClock, FakeSleep};
        reference.SetFrameRate(30);
        for (int i = 0; i < 20; ++i) {
            reference.Wait();
            schedule.push_back(g_Now);
        }
        g_Now = saved;
        g_Sleeps.clear();
    }
    Frame(0);
    Frame(0);
    // Frame 3 is due at schedule[1] and has 33 ms: it ends `late` ms after that.
    uint32_t interval = schedule[2] - schedule[1];
    Frame(interval + c.late);
    EXPECT_EQ(m_Rate.IsLate(), c.latchedLate);
    g_Sleeps.clear();
    std::vector<uint32_t> ends;
    ends.push_back(Frame(0));
    size_t sleptAfterFirst = g_Sleeps.size();
    for (int i = 1; i < 8; ++i) ends.push_back(Frame(0));
    if (c.catchesUp) {
        // No sleep while behind, then back on the old grid.
        EXPECT_EQ(sleptAfterFirst, 0u);
        EXPECT_LT(g_Sleeps.size(), 8u);
        EXPECT_FALSE(g_Sleeps.empty());
        EXPECT_EQ(ends.back(), schedule[3 + 7]);
    } else {
        // The very next frame sleeps a whole interval from now: the schedule restarted.
        ASSERT_EQ(g_Sleeps.size(), 8u);
        EXPECT_GE(g_Sleeps[0], 33u);
        EXPECT_NE(ends.back(), schedule[3 + 7]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRateLateTest,
    ::testing::Values(LateCase{"100 ms late catches up", 100, true, 1},
                      LateCase{"50 ms late catches up, not flagged", 50, true, 0},
                      LateCase{"300 ms late re-anchors", 300, false, 0}),
    [](const ::testing::TestParamInfo<LateCase>& info) {
        return std::string(info.param.late == 100 ? "Late100"
                           : info.param.late == 50 ? "Late50"
                                                   : "Late300");
    });

TEST_F(FrameRateTest, RateZeroNeverWaitsAndRestartingReanchors) {
    m_Rate.SetFrameRate(0);
    for (int i = 0; i < 5; ++i) Frame(1);
    EXPECT_TRUE(g_Sleeps.empty());
    // Back to 30: the schedule starts at the current time, not at the old due time.
    g_Now += 5000;
    m_Rate.SetFrameRate(30);
    Frame(0);
    EXPECT_EQ(g_Sleeps, (std::vector<uint32_t>{33}));
}

TEST_F(FrameRateTest, ConstructionLimitsToSixty) {
    EXPECT_EQ(m_Rate.GetFrameRate(), 60u);
    EXPECT_EQ(m_Rate.GetPeriod(), 0x10AAAAu);
}

}  // namespace
