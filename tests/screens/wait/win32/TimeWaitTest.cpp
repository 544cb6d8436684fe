/*
 * Steps a wait through chosen clock times to check when it leaves the task list, which owner it
 * calls back and how long its click flag lasts.
 */
#include <gtest/gtest.h>

#include "screens/wait/win32/TimeWait.h"
#include "tests/presentation/transition/win32/TransitionTestSupport.h"

namespace {

class TimeWaitTest : public TaskFrameFixture {};

TEST_F(TimeWaitTest, EndsWhenAFadeOfItsLengthWould) {
    CountingOwner owner;
    CTimeWait wait;
    const struct {
        // For the three longer waits a step is duration / 255 rounded down, and 255 steps end it:
        // 2000 / 255 gives 7, and 7 * 255 = 1785.
        uint32_t duration, end, step;
    } cases[] = {{2000, 1785, 7}, {10000, 9945, 39}, {500, 255, 1}, {100, 128, 1}, {0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        TestClock() = 100000;
        owner.done = 0;
        wait.Start(c.duration, &owner, owner.Callback());
        FrameAt(c.end - c.step);
        EXPECT_TRUE(Listed(&wait));
        FrameAt(c.end);
        EXPECT_FALSE(Listed(&wait));
        EXPECT_EQ(owner.done, 1);
        EXPECT_EQ(wait.m_bClicked, 0);
    }
}

TEST_F(TimeWaitTest, AClickEndsItAndStaysRecordedUntilTheNextStart) {
    CountingOwner owner, other;
    CTimeWait wait;
    wait.Start(10000, &owner, owner.Callback());
    FrameAt(100);
    // A second start restarts the wait with its new owner.
    wait.Start(10000, &other, other.Callback());
    wait.WndProc(m_Window, WM_KEYUP, VK_RETURN, 0);
    FrameAt(101);
    // The second start replaced this owner, so only the new one is called.
    EXPECT_EQ(owner.done, 0);
    EXPECT_EQ(other.done, 1);
    EXPECT_EQ(wait.m_bClicked, 1);
    // Later than 9945, when an unclicked wait of this length ends, yet the flag holds.
    FrameAt(20000);
    EXPECT_EQ(wait.m_bClicked, 1);
    wait.Start(10, &owner, owner.Callback());
    EXPECT_EQ(wait.m_bClicked, 0);
}

}  // namespace
