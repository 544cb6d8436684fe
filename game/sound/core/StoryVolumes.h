#pragma once
// The story's forty sound channels as the player's settings set them: the kind of a channel by
// its number, the volume step tables, the master level, the music lowered under voices, and the
// levels and mutes each channel gets.
#include <cstdint>

#include "game/story/core/SystemSettings.h"

enum SoundKind : int32_t {
    SOUNDKIND_BGM = 0,    // channels 0, 1 (and any number outside 0-19)
    SOUNDKIND_VOICE = 1,  // channels 5-19, character = channel - 5
    SOUNDKIND_SE = 2,     // channels 2-4
};

struct StoryVolumes {
    static constexpr int kChannels = 20;
    static constexpr int kFirstVoice = 5;
    static constexpr int kVolumeSteps = 11;  // 0-10

    // What the settings give one channel.
    struct Channel {
        int32_t globalMute = 0;
        int32_t master = 0;
        int32_t kind = 0;
        int32_t channelMute = 0;
    };

    static SoundKind KindOf(int channel);
    // A volume step 0-10 as a level; any other step is 0.
    static int32_t ScriptStepLevel(int32_t step);
    static int32_t SystemStepLevel(int32_t step);
    // Linear in the master step: (step - 10) x 1000.
    static int32_t MasterLevel(int32_t step);
    // One twentieth of the way to silence.
    static int32_t LoweredMusicLevel(int32_t level);
    // A character's voice step: its own step scaled by the voice step.
    static int32_t CharacterStep(const SystemSettings& s, int channel);

    // A script channel: musicLowered is the story's BGM-lowered flag, scriptMute the channel's
    // own mute from the script, panic whether the panic overlay is up.
    static Channel ForScriptChannel(const SystemSettings& s, int channel, int musicLowered,
                                    int scriptMute, int panic);
    // A system channel.
    static Channel ForSystemChannel(const SystemSettings& s, int channel, int panic);
};
