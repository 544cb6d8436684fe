/*
 * Converts between mouse positions, settings values and knob positions for a fixed table of
 * sliders. At picks the slider under a press, ValueAt turns the release point into a value, and
 * KnobX goes the other way for drawing.
 */
#include "screens/config/core/ConfigSlider.h"

#include "game/app/core/AppUtil.h"
#include "game/story/core/SystemSettings.h"

namespace {

using S = SystemSettings;

constexpr ConfigSlider kSliders[ConfigSlider::kCount] = {
    {S::kTextSpeed, 168, 339, 210},         {S::kAutoSpeedVoiced, 168, 362, 210},
    {S::kWindowTransparency, 168, 390, 210}, {S::kMasterVolume, 546, 240, 180},
    {S::kMusicVolume, 546, 264, 180},       {S::kVoiceVolume, 546, 290, 180},
    {S::kEffectVolume, 546, 315, 180},      {S::kCharacterVolume, 546, 530, 180},
};
constexpr int kTransparencyMax = 255;

}  // namespace

const ConfigSlider* ConfigSlider::Get(int n) {
    return n >= 1 && n <= kCount ? &kSliders[n - 1] : nullptr;
}

int ConfigSlider::At(int px, int py) {
    for (int n = 1; n <= kCount; ++n) {
        const ConfigSlider& s = kSliders[n - 1];
        if (IsPointInRect(px, py, s.x, s.y, s.width + 4, kKnobHeight)) return n;
    }
    return 0;
}

int ConfigSlider::Field(int tab) const { return field == S::kCharacterVolume ? field + tab : field; }

// A volume slider is 180 wide, so one step is 18 pixels: offset 100 gives 5 and offset 180 gives
// 10.
int ConfigSlider::ValueAt(int mouseX) const {
    int p = mouseX - x;
    p = p < 0 ? 0 : p > width ? width : p;
    if (field == S::kWindowTransparency) {
        // p x 1.22 and value x 0.819672131147541 (= 100 / 122), truncated, in exact arithmetic:
        // x87 and SSE doubles truncate some products differently.
        const int v = p * 122 / 100;
        // The far right, offset 210, gives 256 and is cut to 255; offset 209 gives 254.
        return v > kTransparencyMax ? kTransparencyMax : v;
    }
    return p / (width / 10);
}

int ConfigSlider::KnobX(int value) const {
    // By the formula 255 would land at offset 209, so the maximum is placed at the right end
    // explicitly.
    if (field == S::kWindowTransparency)
        return value == kTransparencyMax ? x + width : x + value * 100 / 122;
    return x + width / 10 * value;
}

// The knob is centred on the mouse by taking off half its width, then kept from leaving the slider
// on the left.
int ConfigSlider::DragKnobX(int mouseX) const {
    if (mouseX > x + width) return x + width;
    const int k = mouseX - kKnobWidth / 2;
    return k < x ? x : k;
}
