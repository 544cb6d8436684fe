// Sound channels on Wine's DirectSound: loading by the sound search order, play, pause and stop,
// the levels handed to the buffer, and the fades and the slide in the channel's own task.
#include "game/sound/win32/SoundProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/game/sound/win32/StorySoundFixture.h"

namespace {

class SoundProcessTest : public StorySoundFixture {
protected:
    // A channel of the story's own, so that it lives as long as the application.
    CSoundProcess& Channel(int n = 2) { return m_Game->m_Sound.script[n]; }
    std::string LogText() {
        std::ifstream f(m_Dir + "GameErrorLog.txt", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

TEST_F(SoundProcessTest, LoadsBySoundSearchOrderAndKeepsItsSoundWhenANameIsMissing) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("both.ogg", SOUNDBUFFER_STATIC), 1);
    WAVEFORMATEX format = {};
    ASSERT_EQ(s.GetSoundBuffer()->GetBuffer()->GetFormat(&format, sizeof format, nullptr), DS_OK);
    EXPECT_EQ(format.nChannels, 2);  // the music archive's stereo tone comes first
    EXPECT_STREQ(s.GetFileName(), "both.ogg");
    ASSERT_EQ(s.Load("voice.ogg", SOUNDBUFFER_STREAM), 1);
    EXPECT_EQ(s.GetSoundBuffer()->GetType(), SOUNDBUFFER_STREAM);
    IDirectSoundBuffer* before = s.GetSoundBuffer()->GetBuffer();
    // A name in no sound archive: reported, and the channel keeps the sound it had.
    EXPECT_EQ(s.Load("nowhere.ogg", SOUNDBUFFER_STATIC), 1);
    EXPECT_EQ(s.GetSoundBuffer()->GetBuffer(), before);
    EXPECT_STREQ(s.GetFileName(), "voice.ogg");
    EXPECT_NE(LogText().find("nowhere.ogg"), std::string::npos);
    EXPECT_EQ(s.Play(0), 1);
    EXPECT_EQ(s.IsPlaying(), 1);
    // Data that makes no buffer leaves the channel empty: every operation then does nothing.
    const uint8_t junk[300] = {};
    EXPECT_EQ(s.CreateBuffer(junk, sizeof junk, SOUNDBUFFER_STREAM), 0);
    EXPECT_EQ(s.HasBuffer(), 0);
    EXPECT_EQ(s.Play(0), 0);
    EXPECT_EQ(s.FadeIn(100, 1), 0);
    EXPECT_EQ(s.IsPlaying(), 0);
    EXPECT_FALSE(Listed(&s));
}

TEST_F(SoundProcessTest, StopPausesAndPlayResumesWhereItStopped) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    ASSERT_EQ(s.Play(0), 1);
    ASSERT_TRUE(RunUntil([&] { return DsPosition(s) > 44100; }));  // a quarter second in
    ASSERT_EQ(s.Stop(), 1);
    EXPECT_EQ(s.GetPlayingFlag(), 0);
    EXPECT_EQ(s.IsPaused(), 1);
    const DWORD at = DsPosition(s);
    ASSERT_EQ(s.Play(0), 1);
    EXPECT_GE(DsPosition(s), at);
    EXPECT_EQ(s.GetPlayingFlag(), 1);
    // TogglePause pauses and plays on with the sound's own loop flag.
    ASSERT_EQ(s.Play(1), 1);
    EXPECT_EQ(s.TogglePause(), 1);
    EXPECT_EQ(s.IsPlaying(), 0);
    EXPECT_EQ(s.TogglePause(), 1);
    EXPECT_EQ(s.IsPlaying(), 1);
    EXPECT_EQ(s.IsLoop(), 1);
    // Loop-position mode counts as looping, whatever the buffer was given.
    s.SetLoopPosition(1, 500);
    EXPECT_EQ(s.IsLoop(), 1);
    s.Free();
    EXPECT_EQ(s.HasBuffer(), 0);
    EXPECT_STREQ(s.GetFileName(), "");
    EXPECT_EQ(s.GetLoopPositionMode(), 0);
}

TEST_F(SoundProcessTest, TheLevelsReachTheBufferInHundredthsOfADecibel) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    ASSERT_EQ(s.Play(1), 1);
    struct Case {
        const char* what;
        void (CSoundProcess::*set)(int32_t);
        int32_t value, stored;
        LONG volume;
    } cases[] = {
        {"master", &CSoundProcess::SetMasterLevel, -2000, -2000, -2000},
        {"kind", &CSoundProcess::SetKindLevel, -250, -250, -2200},
        {"script", &CSoundProcess::SetScriptLevel, -5000, -5000, -6100},
        {"script clamped", &CSoundProcess::SetScriptLevel, -20000, -10000, -10000},
        {"script back", &CSoundProcess::SetScriptLevel, 0, 0, -2200},
        {"master clamped", &CSoundProcess::SetMasterLevel, 500, 0, -250},
        {"channel mute", &CSoundProcess::SetChannelMute, 1, 1, -10000},
        {"global mute as well", &CSoundProcess::SetGlobalMute, 1, 1, -10000},
        {"channel mute lifted, global still on", &CSoundProcess::SetChannelMute, 0, 0, -10000},
        {"both lifted", &CSoundProcess::SetGlobalMute, 0, 0, -250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (s.*c.set)(c.value);
        EXPECT_EQ(DsVolume(s), c.volume);
    }
    EXPECT_EQ(s.GetLevels().master, 0);
    EXPECT_EQ(s.GetLevels().script, 0);
    // The fade level is set without being applied.
    s.SetFadeLevel(-5000);
    EXPECT_EQ(DsVolume(s), -250);
    for (auto [pan, stored] : {std::pair{20000, 10000}, {-600, -600}, {-20000, -10000}}) {
        s.SetPan(pan);
        EXPECT_EQ(s.GetLevels().pan, stored);
        EXPECT_EQ(DsPan(s), stored);
    }
    // A new sound gets the channel's levels and pan.
    ASSERT_EQ(s.Load("short.ogg", SOUNDBUFFER_STATIC), 1);
    EXPECT_EQ(DsVolume(s), -250);
    EXPECT_EQ(DsPan(s), -10000);
}

TEST_F(SoundProcessTest, AFadeInRunsInTheChannelsTaskUntilItEnds) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    s.SetKindLevel(-1000);
    ASSERT_EQ(s.Play(1), 1);
    EXPECT_FALSE(Listed(&s));
    ASSERT_EQ(s.FadeIn(300, 1), 1);
    EXPECT_EQ(DsVolume(s), -10000);  // silent at once
    EXPECT_TRUE(Listed(&s));
    EXPECT_EQ(s.GetName(), "CSoundProcess::【♪】long.wav");
    ASSERT_TRUE(RunUntil([&] { return !Listed(&s); }));
    EXPECT_EQ(s.GetLevels().fade, 0);
    EXPECT_EQ(DsVolume(s), -1000);
    // A fade of no time ends in the next frame with its end value.
    ASSERT_EQ(s.FadeOut(0, 0), 1);
    Frame();
    EXPECT_FALSE(Listed(&s));
    EXPECT_EQ(s.GetLevels().fade, -10000);
    EXPECT_EQ(s.IsPlaying(), 1);  // a fade-out alone does not stop
}

TEST_F(SoundProcessTest, AFadeAndASlideOfOneChannelBothFinish) {
    struct Case {
        const char* what;
        uint32_t fadeMs, slideMs;
    } cases[] = {{"the fade ends first", 150, 600}, {"the slide ends first", 600, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundProcess& s = Channel();
        ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
        ASSERT_EQ(s.Play(1), 1);
        ASSERT_EQ(s.FadeIn(c.fadeMs, 1), 1);
        ASSERT_EQ(s.SlideScriptLevel(-2000, c.slideMs), 1);
        ASSERT_TRUE(RunUntil([&] { return !Listed(&s); }));
        EXPECT_EQ(s.GetLevels().fade, 0);
        EXPECT_EQ(s.GetLevels().script, -2000);
        EXPECT_EQ(DsVolume(s), -2000);
        s.Free();
    }
}

TEST_F(SoundProcessTest, AfterAFadeOutThatStoppedItPlaysAtItsLevel) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    s.SetKindLevel(-500);
    ASSERT_EQ(s.Play(1), 1);
    ASSERT_EQ(s.FadeOutAndStop(200, 1), 1);
    // From the channel's own volume: no step down at the start.
    EXPECT_EQ(DsVolume(s), -500);
    ASSERT_TRUE(RunUntil([&] { return !Listed(&s); }));
    EXPECT_EQ(s.IsPlaying(), 0);
    EXPECT_EQ(s.IsPaused(), 1);
    EXPECT_EQ(s.GetPlayingFlag(), 0);
    EXPECT_EQ(s.GetLevels().fade, 0);
    // Resumed either way, it is heard at its level, not near silence.
    ASSERT_EQ(s.TogglePause(), 1);
    EXPECT_EQ(DsVolume(s), -500);
    ASSERT_EQ(s.FadeOutAndStop(50, 1), 1);
    ASSERT_TRUE(RunUntil([&] { return !s.IsPlaying(); }));
    ASSERT_EQ(s.Play(1), 1);
    EXPECT_EQ(DsVolume(s), -500);
}

TEST_F(SoundProcessTest, FreeForgetsARampThatWasRunning) {
    CSoundProcess& s = Channel();
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    ASSERT_EQ(s.Play(1), 1);
    ASSERT_EQ(s.SlideScriptLevel(-5000, 5000), 1);
    ASSERT_EQ(s.FadeOutAndStop(5000, 1), 1);
    Frame();
    s.Free();
    EXPECT_FALSE(Listed(&s));
    EXPECT_FALSE(s.GetRamp().IsRunning());
    // Freed, loaded again and started again within one frame: the new fade runs, the old slide
    // does not come back.
    ASSERT_EQ(s.Load("long.wav", SOUNDBUFFER_STATIC), 1);
    ASSERT_EQ(s.Play(1), 1);
    ASSERT_EQ(s.FadeIn(100, 1), 1);
    m_App.GetTaskList()->Sweep();
    EXPECT_TRUE(Listed(&s));
    ASSERT_TRUE(RunUntil([&] { return !Listed(&s); }));
    EXPECT_EQ(s.GetLevels().script, 0);
    EXPECT_EQ(s.IsPlaying(), 1);
    EXPECT_EQ(DsVolume(s), 0);
}

TEST_F(SoundProcessTest, PlayFromLoopPositionZeroPlaysOnce) {
    CSoundProcess& s = Channel(0);
    ASSERT_EQ(s.LoadStream("short.ogg"), 1);
    ASSERT_EQ(s.PlayFromLoopPosition(0), 1);
    EXPECT_EQ(s.IsLoop(), 1);
    EXPECT_TRUE(RunUntil([&] { return !s.IsPlaying(); }, 5000));
}

}  // namespace
