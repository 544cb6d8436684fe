#include "game/stage/core/SlotRecords.h"

#include <cmath>

#include "game/script/core/ScriptParser.h"

namespace {

// Wraps v into 0..size: once by adding or taking away the size, as the drawing expects of a
// small step; a step of more than the size wraps by the remainder so that the value stays near
// the range instead of running away.
double Wrap(double v, double size) {
    if (v < 0)
        v += size;
    else if (v >= size)
        v -= size;
    if (v < 0 || v >= size) {
        v = std::fmod(v, size);
        if (v < 0) v += size;
        if (v >= size) v = 0;
    }
    return v;
}

// The offset of one axis of a random shake: amplitude less a random part, either sign.
int32_t RandomOffset(int32_t amplitude, int (*random)()) {
    if (amplitude <= 0) return 0;
    int32_t v = amplitude - random() % amplitude;
    return random() % 2 ? -v : v;
}

// sin(phase) x amplitude, truncated; 0 for a phase that is no number.
int32_t SineOffset(double phase, int32_t amplitude) {
    double v = std::sin(phase) * amplitude;
    return std::isfinite(v) ? int32_t(v) : 0;
}

}  // namespace

int SlotMotion::StepShake(int (*random)(), int32_t* x, int32_t* y) {
    if (!active) return 0;
    if (step >= steps) {
        *x = toX;
        *y = toY;
        active = 0;
    } else if (shakeMode == SHAKE_SINE) {
        *x = SineOffset(phaseX, fromX);
        *y = SineOffset(phaseY, fromY);
        phaseX += phaseStepX;
        phaseY += phaseStepY;
    } else if (step % 2 == 0) {
        *x = 0;
        *y = 0;
    } else {
        *x = RandomOffset(fromX, random);
        *y = RandomOffset(fromY, random);
    }
    ++step;
    return 1;
}

int32_t SlotCurveOf(const char* keyword) {
    if (CScriptParser::EqualsNoCase(keyword, "+")) return SLOT_CURVE_EASE_IN;
    if (CScriptParser::EqualsNoCase(keyword, "-")) return SLOT_CURVE_EASE_OUT;
    return SLOT_CURVE_LINEAR;
}

bool RotationState::IsFinite() const {
    return std::isfinite(speed) && std::isfinite(phase) && std::isfinite(angle);
}

void RotationState::Step() {
    if (!IsFinite()) return;
    switch (mode) {
    case ROTATION_BACKWARD:
        angle -= speed;
        break;
    case ROTATION_FORWARD:
        angle += speed;
        break;
    case ROTATION_PENDULUM:
        phase += speed;
        // The pendulum's phase restarts a little short of a full turn.
        if (phase >= 6.27) phase = 0;
        angle = std::sin(phase) * amplitude;
        break;
    default:
        break;
    }
    angle = Wrap(angle, 360.0);
}

int32_t RotationState::AngleSteps() const {
    if (!std::isfinite(angle) || angle < 0 || angle >= 360) return 0;
    return int32_t(angle * 1024 / 360);
}

bool ScrollState::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(speedX) && std::isfinite(speedY);
}

void ScrollState::Step(int32_t width, int32_t height) {
    if (!IsFinite()) return;
    x += speedX;
    y += speedY;
    if (width > 0) x = Wrap(x, width);
    if (height > 0) y = Wrap(y, height);
}
