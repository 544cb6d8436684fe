/*
 * Offers the motion functions as operations of a game task. Each one passes its arguments straight
 * on and touches no member, so one manager can serve many slots and records at once. The results
 * of the int operations are fixed and carry no status.
 */
#include "presentation/motion/win32/MoveManager.h"

// Both phase callbacks stay the empty function the task base starts with.
CMoveManager::CMoveManager() {
    SetName("CMoveManager::【移動管理クラス】");
    SetHandlerName("CMoveManager");
}

int CMoveManager::GetLinearPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0,
                               int32_t y0, int32_t x1, int32_t y1) const {
    LinearMotionPos(out, step, steps, x0, y0, x1, y1);
    // This is 1 even when the move is over and out holds (0, 0), so the caller must compare step
    // with steps itself.
    return 1;
}

int CMoveManager::GetCurvePos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0,
                              int32_t y0, int32_t x1, int32_t y1, int32_t curveX,
                              int32_t curveY) const {
    CurvedMotionPos(out, step, steps, x0, y0, x1, y1, curveX, curveY);
    return 1;
}

double CMoveManager::EaseIn(int32_t step, int32_t steps, double delta) const {
    return EaseInDistance(step, steps, delta);
}

double CMoveManager::EaseOut(int32_t step, int32_t steps, double delta) const {
    return EaseOutDistance(step, steps, delta);
}

int CMoveManager::InitMotion(MotionRecord* record, double x, double y, double vx,
                             double vy) const {
    InitMotionRecord(record, x, y, vx, vy);
    return 1;
}

int CMoveManager::StepMotion(MotionRecord* record) const {
    // The record advances whatever its alive field holds; skipping dead records is up to the
    // caller.
    StepMotionRecord(record);
    return 1;
}

double CMoveManager::DecayVelocity(double v) const { return DecayMotionVelocity(v); }
