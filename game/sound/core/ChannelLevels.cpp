/*
 * Clamps levels and pans, and combines the layers as heights above kSilent, added back last.
 */
#include "game/sound/core/ChannelLevels.h"

int32_t ChannelLevels::ClampLevel(int32_t level) {
    return level < kSilent ? kSilent : level > kFull ? kFull : level;
}

int32_t ChannelLevels::ClampPan(int32_t pan) {
    return pan < kPanLeft ? kPanLeft : pan > kPanRight ? kPanRight : pan;
}

int32_t ChannelLevels::BaseVolume() const {
    // Master -2000 is 80 percent and kind -5000 is 5000 above silence: 4000, so -6000.
    return Percent(master) * (kind - kSilent) / 100 + kSilent;
}

int32_t ChannelLevels::Volume() const {
    const int32_t t1 = Percent(master) * (kind - kSilent) / 100;
    const int32_t t2 = t1 * Percent(fade) / 100;
    const int32_t t3 = t2 * Percent(script) / 100;
    return t3 + kSilent;
}
