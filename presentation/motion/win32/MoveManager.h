#pragma once
// The move manager of the in-game state object: the motion curves of image and zoom slots and
// the velocity records of the effect emitters. A game task by its base that is never started;
// its operations are called directly.
#include "game/app/win32/GameTask.h"
#include "presentation/motion/core/MotionCurve.h"

class CMoveManager : public CGameTask {
public:
    CMoveManager();

    // (0, 0) once step reaches steps: the callers place the slot at its end point themselves.
    int GetLinearPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1) const;
    int GetCurvePos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t curveX, int32_t curveY) const;
    double EaseIn(int32_t step, int32_t steps, double delta) const;
    double EaseOut(int32_t step, int32_t steps, double delta) const;

    int InitMotion(MotionRecord* record, double x, double y, double vx, double vy) const;
    int StepMotion(MotionRecord* record) const;
    double DecayVelocity(double v) const;
};
