#pragma once
// The story's weather as a save file stores it: for rain, snow and leaves whether the effect runs
// and the four values the script gave it, so that a loaded story starts them again.
#include <cstdint>

struct WeatherGroup {
    int32_t active;
    int32_t count;
    int32_t speed;
    int32_t angle;
    int32_t spread;
};

struct WeatherState {
    enum Kind : int { kRain = 0, kSnow = 1, kLeaf = 2, kKinds = 3 };

    WeatherGroup group[kKinds];

    // What every story starts with: all off; rain 100 drops, snow 1000 flakes, 300 leaves.
    void SetDefaults() {
        group[kRain] = {0, 100, 0, 0, 5};
        group[kSnow] = {0, 1000, 0, 0, 5};
        group[kLeaf] = {0, 300, 5, 10, 10};
    }
};

static_assert(sizeof(WeatherGroup) == 20, "a weather group is five 32-bit values");
static_assert(sizeof(WeatherState) == 60, "the weather record is 60 bytes in a save file");
