/*
 * Turns fade steps and the window's opacity into a copy kind and a weight, in integer arithmetic
 * that rounds down.
 */
#include "presentation/text/core/GlyphFade.h"

#include <algorithm>

namespace {

// Steps and opacities from a save file may hold anything; the arithmetic takes them bounded.
int32_t Opacity(int32_t opacity) { return std::clamp<int32_t>(opacity, 0, 255); }

}  // namespace

FadeBlit StepCellFade(int32_t* step, int32_t opacity) {
    opacity = Opacity(opacity);
    if (*step >= kFadeShown) {
        if (opacity == 255) return {FADE_PLAIN, 255};
        return {FADE_WEIGHTED, (kFadeShown * opacity / 255) * 255 / kFadeShown};
    }
    if (*step <= 0) return {};
    // The step moves before it is used: step 4 becomes 5 and gives 5 * 255 / 10 = 127, or at
    // opacity 128 first 5 * 128 / 255 = 2, then 51.
    const int32_t n = ++*step;
    const int32_t a = opacity == 255 ? n : n * opacity / 255;
    return {FADE_WEIGHTED, a * 255 / kFadeShown};
}

FadeBlit RubyFade(int32_t firstCellStep, int32_t opacity) {
    opacity = Opacity(opacity);
    const int32_t step = std::clamp<int32_t>(firstCellStep, 0, kFadeShown);
    const int32_t o = step * 255 / kFadeShown;
    if (opacity == 255) {
        if (firstCellStep >= kFadeShown) return {FADE_PLAIN, 255};
        return {FADE_WEIGHTED, o};
    }
    return {FADE_WEIGHTED, o * opacity / 255};
}
