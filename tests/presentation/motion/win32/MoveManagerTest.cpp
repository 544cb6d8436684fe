/*
 * Checks the move manager as a task and as a front for the motion arithmetic. Its update and draw
 * callbacks are the empty one, so movement happens only when a caller invokes an operation. Points
 * and records belong to the caller and are passed in by pointer.
 */
#include "presentation/motion/win32/MoveManager.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveManager, IsAGameTaskWithItsNamesThatDoesNothingPerFrame) {
    CMoveManager move;
    EXPECT_EQ(move.GetName(), "CMoveManager::【移動管理クラス】");
    EXPECT_EQ(move.GetHandlerName(), "CMoveManager");
    for (int phase : {TASK_PHASE_UPDATE, TASK_PHASE_DRAW})
        EXPECT_EQ(move.GetCallback(phase), static_cast<TaskCallback>(&CTask::EmptyFunction));
}

// The operations hand the curve arithmetic's results on unchanged (one case of each).
TEST(MoveManager, OperationsGiveTheCurvesResults) {
    CMoveManager move;
    MotionPoint p{-1, -1};
    EXPECT_EQ(move.GetLinearPos(&p, 5, 10, 0, 0, 7, -7), 1);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -3);
    // Halfway, ease-in covers a quarter of the 100 and ease-out three quarters.
    EXPECT_EQ(move.GetCurvePos(&p, 5, 10, 100, 100, 200, 200, MOTION_EASE_IN, MOTION_EASE_OUT), 1);
    EXPECT_EQ(p.x, 125);
    EXPECT_EQ(p.y, 175);
    EXPECT_DOUBLE_EQ(move.EaseIn(5, 10, 40.0), 10.0);
    EXPECT_DOUBLE_EQ(move.EaseOut(5, 10, 40.0), 30.0);
    MotionRecord r{};
    EXPECT_EQ(move.InitMotion(&r, 1.0, 2.0, 3.0, 0.5), 1);
    r.decayX = 1;
    EXPECT_EQ(move.StepMotion(&r), 1);
    // 1 + 3, moved before the speed decays.
    EXPECT_DOUBLE_EQ(r.x, 4.0);
    EXPECT_NEAR(r.vx, 2.9, 1e-12);
    EXPECT_DOUBLE_EQ(move.DecayVelocity(1.05), 0.0);
}

}  // namespace
