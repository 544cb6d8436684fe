#pragma once
// The level layers of one sound channel and the DirectSound values they give: master, kind, fade
// and script levels (hundredths of a decibel, -10000 silent to 0 full), two mutes and a pan.
// Each layer counts as a percentage of the level range, and the percentages multiply.
#include <cstdint>

struct ChannelLevels {
    static constexpr int32_t kSilent = -10000;
    static constexpr int32_t kFull = 0;
    static constexpr int32_t kPanLeft = -10000;
    static constexpr int32_t kPanRight = 10000;

    int32_t master = 0;       // from the master volume setting
    int32_t kind = 0;         // from the music, effect or voice setting
    int32_t fade = 0;         // moved by the fades
    int32_t script = 0;       // set by the script and moved by the slide
    int32_t globalMute = 0;   // all sound muted
    int32_t channelMute = 0;  // the kind, the character or the script muted this channel
    int32_t pan = 0;

    static int32_t ClampLevel(int32_t level);
    static int32_t ClampPan(int32_t pan);
    // A level as a percentage 0..100 of the range, truncated toward zero.
    static int32_t Percent(int32_t level) { return level / 100 + 100; }

    // Master and kind combined, as a level.
    int32_t BaseVolume() const;
    // All four layers combined: the value handed to the DirectSound buffer.
    int32_t Volume() const;
    int Muted() const { return globalMute || channelMute ? 1 : 0; }
};
