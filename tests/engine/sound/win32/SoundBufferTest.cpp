// Sound buffers on Wine's DirectSound (the rig's ALSA sink): creation from each kind of file,
// the refusals of damaged files, and the play, pause and volume rules. The refill timer's tests
// need real time: SoundBufferRealTimeTest.cpp.
#include "engine/sound/win32/SoundBuffer.h"

#include <gtest/gtest.h>

#include "tests/engine/sound/win32/SoundBufferFixture.h"
#include "tests/support/sound/SoundFixture.h"

namespace {

class SoundBufferTest : public qmtest::SoundBufferFixture {};

TEST_F(SoundBufferTest, MakesStaticBuffersOfEveryKind) {
    for (const char* name : {"t440_m22.wav", "t880_s44_ima.wav", "t440_s44.mp3",
                             "t440_s44_id3both.mp3", "t440_m22.ogg", "short440_m44.ogg"}) {
        SCOPED_TRACE(name);
        CSoundBuffer b;
        ASSERT_EQ(Create(b, qmtest::ReadSoundFixture(name), 1), 0);
        EXPECT_EQ(b.GetType(), SOUNDBUFFER_STATIC);
        EXPECT_NE(b.GetBuffer(), nullptr);
        EXPECT_EQ(CSoundManager::Unregister(&b), 0);  // only streams are registered
    }
}

TEST_F(SoundBufferTest, RefusesDamagedFilesWithTheirCodes) {
    std::vector<uint8_t> wav = qmtest::ReadSoundFixture("t440_m22.wav");
    std::vector<uint8_t> longData = wav, shortFmt = wav, unknown = wav;
    qmtest::PutLe32(longData, 40, uint32_t(wav.size()));  // "data" size past the end
    qmtest::PutLe32(shortFmt, 16, 12);                     // "fmt " of 12 bytes
    unknown[20] = 0x34, unknown[21] = 0x12;                // a format tag no codec knows
    std::vector<uint8_t> mp3 = qmtest::ReadSoundFixture("t440_s44.mp3");
    std::vector<uint8_t> badRate = mp3;
    badRate[2] |= 0x0C;
    std::vector<uint8_t> garbage(1000, 0x41);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int flags, expected;
    } cases[] = {
        {"data size past the end", longData, 1, SOUND_NO_DATA},
        {"short fmt", shortFmt, 1, SOUND_NO_FMT},
        {"unknown format", unknown, 1, SOUND_UNSUPPORTED_FORMAT},
        {"reserved MP3 sampling rate", badRate, 1, 1},
        {"neither WAVE, MP3 nor Ogg", garbage, 1, 7},
        {"empty", {}, 1, SOUND_ALREADY_PLAYING},
        {"stream of a damaged WAVE", longData, 2, 1},
        {"stream of garbage", garbage, 2, 1},
        {"stream of a short MP3", mp3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundBuffer b;
        EXPECT_EQ(Create(b, c.data, c.flags), c.expected);
        EXPECT_EQ(b.GetBuffer(), nullptr);
        EXPECT_EQ(b.Play(0), SOUND_NO_BUFFER);
        EXPECT_EQ(CSoundManager::Unregister(&b), 0);
    }
    CSoundBuffer b;
    EXPECT_EQ(Create(b, wav, 0), 0);
    EXPECT_EQ(b.GetBuffer(), nullptr);
}

TEST_F(SoundBufferTest, PlayPauseAndVolumeRules) {
    CSoundBuffer b;
    ASSERT_EQ(Create(b, qmtest::ReadSoundFixture("long440_s44.wav"), 1), 0);
    EXPECT_EQ(b.Pause(), 1);  // not playing
    EXPECT_EQ(b.SetVolume(-1200), 0);
    EXPECT_EQ(b.Play(0), 0);
    EXPECT_EQ(b.Play(0), SOUND_ALREADY_PLAYING);
    EXPECT_EQ(b.Pause(), 0);
    EXPECT_EQ(b.IsPlaying(), 0);
    EXPECT_EQ(b.Play(1), 0);
    EXPECT_EQ(b.IsLoop(), 1);
    EXPECT_EQ(b.IsPlaying(), 1);
    for (int bad : {1, -10001}) {
        EXPECT_EQ(b.SetVolume(bad), 1);
        LONG v = 0;
        b.GetBuffer()->GetVolume(&v);
        EXPECT_EQ(v, -1200);
    }
    b.Mute(1);
    EXPECT_EQ(b.SetVolume(-300), 0);
    LONG v = 0;
    b.GetBuffer()->GetVolume(&v);
    EXPECT_EQ(v, DSBVOLUME_MIN);
    b.Mute(0);
    b.GetBuffer()->GetVolume(&v);
    EXPECT_EQ(v, -300);
    b.Stop();
    EXPECT_EQ(b.IsPlaying(), 0);
}


}  // namespace
