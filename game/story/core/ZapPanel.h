#pragma once
// The zap panel: up to three buttons that slide in at the right edge of the stage. The block is
// what save files store; the panel state (what shows and how far each button has slid) is built
// again from it after a load.
#include <cstddef>
#include <cstdint>

struct ZapSlot {
    int32_t row;      // row of the zap sheet (64 pixels high) that shows the button
    char file[32];    // empty: the current script
    char label[64];
    int32_t on;
};
static_assert(sizeof(ZapSlot) == 104, "zap entry record");
static_assert(offsetof(ZapSlot, file) == 4 && offsetof(ZapSlot, label) == 36 &&
                  offsetof(ZapSlot, on) == 100,
              "zap entry fields");

struct ZapBlock {
    static constexpr int kEntries = 3;
    int32_t running;
    ZapSlot entry[kEntries];

    void Clear();
    ZapSlot* Entry(int n) { return n >= 0 && n < kEntries ? &entry[n] : nullptr; }
};
static_assert(sizeof(ZapBlock) == 316, "zap block");

struct ZapPanelState {
    static constexpr int kEntries = ZapBlock::kEntries;
    // Geometry of the stage: buttons 256 x 64 at x = slide² + 768, the background strip 256 x 32.
    static constexpr int kLeft = 768;
    static constexpr int kButtonWidth = 256;
    static constexpr int kButtonHeight = 64;
    static constexpr int kBackgroundY = 251;
    static constexpr int kBackgroundHeight = 32;
    static constexpr int kBackgroundSourceY = 384;
    static constexpr int kAppearSteps = 20;   // the background fades in over these steps
    static constexpr int kCounterMax = 40;
    static constexpr int kSlideStart = 20;

    int32_t hovered = -1;
    int32_t row[kEntries] = {-1, -1, -1};
    int32_t on[kEntries] = {};
    int32_t shown = 0;
    int32_t counter = 0;
    int32_t slide[kEntries] = {};

    // Nothing shown, no entries.
    void Clear();
    // The entry's copy: its row and on flag; Remove leaves row -1 and on 0.
    void Set(int n, int32_t imageRow, int32_t isOn);
    void Remove(int n);
    void Start();
    void End();
    // One update's appearance: the counter towards 40 or 0, the slides towards 0 once the
    // background is in, back out when hidden.
    void Step();
    static int EntryY(int n) { return 283 + 74 * n; }
    int EntryX(int n) const { return kLeft + slide[n] * slide[n]; }
    // From a loaded block: the copies of every entry, and the panel shown again when it ran.
    void Rebuild(const ZapBlock& block);
};
