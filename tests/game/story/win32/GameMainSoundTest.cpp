// The story's forty sound channels under Wine: the settings turned into each channel's levels,
// the music lowered under voices, the sound commands and the records they keep, the system sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/win32/TimeSource.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "tests/game/sound/win32/StorySoundFixture.h"

namespace {

class GameMainSoundTest : public StorySoundFixture {
protected:
    void SetUp() override {
        StorySoundFixture::SetUp();
        if (HasFatalFailure()) return;
        m_Game->StartStory(nullptr, nullptr);
        // The story runs (and takes skip mode) once its opening fade has ended.
        m_App.GetUpdateCross()->Finish();
        // Full master volume: a channel's kind level is then its volume.
        Set(SystemSettings::kMasterVolume, 10);
    }
    void Set(int field, int value) { m_Game->m_Settings[field] = value; }
    void Run(const std::string& tag) { m_Game->RunCommand(tag.c_str()); }
    CSoundProcess& Script(int c) { return m_Game->m_Sound.script[c]; }
    CSoundProcess& System(int c) { return m_Game->m_Sound.system[c]; }
    ChannelRecord& Record(int c) { return m_Game->m_Sound.record[c]; }
    // Loads a sound into every script and system channel.
    void LoadAll() {
        for (int c = 0; c < StorySound::kChannels; ++c) {
            ASSERT_EQ(Script(c).Load("short.ogg", SOUNDBUFFER_STATIC), 1);
            ASSERT_EQ(System(c).Load("short.ogg", SOUNDBUFFER_STATIC), 1);
        }
    }
};

TEST_F(GameMainSoundTest, TheSettingsGiveEveryChannelItsLevelAndMute) {
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    struct Change {
        int field, value;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int channel;
        LONG script, system;  // DirectSound volumes; -10000 also for a mute
    } cases[] = {
        {"music at step 8", {}, 0, -250, -500},
        {"music at step 9", {{SystemSettings::kMusicVolume, 9}}, 1, 0, -250},
        {"music muted", {{SystemSettings::kMuteMusic, 1}}, 1, -10000, -10000},
        {"effects at step 5", {{SystemSettings::kEffectVolume, 5}}, 4, -1250, -1250},
        {"effects at step 6", {{SystemSettings::kEffectVolume, 6}}, 2, -750, -1000},
        {"a character at 5 with voices at 8: step 4", {{SystemSettings::kCharacterVolume + 1, 5}},
         6, -2000, -2000},
        {"a character muted", {{SystemSettings::kCharacterMute + 1, 1}}, 6, -10000, -10000},
        {"all voices muted: the story's", {{SystemSettings::kMuteVoice, 1}}, 9, -10000, -1000},
        {"everything muted, system voices too", {{SystemSettings::kMuteAll, 1}}, 9, -10000,
         -10000},
        // Master step 8 with the music at 8: 80 % of the music's 97.5 %.
        {"the master", {{SystemSettings::kMasterVolume, 8}}, 0, -2200, -2400},
        {"the master on system voices", {{SystemSettings::kMasterVolume, 5}}, 12, -5375, -5500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemSettings saved = m_Game->m_Settings;
        for (const Change& ch : c.changes) Set(ch.field, ch.value);
        m_Game->ApplyVolumes();
        EXPECT_EQ(DsVolume(Script(c.channel)), c.script);
        EXPECT_EQ(DsVolume(System(c.channel)), c.system);
        m_Game->m_Settings = saved;
    }
}

TEST_F(GameMainSoundTest, AVoiceLowersTheMusicUntilNoVoicePlays) {
    Set(SystemSettings::kMusicVolume, 10);
    Run("<SoundPlay 0, tone.ogg>");
    EXPECT_EQ(DsVolume(Script(0)), 0);
    Run("<SoundPlay 5, voice.ogg>");
    EXPECT_EQ(m_Game->m_Flags.bgmLowered, 1);
    EXPECT_EQ(m_Game->IsVoicePlaying(), 1);
    EXPECT_EQ(DsVolume(Script(0)), -500);
    // The voice plays a second; the update then brings the music back.
    ASSERT_TRUE(RunUntil([&] { return !m_Game->m_Flags.bgmLowered; }, 5000));
    EXPECT_EQ(m_Game->IsVoicePlaying(), 0);
    EXPECT_EQ(DsVolume(Script(0)), 0);
    EXPECT_EQ(Script(0).IsPlaying(), 1);
    // Without music lowering a voice leaves the music alone.
    Set(SystemSettings::kLowerMusicForVoice, 0);
    Run("<SoundPlay 6, voice.ogg>");
    EXPECT_EQ(m_Game->m_Flags.bgmLowered, 0);
    EXPECT_EQ(DsVolume(Script(0)), 0);
}

TEST_F(GameMainSoundTest, AutoModeWaitsForTheVoiceToEnd) {
    Run("<SystemIcon ON>");
    m_Game->SetAutoMode(1);
    ASSERT_EQ(m_Game->IsAutoMode(), 1);
    Set(SystemSettings::kAutoSpeed, 10);  // 500 ms
    Run("<SoundPlay 5, voice.ogg>");
    ASSERT_EQ(m_Game->IsVoicePlaying(), 1);
    // An empty page waits, shown whole, its time long past: the voice holds it.
    m_Game->m_Flags.clickWait = 1;
    Set(SystemSettings::kAutoTime, int32_t(GetTimeMs() - 6000));
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Flags.clickWait, 1);
    // The voice plays a second; then the page goes on.
    ASSERT_TRUE(RunUntil([&] { return m_Game->m_Flags.clickWait == 0; }, 5000));
    EXPECT_EQ(m_Game->IsVoicePlaying(), 0);
}

TEST_F(GameMainSoundTest, VoicesStopAtThePageOrAtTheNextVoice) {
    Run("<SoundPlay 5, voice_long.wav>");
    ASSERT_EQ(Script(5).IsPlaying(), 1);
    m_Game->AdvancePage();  // settings int 37 is 1
    EXPECT_EQ(Script(5).HasBuffer(), 0);
    Set(SystemSettings::kStopVoiceOnAdvance, 0);
    Run("<SoundPlay 5, voice_long.wav>");
    m_Game->AdvancePage();
    EXPECT_EQ(Script(5).IsPlaying(), 1);
    // A voice started now stops the other voices, but not itself.
    Run("<SoundLoad 8, voice_long.wav>");
    Run("<SoundRun 8, Play>");
    EXPECT_EQ(Script(5).HasBuffer(), 0);
    EXPECT_EQ(Script(8).IsPlaying(), 1);
    EXPECT_EQ(Record(8).playing, 1);
}

TEST_F(GameMainSoundTest, RecordsFollowPlayPauseAndStop) {
    Run("<SoundLoad 2, long.wav>");
    EXPECT_STREQ(Record(2).fileName, "long.wav");
    struct Step {
        const char* tag;
        int playing, paused, fadedOut, isPlaying;
    } steps[] = {
        {"<SoundRun 2, Play>", 1, 0, 0, 1},
        {"<SoundRun 2, Pause>", 0, 1, 0, 0},
        {"<SoundRun 2, Pause>", 1, 0, 0, 1},
        {"<SoundRun 2, Pause>", 0, 1, 0, 0},
        // Play on a paused sound plays on from where it was: it is playing.
        {"<SoundRun 2, Play>", 1, 0, 0, 1},
        {"<SoundRun 2, Stop>", 0, 0, 0, 0},
        {"<SoundRun 2, Play, ON, 100>", 1, 0, 0, 1},
        {"<SoundFade 2, Out, 100>", 1, 0, 1, 1},
        {"<SoundFade 2, In, 100>", 1, 0, 0, 1},
        {"<SoundRun 2, Stop, ON, 100>", 0, 0, 1, 1},
        {"<SoundRun 2, Play>", 1, 0, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tag);
        Run(s.tag);
        EXPECT_EQ(Record(2).playing, s.playing);
        EXPECT_EQ(Record(2).paused, s.paused);
        EXPECT_EQ(Record(2).fadedOut, s.fadedOut);
        EXPECT_EQ(Script(2).IsPlaying(), s.isPlaying);
    }
    // A name longer than the record's field is cut there, terminated.
    const std::string longName(40, 'x');
    Run("<SoundLoad 3, " + longName + ">");
    EXPECT_EQ(std::string(Record(3).fileName), longName.substr(0, 31));
    // "ALL" empties every record.
    Run("<SoundInit ALL>");
    for (int c = 0; c < StorySound::kChannels; ++c) {
        EXPECT_EQ(Record(c).fileName[0], '\0');
        EXPECT_EQ(Record(c).loop, 0);
        EXPECT_EQ(Script(c).HasBuffer(), 0);
    }
}

TEST_F(GameMainSoundTest, SettingsOfTheRecordHoldForTheNextSoundOfTheChannel) {
    Run("<SoundDir 3, Left>");
    Run("<SoundVolume 3, -1500>");
    Run("<SoundLoop 3, ON>");
    Run("<SoundMute 4, ON>");
    Run("<SoundPlay 3, long.wav>");
    EXPECT_EQ(DsPan(Script(3)), -10000);
    EXPECT_EQ(Script(3).GetLevels().script, -1500);
    EXPECT_EQ(Script(3).IsLoop(), 1);
    EXPECT_EQ(Record(3).pan, -10000);
    EXPECT_EQ(Record(3).volume, -1500);
    // The script's mute holds across every volume change, until the script lifts it.
    Run("<SoundPlay 4, long.wav>");
    Run("<SoundPlay 2, long.wav>");
    EXPECT_EQ(DsVolume(Script(4)), -10000);
    EXPECT_EQ(Record(4).mute, 1);
    Run("<SoundMute 4, OFF>");
    EXPECT_EQ(DsVolume(Script(4)), -250);
    // Music loops unless the script says otherwise.
    Run("<SoundPlay 1, tone.ogg>");
    EXPECT_EQ(Record(1).loop, 1);
    EXPECT_EQ(Script(1).IsLoop(), 1);
    Run("<SoundLoopPos 1, 1500>");
    EXPECT_EQ(Record(1).loopPosition, 1500);
    EXPECT_EQ(Script(1).GetLoopPositionMode(), 1);
    Run("<SoundLoopPos 1, 0>");
    EXPECT_EQ(Script(1).GetLoopPositionMode(), 0);
    // A channel number outside 0-19 does nothing.
    StorySound::Records before;
    std::memcpy(before, m_Game->m_Sound.record, sizeof before);
    for (const char* tag : {"<SoundPlay 20, short.ogg>", "<SoundPlay -1, short.ogg>",
                            "<SoundMute 20, ON>", "<SoundInit 20>", "<SoundRun 25, Stop>"})
        Run(tag);
    EXPECT_EQ(std::memcmp(before, m_Game->m_Sound.record, sizeof before), 0);
}

TEST_F(GameMainSoundTest, VolumeSetsAtOnceOrSlides) {
    Run("<SoundPlay 2, long.wav>");
    Run("<SoundVolume 2, -3000>");
    EXPECT_EQ(DsVolume(Script(2)), -3175);  // 70 % of the effects' 97.5 %
    EXPECT_FALSE(Listed(&Script(2)));
    Run("<SoundVolume 2, -6000, 300>");
    EXPECT_TRUE(Listed(&Script(2)));
    EXPECT_EQ(Record(2).volume, -6000);
    ASSERT_TRUE(RunUntil([&] { return !Listed(&Script(2)); }));
    EXPECT_EQ(Script(2).GetLevels().script, -6000);
}

TEST_F(GameMainSoundTest, InSkipModeOnlyMusicIsHeard) {
    m_Game->m_Settings[SystemSettings::kSkipMode] = 1;
    Run("<SoundPlay 2, long.wav>");
    Run("<SoundPlay 7, voice.ogg>");
    Run("<SoundPlay 0, tone.ogg>");
    EXPECT_EQ(Script(2).HasBuffer(), 1);
    EXPECT_EQ(Script(2).IsPlaying(), 0);
    EXPECT_EQ(Record(2).playing, 1);
    EXPECT_EQ(Script(7).IsPlaying(), 0);
    EXPECT_EQ(m_Game->m_Flags.bgmLowered, 0);
    EXPECT_EQ(Script(0).IsPlaying(), 1);
}

TEST_F(GameMainSoundTest, SystemSoundsAndWhatLeavingTheStoryKeeps) {
    EXPECT_EQ(m_Game->PlaySystemSound(20, "long.wav", 0), 0);
    EXPECT_EQ(m_Game->GetSystemSound(-1), nullptr);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(20), 0);
    for (int c : {1, 3, 4, 7}) ASSERT_EQ(m_Game->PlaySystemSound(c, "tone.ogg", 1), 1);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(3), 1);
    EXPECT_EQ(m_Game->PauseSystemSound(3), 1);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(3), 0);
    EXPECT_EQ(m_Game->PauseSystemSound(3), 1);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(3), 1);
    // A stop with a fade fades out from the channel's volume and stops; without, it frees.
    ASSERT_EQ(m_Game->StopSystemSound(7, 100), 1);
    EXPECT_TRUE(Listed(&System(7)));
    ASSERT_TRUE(RunUntil([&] { return !m_Game->IsSystemSoundPlaying(7); }));
    EXPECT_EQ(System(7).HasBuffer(), 1);
    ASSERT_EQ(m_Game->StopSystemSound(7), 1);
    EXPECT_EQ(System(7).HasBuffer(), 0);
    // The script's system sound plays on system channel 1, streamed.
    Run("<SysSoundPlay tone.ogg, ON, 100>");
    EXPECT_EQ(System(1).GetSoundBuffer()->GetType(), SOUNDBUFFER_STREAM);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(1), 1);
    EXPECT_TRUE(Listed(&System(1)));
    // A fade-in from silence.
    ASSERT_EQ(m_Game->PlaySystemSound(2, "long.wav", 0, 100), 1);
    EXPECT_EQ(DsVolume(System(2)), -10000);
    ASSERT_TRUE(RunUntil([&] { return !Listed(&System(2)); }));
    EXPECT_EQ(DsVolume(System(2)), -500);
    // Turning skip on stops the system channels 2-19, not the music (skip needs the system
    // buttons shown).
    Run("<SystemIcon ON>");
    Set(SystemSettings::kSkipUnread, 1);
    m_Game->SetSkipMode(1);
    ASSERT_EQ(m_Game->IsSkipMode(), 1);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(4), 0);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(1), 1);
    m_Game->SetSkipMode(0);
    m_Game->PauseSystemSound(4);
    // Leaving a picture-gallery story keeps system channel 1 and a playing channel 4.
    Run("<SoundPlay 0, tone.ogg>");
    m_Game->m_ReturnMode = RETURN_PICTURE_GALLERY;
    m_Game->StopStorySounds();
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(1), 1);
    EXPECT_EQ(m_Game->IsSystemSoundPlaying(4), 1);
    EXPECT_EQ(System(3).HasBuffer(), 0);
    EXPECT_EQ(Script(0).HasBuffer(), 0);
    m_Game->m_ReturnMode = RETURN_STORY;
    m_Game->StopStorySounds();
    EXPECT_EQ(System(1).HasBuffer(), 0);
}

TEST_F(GameMainSoundTest, ANewPlayThroughStartsFromEmptyRecords) {
    Run("<SoundPlay 0, tone.ogg>");
    Run("<SoundLoop 0, OFF>");
    Run("<SoundPlay 2, long.wav>");
    m_Game->LeaveStory();
    m_Game->StartStory(nullptr, nullptr);
    EXPECT_EQ(m_Game->m_Sound.scriptCount, 20);
    for (int c = 0; c < StorySound::kChannels; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Record(c).fileName[0], '\0');
        EXPECT_EQ(Record(c).playing, 0);
        EXPECT_EQ(Record(c).loop, c < 2 ? 1 : 0);  // music loops
        EXPECT_EQ(Script(c).HasBuffer(), 0);
    }
}

// A save brings back what the channels played: the sound, its loop, level and pan, playing or
// paused.
TEST_F(GameMainSoundTest, ALoadedSavePlaysItsChannelsAgain) {
    Run("<SoundPlay 0, tone.ogg>");
    Run("<SoundLoad 2, long.wav>");
    Run("<SoundRun 2, Play>");
    Run("<SoundRun 2, Pause>");
    Run("<SoundLoad 3, long.wav>");
    ASSERT_EQ(Script(0).IsPlaying(), 1);
    ASSERT_EQ(Script(2).IsPaused(), 1);
    ChannelRecord saved[StorySound::kChannels];
    std::memcpy(saved, m_Game->m_Sound.record, sizeof saved);
    ASSERT_EQ(m_Game->SaveGame("sound.sav"), 1);
    m_Game->StartStory(nullptr, nullptr);
    m_App.GetUpdateCross()->Finish();
    Run("<SoundPlay 4, short.ogg>");
    ASSERT_EQ(m_Game->LoadGame("sound.sav"), 1);
    EXPECT_EQ(std::memcmp(saved, m_Game->m_Sound.record, sizeof saved), 0);
    EXPECT_EQ(Script(0).IsPlaying(), 1);
    EXPECT_EQ(Script(0).IsLoop(), 1);
    EXPECT_EQ(Script(2).IsPaused(), 1);
    EXPECT_EQ(Script(2).IsPlaying(), 0);
    EXPECT_EQ(Script(3).HasBuffer(), 1);  // loaded, not played
    EXPECT_EQ(Script(3).IsPlaying(), 0);
    EXPECT_EQ(Script(4).HasBuffer(), 0);
}

}  // namespace
