/*
 * Tracks the panel's appearance in whole steps: Start and End set the direction, and each Step
 * moves the counter, then the slides.
 */
#include "game/story/core/ZapPanel.h"

#include <algorithm>
#include <cstring>

void ZapBlock::Clear() { std::memset(this, 0, sizeof *this); }

// Not a memset: an empty row and no hover are -1, not 0.
void ZapPanelState::Clear() { *this = ZapPanelState(); }

void ZapPanelState::Set(int n, int32_t imageRow, int32_t isOn) {
    if (n < 0 || n >= kEntries) return;
    row[n] = imageRow;
    on[n] = isOn;
}

void ZapPanelState::Remove(int n) { Set(n, -1, 0); }

void ZapPanelState::Start() {
    shown = 1;
    hovered = -1;
    counter = 0;
    for (int32_t& s : slide) s = kSlideStart;
}

void ZapPanelState::End() {
    shown = 0;
    for (int32_t& s : slide) s = 0;
}

void ZapPanelState::Step() {
    counter = shown ? std::min(counter + 1, kCounterMax) : std::max(counter - 1, 0);
    // Showing from 0, slides move from step 20 and reach 0 at step 39; hiding from 40, they grow
    // to 20.
    if (counter < kAppearSteps) return;
    for (int32_t& s : slide) s = shown ? std::max(s - 1, 0) : s + 1;
}

void ZapPanelState::Rebuild(const ZapBlock& block) {
    Clear();
    for (int n = 0; n < kEntries; ++n) Set(n, block.entry[n].row, block.entry[n].on);
    if (block.running == 1) Start();
}
