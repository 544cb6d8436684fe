#pragma once
// Motion curves: where an image or zoom slot stands at a given step of a move from a start point
// to an end point (linear, ease-in or ease-out per axis), and the velocity records of the effect
// emitters. Stateless apart from the callers' records.
#include <cstdint>

// A velocity-driven position.
struct MotionRecord {
    int32_t alive;
    double x;
    double y;
    double vx;      // added per step
    double vy;
    int32_t decayX; // 1: the velocity decays
    int32_t decayY;
};

struct MotionPoint {
    int32_t x;
    int32_t y;
};

enum MotionCurve : int32_t {
    MOTION_LINEAR = 0,
    MOTION_EASE_IN = 1,   // slow start
    MOTION_EASE_OUT = 2,  // slow end
};

class CMoveManager {
public:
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
