#pragma once
// Motion curves: where an image or zoom slot stands at a given step of a move from a start point
// to an end point (linear, ease-in or ease-out per axis), and the velocity records of the effect
// emitters. Memory-only; the move manager's operations forward here.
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

// (0, 0) once step reaches steps: the callers place the slot at its end point themselves.
void LinearMotionPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1);
void CurvedMotionPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1, int32_t curveX, int32_t curveY);
// The part of delta covered at step; delta itself once step reaches steps.
double EaseInDistance(int32_t step, int32_t steps, double delta);
double EaseOutDistance(int32_t step, int32_t steps, double delta);

void InitMotionRecord(MotionRecord* record, double x, double y, double vx, double vy);
void StepMotionRecord(MotionRecord* record);
double DecayMotionVelocity(double v);
