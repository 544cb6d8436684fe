#pragma once
// One message window as the story keeps it and save files store it byte for byte: the laid-out
// page, then the window's own settings.
#include <cstddef>
#include <cstdint>

#include "presentation/text/core/MessagePage.h"

struct MessageWindowState {
    MessagePage page;
    int32_t x;
    int32_t y;
    char frame[32];        // frame picture file; empty after a reset
    int32_t frameOff;      // 1: neither frame nor name plate is drawn
    int32_t fadeLevel;
    uint8_t color[3];
    uint8_t defaultColor[3];
    uint8_t reserved[2];
    int32_t fontSize;
    int32_t fontSize2;     // kept equal to fontSize
    int32_t defaultFontSize;
    int32_t defaultFontSize2;
    int32_t originX;       // text origin inside the window
    int32_t originY;
    int32_t vertical;
    int32_t alignment;     // 0 left, 1 centre, 2 right
};
static_assert(sizeof(MessageWindowState) == 21260, "message window record");
static_assert(offsetof(MessageWindowState, x) == 21172 &&
                  offsetof(MessageWindowState, color) == 21220 &&
                  offsetof(MessageWindowState, fontSize) == 21228 &&
                  offsetof(MessageWindowState, alignment) == 21256,
              "message window fields");

// The story's message windows: three windows, the choice menu's page, which window is current.
struct StoryWindows {
    static constexpr int kCount = 3;
    int32_t current = 0;
    MessageWindowState window[kCount] = {};
    MessageWindowState choicePage = {};
    int32_t windowType = 0;  // which system-button table and choice parts the story uses
    int32_t hidden = 0;
    char faceName[260] = {};
    // Shared by all windows: the reveal's frame counter and the click-wait icon's tick and frame.
    int32_t revealCounter = 0;
    int32_t iconTick = 0;
    int32_t iconFrame = 0;

    // Window n (0-2), the current one for -1, none otherwise.
    MessageWindowState* Get(int n) {
        if (n == -1) n = current;
        return n >= 0 && n < kCount ? &window[n] : nullptr;
    }
};
