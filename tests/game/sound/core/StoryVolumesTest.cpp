/*
 * Checks how the player's settings become the mutes and levels of a sound channel. The channel
 * number selects the kind of sound, the kind selects a volume step, and a table turns the step
 * into a level. Script and system channels use different tables and mute rules, so the same
 * settings are checked for both. Tests that need settings start from the defaults and change just
 * the fields they name.
 */
#include "game/sound/core/StoryVolumes.h"

#include <gtest/gtest.h>

namespace {

SystemSettings Defaults() {
    SystemSettings s;
    s.SetDefaults();
    return s;
}

// Music is 0 and 1, effects run from 2 to 4 and voices from 5 to 19; numbers outside, such as 20
// and -1, count as music.
TEST(StoryVolumesTest, KindsByChannelNumber) {
    struct Case {
        int channel;
        SoundKind kind;
    } cases[] = {{0, SOUNDKIND_BGM},   {1, SOUNDKIND_BGM},    {2, SOUNDKIND_SE},
                 {4, SOUNDKIND_SE},    {5, SOUNDKIND_VOICE},  {19, SOUNDKIND_VOICE},
                 {20, SOUNDKIND_BGM},  {-1, SOUNDKIND_BGM}};
    for (const Case& c : cases) EXPECT_EQ(StoryVolumes::KindOf(c.channel), c.kind) << c.channel;
}

TEST(StoryVolumesTest, StepTablesAndTheMasterLevel) {
    // The tables agree up to step 5. From step 6 the script table is one step ahead, so it reaches
    // full volume at 9 and stays there at 10.
    const int32_t script[] = {-10000, -5000, -4000, -3000, -2000, -1250, -750, -500, -250, 0, 0};
    const int32_t system[] = {-10000, -5000, -4000, -3000, -2000, -1250, -1000, -750, -500, -250,
                              0};
    for (int step = 0; step <= 10; ++step) {
        EXPECT_EQ(StoryVolumes::ScriptStepLevel(step), script[step]) << step;
        EXPECT_EQ(StoryVolumes::SystemStepLevel(step), system[step]) << step;
    }
    // A step outside 0 to 10 gives full volume, not silence.
    for (int bad : {-1, 11, 1000}) {
        EXPECT_EQ(StoryVolumes::ScriptStepLevel(bad), 0);
        EXPECT_EQ(StoryVolumes::SystemStepLevel(bad), 0);
    }
    // The master level is linear, 1000 per step, unlike the tables: step 8 is -2000 here but -500
    // for a system channel.
    EXPECT_EQ(StoryVolumes::MasterLevel(8), -2000);
    EXPECT_EQ(StoryVolumes::MasterLevel(10), 0);
    EXPECT_EQ(StoryVolumes::MasterLevel(0), -10000);
    EXPECT_EQ(StoryVolumes::LoweredMusicLevel(0), -500);
    // Lowering takes a twentieth of the volume that is left: 9750 x 5 / 100 is 487, so -250
    // becomes -737. At -10000 nothing is left to take.
    EXPECT_EQ(StoryVolumes::LoweredMusicLevel(-250), -737);
    EXPECT_EQ(StoryVolumes::LoweredMusicLevel(-10000), -10000);
}

// Settings changes from the defaults, and what a script and a system channel get.
struct Change {
    // The field is an index into SystemSettings, used with its operator[].
    int field, value;
};

TEST(StoryVolumesTest, WhatEachChannelGetsFromTheSettings) {
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int channel;
        // These two are passed for the script channel alone; the system result must not depend on
        // them.
        int lowered, scriptMute;
        // Written as global mute, master level, kind level, channel mute.
        StoryVolumes::Channel script, system;
    } cases[] = {
        {"music at step 8", {}, 0, 0, 0, {0, -2000, -250, 0}, {0, -2000, -500, 0}},
        {"music at step 9", {{SystemSettings::kMusicVolume, 9}}, 1, 0, 0, {0, -2000, 0, 0},
         {0, -2000, -250, 0}},
        {"music muted, all muted, master 10",
         {{SystemSettings::kMuteMusic, 1}, {SystemSettings::kMuteAll, 1},
          {SystemSettings::kMasterVolume, 10}},
         0, 0, 0, {1, 0, -250, 1}, {1, 0, -500, 1}},
        {"music lowered under a voice", {{SystemSettings::kMusicVolume, 10}}, 0, 1, 0,
         {0, -2000, -500, 0}, {0, -2000, 0, 0}},
        {"music not lowered when lowering is off",
         {{SystemSettings::kMusicVolume, 10}, {SystemSettings::kLowerMusicForVoice, 0}}, 0, 1, 0,
         {0, -2000, 0, 0}, {0, -2000, 0, 0}},
        {"effects at step 3, muted",
         {{SystemSettings::kEffectVolume, 3}, {SystemSettings::kMuteEffects, 1}}, 3, 1, 0,
         {0, -2000, -3000, 1}, {0, -2000, -3000, 1}},
        {"a character's step 5 at voice step 8 is step 4",
         {{SystemSettings::kCharacterVolume + 2, 5}}, 7, 0, 0, {0, -2000, -2000, 0},
         {0, -2000, -2000, 0}},
        // By default a character's step 8 at voice step 8 is step 6.
        {"a character's own mute", {{SystemSettings::kCharacterMute + 14, 1}}, 19, 0, 0,
         {0, -2000, -750, 1}, {0, -2000, -1000, 1}},
        // All voices muted: the script voices play at the voice step, muted; the system voices
        // keep the character's settings.
        {"all voices muted",
         {{SystemSettings::kMuteVoice, 1}, {SystemSettings::kVoiceVolume, 6},
          {SystemSettings::kCharacterVolume, 10}},
         5, 0, 0, {0, -2000, -750, 1}, {0, -2000, -1000, 0}},
        // The system voices follow the master and all-mute settings like every other channel.
        {"system voices and the master",
         {{SystemSettings::kMuteAll, 1}, {SystemSettings::kMasterVolume, 5}}, 12, 0, 0,
         {1, -5000, -750, 0}, {1, -5000, -1000, 0}},
        // The script's own mute survives whatever the settings say.
        {"a channel the script muted", {}, 2, 0, 1, {0, -2000, -250, 1}, {0, -2000, -500, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh defaults per case, so that changes do not add up from one case to the next. A
        // voice channel's character is its number less 5, and its step is character x voice / 10
        // cut to a whole number: 8 x 8 / 10 gives 6.
        SystemSettings s = Defaults();
        for (const Change& ch : c.changes) s[ch.field] = ch.value;
        const StoryVolumes::Channel a =
            StoryVolumes::ForScriptChannel(s, c.channel, c.lowered, c.scriptMute, 0);
        EXPECT_EQ(a.globalMute, c.script.globalMute);
        EXPECT_EQ(a.master, c.script.master);
        EXPECT_EQ(a.kind, c.script.kind);
        EXPECT_EQ(a.channelMute, c.script.channelMute);
        const StoryVolumes::Channel b = StoryVolumes::ForSystemChannel(s, c.channel, 0);
        EXPECT_EQ(b.globalMute, c.system.globalMute);
        EXPECT_EQ(b.master, c.system.master);
        EXPECT_EQ(b.kind, c.system.kind);
        EXPECT_EQ(b.channelMute, c.system.channelMute);
    }
}

// The last argument turns the overlay on. It acts through the channel mute, and with default
// settings the system channel of a voice is the one left unmuted.
TEST(StoryVolumesTest, ThePanicOverlayMutesAllButTheSystemVoices) {
    const SystemSettings s = Defaults();
    for (int c : {0, 3, 5, 19})
        EXPECT_EQ(StoryVolumes::ForScriptChannel(s, c, 0, 0, 1).channelMute, 1);
    for (int c : {0, 1, 2, 4}) EXPECT_EQ(StoryVolumes::ForSystemChannel(s, c, 1).channelMute, 1);
    EXPECT_EQ(StoryVolumes::ForSystemChannel(s, 5, 1).channelMute, 0);
}

}  // namespace
