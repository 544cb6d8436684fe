/*
 * Computes positions along timed moves and advances velocity-driven records. The timed functions
 * derive everything from step and steps, so a caller may ask for the steps in any order. The
 * curved position picks a formula for each axis and falls back to the linear one, while the
 * records carry their own state from step to step.
 */
#include "presentation/motion/core/MotionCurve.h"

#include <cmath>

namespace {

// A move without steps left (or with none at all) is over; the count is never divided by then.
bool IsOver(int32_t step, int32_t steps) { return step >= steps || steps <= 0; }

// A real position offset truncated toward zero into the 32-bit range.
int32_t Truncate(double v) {
    // NaN is the one value unequal to itself. It and the out-of-range values are settled first
    // because casting them to an integer is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

}  // namespace

void LinearMotionPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1) {
    if (IsOver(step, steps)) {
        *out = {0, 0};
        return;
    }
    // The 64-bit difference keeps far-apart points from overflowing. Multiplying before dividing
    // keeps precision: from 10 to 20 at step 3 of 4, 10 * 3 / 4 is 7, giving 17.
    int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    out->x = int32_t(x0 + dx * step / steps);
    out->y = int32_t(y0 + dy * step / steps);
}

double EaseInDistance(int32_t step, int32_t steps, double delta) {
    if (IsOver(step, steps)) return delta;
    double span = double(int64_t(steps) * steps);
    // Grows with the square of step: a delta of 100 at step 1 of 4 gives 100 / 16 * 1 = 6.25.
    return delta / span * double(int64_t(step) * step);
}

double EaseOutDistance(int32_t step, int32_t steps, double delta) {
    if (IsOver(step, steps)) return delta;
    double span = double(int64_t(steps) * steps);
    // Negative until the end, but squared below: a delta of 100 at step 1 of 4 gives 100 - 6.25 *
    // 9 = 43.75.
    int64_t left = int64_t(step) - steps;
    return delta - delta / span * double(left * left);
}

void CurvedMotionPos(MotionPoint* out, int32_t step, int32_t steps, int32_t x0, int32_t y0,
                     int32_t x1, int32_t y1, int32_t curveX, int32_t curveY) {
    if (IsOver(step, steps)) {
        *out = {0, 0};
        return;
    }
    auto axis = [&](int32_t from, int32_t to, int32_t curve) {
        int64_t d = int64_t(to) - from;
        int64_t moved;
        if (curve == MOTION_EASE_IN)
            moved = Truncate(EaseInDistance(step, steps, double(d)));
        else if (curve == MOTION_EASE_OUT)
            moved = Truncate(EaseOutDistance(step, steps, double(d)));
        else
            moved = d * step / steps;
        // The eased offset is truncated before it is added, so 43.75 moves the point by 43 and
        // -43.75 by -43.
        return int32_t(from + moved);
    };
    out->x = axis(x0, x1, curveX);
    out->y = axis(y0, y1, curveY);
}

// The decay flags are left as they are, so the caller has to set them.
void InitMotionRecord(MotionRecord* record, double x, double y, double vx, double vy) {
    record->alive = 1;
    record->x = x;
    record->y = y;
    record->vx = vx;
    record->vy = vy;
}

void StepMotionRecord(MotionRecord* record) {
    // The position moves by the current velocity first; decay affects the next step.
    record->x += record->vx;
    record->y += record->vy;
    if (record->decayX == 1) record->vx = DecayMotionVelocity(record->vx);
    if (record->decayY == 1) record->vy = DecayMotionVelocity(record->vy);
}

double DecayMotionVelocity(double v) {
    // The whole part decides: a speed below 1 either way is left alone, and one that falls
    // below 1 stops at once.
    if (std::trunc(v) > 0) {
        // For example 1.5 becomes 1.4, while 1.05 becomes 0.95 and so 0. The branch below mirrors
        // this for negative speeds.
        v -= 0.1;
        if (std::trunc(v) <= 0) v = 0;
    }
    if (std::trunc(v) < 0) {
        v += 0.1;
        if (std::trunc(v) >= 0) v = 0;
    }
    return v;
}
