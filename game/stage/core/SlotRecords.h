#pragma once
// The records of one image slot: its effects, motions, rotation, scrolling and eye blink. Effects,
// rotation, scrolling and the eye blink are stored byte for byte in save files, so their field
// order and widths are part of the save format; the motions live in memory only.
#include <cstddef>
#include <cstdint>

// Tint, reverse, mono, negative and a parts picture: the same block in image slots, zoom slots
// and effect layers.
struct EffectBlock {
    static constexpr int kNameSize = 260;
    uint8_t tintLevel = 0;
    uint8_t tintRed = 0;
    uint8_t tintGreen = 0;
    uint8_t tintBlue = 0;
    int32_t reverse = 0;
    int32_t mono = 0;
    int32_t negative = 0;
    char parts[kNameSize] = {};
    int32_t partsX = 0;
    int32_t partsY = 0;

    bool HasTint() const { return tintLevel || tintRed || tintGreen || tintBlue; }
    // Nothing to draw through a layer: no tint, flag or parts picture.
    bool IsEmpty() const { return !HasTint() && !reverse && !mono && !negative && !parts[0]; }
};
static_assert(sizeof(EffectBlock) == 284, "EffectBlock is 284 bytes in save files");
static_assert(offsetof(EffectBlock, tintBlue) == 3 && offsetof(EffectBlock, reverse) == 4 &&
                  offsetof(EffectBlock, mono) == 8 && offsetof(EffectBlock, negative) == 12 &&
                  offsetof(EffectBlock, parts) == 16 && offsetof(EffectBlock, partsX) == 276 &&
                  offsetof(EffectBlock, partsY) == 280,
              "EffectBlock field offsets");

enum SlotCurve : int32_t {
    SLOT_CURVE_LINEAR = 0,
    SLOT_CURVE_EASE_IN = 1,   // "+"
    SLOT_CURVE_EASE_OUT = 2,  // "-"
};

enum ShakeMode : int32_t {
    SHAKE_RANDOM = 0,
    SHAKE_SINE = 1,
};

// One per-frame motion of a slot: a move, fade, shake or scale. A one-value motion uses x only;
// a shake's from values are its amplitudes and its to values the offsets left at its end.
struct SlotMotion {
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
    double phaseX = 0;
    double phaseY = 0;
    double phaseStepX = 0;
    double phaseStepY = 0;
    int32_t step = 0;   // frames done
    int32_t steps = 0;  // length in frames
    int32_t active = 0;
    int32_t curveX = SLOT_CURVE_LINEAR;
    int32_t curveY = SLOT_CURVE_LINEAR;
    int32_t shakeMode = SHAKE_RANDOM;

    // Active from step 0 of the given length.
    void Start(int32_t length) {
        active = 1;
        step = 0;
        steps = length;
    }
    // One frame of a shake: 1 and the offsets while active, 0 when it is not. random is the
    // runtime's generator (one value for each offset and one for its sign on odd random steps).
    int StepShake(int (*random)(), int32_t* x, int32_t* y);
};

// The curve keyword of the motion commands: "+" eases in, "-" eases out, anything else is linear.
int32_t SlotCurveOf(const char* keyword);

enum RotationMode : int32_t {
    ROTATION_NONE = 0,
    ROTATION_BACKWARD = 1,
    ROTATION_FORWARD = 2,
    ROTATION_PENDULUM = 3,
};

struct RotationState {
    int32_t mode = ROTATION_NONE;
    int32_t reserved0 = 0;
    double speed = 0;      // degrees a frame, or pendulum phase radians a frame
    int32_t amplitude = 0; // start angle, or pendulum amplitude in degrees
    int32_t reserved1 = 0;
    double phase = 0;
    double angle = 0;      // degrees, kept in 0..360
    int32_t pivotX = 0;
    int32_t pivotY = 0;

    // Every real is a number: a save could carry NaN or an infinity, which are refused.
    bool IsFinite() const;
    // One frame of turning; nothing for a state that is not finite.
    void Step();
    // The angle in 1/1024 turns (0..1023) as the rotating blit takes it.
    int32_t AngleSteps() const;
};
static_assert(sizeof(RotationState) == 48, "RotationState is 48 bytes in save files");
static_assert(offsetof(RotationState, speed) == 8 && offsetof(RotationState, amplitude) == 16 &&
                  offsetof(RotationState, phase) == 24 && offsetof(RotationState, angle) == 32 &&
                  offsetof(RotationState, pivotX) == 40 && offsetof(RotationState, pivotY) == 44,
              "RotationState field offsets");

struct ScrollState {
    int32_t on = 0;
    int32_t reserved = 0;
    double x = 0;       // position, pixels
    double y = 0;
    double speedX = 0;  // pixels a frame
    double speedY = 0;

    bool IsFinite() const;
    // One frame of scrolling over a picture of width x height: the position wraps into it.
    void Step(int32_t width, int32_t height);
};
static_assert(sizeof(ScrollState) == 40, "ScrollState is 40 bytes in save files");
static_assert(offsetof(ScrollState, x) == 8 && offsetof(ScrollState, y) == 16 &&
                  offsetof(ScrollState, speedX) == 24 && offsetof(ScrollState, speedY) == 32,
              "ScrollState field offsets");

struct EyeBlinkState {
    static constexpr int kNameSize = 260;
    int32_t active = 0;
    char clip[kNameSize] = {};
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};
static_assert(sizeof(EyeBlinkState) == 272, "EyeBlinkState is 272 bytes in save files");
static_assert(offsetof(EyeBlinkState, clip) == 4 && offsetof(EyeBlinkState, offsetX) == 264 &&
                  offsetof(EyeBlinkState, offsetY) == 268,
              "EyeBlinkState field offsets");

// The names and scale of an image object, stored first of each slot in save files.
struct ObjectFileBlock {
    static constexpr int kNameSize = 260;
    char file[kNameSize] = {};
    char second[kNameSize] = {};  // always empty; stored and read only
    int32_t scale = 100;          // percent, 100 the natural size
};
static_assert(sizeof(ObjectFileBlock) == 524, "the object's names and scale are 524 bytes");
static_assert(offsetof(ObjectFileBlock, second) == 260 && offsetof(ObjectFileBlock, scale) == 520,
              "ObjectFileBlock field offsets");
