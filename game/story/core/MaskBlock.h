#pragma once
// The mask selection as save files store it: the hit picture's name, ten regions, each found by
// its key colour in the hit picture and drawn with a hover picture of its own, and the running
// flag.
#include <cstddef>
#include <cstdint>

struct MaskRegion {
    char hover[32];  // hover picture; empty when none loaded
    int32_t x;       // where the hover picture is drawn
    int32_t y;
    uint8_t red;     // key colour; a cleared region has (0, 0, 0)
    uint8_t green;
    uint8_t blue;
    char file[32];   // empty: the current script
    char label[64];
    uint8_t spare;
};
static_assert(sizeof(MaskRegion) == 140, "mask region record");
static_assert(offsetof(MaskRegion, x) == 32 && offsetof(MaskRegion, red) == 40 &&
                  offsetof(MaskRegion, file) == 43 && offsetof(MaskRegion, label) == 75 &&
                  offsetof(MaskRegion, spare) == 139,
              "mask region fields");

struct MaskBlock {
    static constexpr int kRegions = 10;

    char hitName[32];
    MaskRegion region[kRegions];
    int32_t running;

    void Clear();
    MaskRegion* Region(int n) { return n >= 0 && n < kRegions ? &region[n] : nullptr; }
    const MaskRegion* Region(int n) const { return n >= 0 && n < kRegions ? &region[n] : nullptr; }
    // The first region whose key colour is the colour, else -1. A cleared region matches black.
    int Match(uint8_t red, uint8_t green, uint8_t blue) const;
};
static_assert(sizeof(MaskBlock) == 1436, "mask block");
static_assert(offsetof(MaskBlock, running) == 1432, "mask block fields");
