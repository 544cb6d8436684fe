#pragma once
// One frame of a message page's fade-in as blits: for every cell how its square is copied from
// the glyph surface (through the alpha plane, or weighted by an opacity), advancing the cells that
// are fading; and for ruby the opacity of its first base cell.
#include <cstdint>

enum FadeBlitKind : int32_t {
    FADE_NOTHING = 0,  // not revealed yet
    FADE_PLAIN = 1,    // copied through the alpha plane
    FADE_WEIGHTED = 2, // through the alpha plane weighted by `opacity`
};

struct FadeBlit {
    int32_t kind = FADE_NOTHING;
    int32_t opacity = 0;
};

// A fade takes nine frames from step 1 to step 10, the fully shown step.
constexpr int32_t kFadeShown = 10;

// The blit of a cell with fade step *step under the window's opacity (0..255); a cell fading in
// (steps 1..9) moves one step on.
FadeBlit StepCellFade(int32_t* step, int32_t opacity);
// The blit of a ruby character whose first base cell has the step (after this frame's advance).
FadeBlit RubyFade(int32_t firstCellStep, int32_t opacity);
