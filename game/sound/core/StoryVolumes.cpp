/*
 * Turns the player's settings into the mutes and levels of one channel. ForScriptChannel and
 * ForSystemChannel each pick a volume step and a mute by channel number, then look the step up in
 * their own table. No state is kept here, so a changed setting reaches a channel only once the
 * caller asks again and passes the result on.
 */
#include "game/sound/core/StoryVolumes.h"

#include "game/sound/core/ChannelLevels.h"

namespace {
// Levels of the volume steps 0-10: the story's own channels and the system channels.
const int32_t kScriptSteps[StoryVolumes::kVolumeSteps] = {
    -10000, -5000, -4000, -3000, -2000, -1250, -750, -500, -250, 0, 0};
// Equal to the story's table up to step 5 and quieter from 6 to 9: step 8 is -500 here and -250
// there.
const int32_t kSystemSteps[StoryVolumes::kVolumeSteps] = {
    -10000, -5000, -4000, -3000, -2000, -1250, -1000, -750, -500, -250, 0};

int32_t StepLevel(const int32_t (&table)[StoryVolumes::kVolumeSteps], int32_t step) {
    // A step out of range gets the level of step 10, not silence.
    return step >= 0 && step < StoryVolumes::kVolumeSteps ? table[step] : 0;
}

int32_t Flag(int32_t v) { return v ? 1 : 0; }
}  // namespace

SoundKind StoryVolumes::KindOf(int channel) {
    if (channel >= 2 && channel <= 4) return SOUNDKIND_SE;
    if (channel >= kFirstVoice && channel < kChannels) return SOUNDKIND_VOICE;
    return SOUNDKIND_BGM;
}

int32_t StoryVolumes::ScriptStepLevel(int32_t step) { return StepLevel(kScriptSteps, step); }

int32_t StoryVolumes::SystemStepLevel(int32_t step) { return StepLevel(kSystemSteps, step); }

// Step 7 gives -3000. A step outside 0-10 is not caught here; CSoundProcess::SetMasterLevel clamps
// the level it is given.
int32_t StoryVolumes::MasterLevel(int32_t step) { return (step - 10) * 1000; }

int32_t StoryVolumes::LoweredMusicLevel(int32_t level) {
    // With silence at -10000, a level of -250 loses 9750 / 20 = 487 and becomes -737; silence
    // itself stays put.
    return ChannelLevels::ClampLevel(level + (ChannelLevels::kSilent - level) / 20);
}

int32_t StoryVolumes::CharacterStep(const SystemSettings& s, int channel) {
    const int character = channel - kFirstVoice;
    // Whole-number division drops the rest: character step 7 with voice step 5 gives 3. The
    // channel must be 5 or more, or the index falls before the character volumes.
    return s[SystemSettings::kCharacterVolume + character] * s[SystemSettings::kVoiceVolume] / 10;
}

StoryVolumes::Channel StoryVolumes::ForScriptChannel(const SystemSettings& s, int channel,
                                                     int musicLowered, int scriptMute,
                                                     int panic) {
    Channel c;
    c.globalMute = s[SystemSettings::kMuteAll];
    c.master = MasterLevel(s[SystemSettings::kMasterVolume]);
    int32_t step = 0, mute = 0;
    switch (KindOf(channel)) {
    case SOUNDKIND_BGM:
        step = s[SystemSettings::kMusicVolume];
        mute = s[SystemSettings::kMuteMusic];
        break;
    case SOUNDKIND_SE:
        step = s[SystemSettings::kEffectVolume];
        mute = s[SystemSettings::kMuteEffects];
        break;
    case SOUNDKIND_VOICE:
        // The mute for all voices wins over the character's own; only the value 1 counts.
        if (s[SystemSettings::kMuteVoice] == 1) {
            step = s[SystemSettings::kVoiceVolume];
            mute = 1;
        } else {
            step = CharacterStep(s, channel);
            mute = s[SystemSettings::kCharacterMute + channel - kFirstVoice];
        }
        break;
    }
    // A channel the script muted stays muted whatever the settings say.
    c.channelMute = Flag(mute) | Flag(scriptMute) | Flag(panic);
    c.kind = ScriptStepLevel(step);
    if (KindOf(channel) == SOUNDKIND_BGM && s[SystemSettings::kLowerMusicForVoice] &&
        musicLowered == 1)
        c.kind = LoweredMusicLevel(c.kind);
    return c;
}

StoryVolumes::Channel StoryVolumes::ForSystemChannel(const SystemSettings& s, int channel,
                                                     int panic) {
    Channel c;
    // Every system channel follows the all-mute and master settings, voices too.
    c.globalMute = s[SystemSettings::kMuteAll];
    c.master = MasterLevel(s[SystemSettings::kMasterVolume]);
    int32_t step, mute;
    int forced = panic;
    if (channel <= 1) {
        step = s[SystemSettings::kMusicVolume];
        mute = s[SystemSettings::kMuteMusic];
    } else if (channel <= 4) {
        step = s[SystemSettings::kEffectVolume];
        mute = s[SystemSettings::kMuteEffects];
    } else {
        // The mute for all voices is not read here: a system voice obeys its character's mute and
        // the scaled step.
        step = CharacterStep(s, channel);
        mute = s[SystemSettings::kCharacterMute + channel - kFirstVoice];
        forced = 0;  // the panic overlay leaves the system voices alone
    }
    c.channelMute = Flag(mute) | Flag(forced);
    c.kind = SystemStepLevel(step);
    return c;
}
