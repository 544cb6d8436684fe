// The ACM decoders under Wine: IMA ADPCM WAVE and MP3, whole and piecewise.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/core/WaveChunks.h"
#include "engine/sound/win32/Acm.h"
#include "engine/sound/win32/Mp3.h"
#include "tests/support/sound/SoundFixture.h"

namespace {

struct Pcm {
    std::vector<int16_t> samples;
    int channels = 0, rate = 0;
    // Samples are interleaved, so a frame is one sample per channel; an empty Pcm has 0 channels
    // and must not be divided by.
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Decodes everything an opened CAcm holds. The buffer gets 4096 bytes more than GetPcmSize
// reports, and the samples kept are counted from GetConvertedSize, which is read after ConvertAll
// has run. The checks are EXPECT because gtest's ASSERT macros need a function that returns void,
// so a failed conversion is recorded and the function still returns.
Pcm ConvertWhole(CAcm& acm) {
    Pcm p;
    const WAVEFORMATEX* f = acm.GetPcmFormat();
    std::vector<uint8_t> out(acm.GetPcmSize() + 4096);
    EXPECT_EQ(acm.ConvertAll(out.data()), 0);
    p.channels = f->nChannels;
    p.rate = int(f->nSamplesPerSec);
    EXPECT_EQ(f->wBitsPerSample, 16);
    p.samples.resize(acm.GetConvertedSize() / 2);
    std::memcpy(p.samples.data(), out.data(), p.samples.size() * 2);
    return p;
}

TEST(SoundDecoderTest, ConvertsImaAdpcmWaveToItsTone) {
    struct Case {
        const char* name;
        int channels, rate;
        double frequency, seconds;
    } cases[] = {
        {"t440_m22_ima.wav", 1, 22050, 440, 1.0},
        {"t880_s44_ima.wav", 2, 44100, 880, 1.0},
        {"short440_m44_ima.wav", 1, 44100, 440, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = qmtest::ReadSoundFixture(c.name);
        WaveChunks w;
        ASSERT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), WAVE_OK);
        CAcm acm;
        ASSERT_EQ(acm.OpenStream(reinterpret_cast<const WAVEFORMATEX*>(w.format.data()), w.data,
                                 w.dataSize), 0);
        Pcm p = ConvertWhole(acm);
        EXPECT_EQ(p.channels, c.channels);
        EXPECT_EQ(p.rate, c.rate);
        // ADPCM pads the last block: at most one block more than the sound.
        EXPECT_GE(p.Frames(), size_t(c.seconds * c.rate));
        // IMA ADPCM stores a sample in 4 bits, so a mono block of blockAlign bytes gives at most
        // blockAlign * 2 frames. For stereo the bound is looser than one block.
        EXPECT_LE(p.Frames(), size_t(c.seconds * c.rate) + w.fields.blockAlign * 2);
        for (int ch = 0; ch < c.channels; ++ch) {
            // Measures only the nominal length, which keeps the padding of the last block out of
            // the tone and level checks.
            size_t n = size_t(c.seconds * c.rate);
            EXPECT_NEAR(qmtest::ToneFrequency(p.samples.data(), n, p.channels, p.rate, ch),
                        c.frequency, 3);
            EXPECT_NEAR(qmtest::Rms(p.samples.data(), n, p.channels, ch), 0.354, 0.03);
        }
    }
}

TEST(SoundDecoderTest, ConvertsMp3WithAndWithoutTags) {
    struct Case {
        const char* name;
        int channels;
        double frequency;
    } cases[] = {
        {"t440_s44.mp3", 2, 440},        {"t440_s44_id3v2.mp3", 2, 440},
        {"t440_s44_id3v1.mp3", 2, 440},  {"t440_s44_id3both.mp3", 2, 440},
        {"t880_m44.mp3", 1, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = qmtest::ReadSoundFixture(c.name);
        CAcm acm;
        ASSERT_EQ(acm.Open(file.data(), uint32_t(file.size())), 0);
        Pcm p = ConvertWhole(acm);
        EXPECT_EQ(p.channels, c.channels);
        EXPECT_EQ(p.rate, 44100);
        // 1 s of sound, give or take the encoder's delay and padding (a few frames).
        EXPECT_GT(p.Frames(), 44100u - 3000);
        EXPECT_LT(p.Frames(), 44100u + 5000);
        // The middle of the sound, away from the encoder's ramps.
        const int16_t* mid = &p.samples[size_t(4410) * p.channels];
        // The window starts 0.1 s in and covers frames 4410 to 34409, which fits in the more than
        // 41100 frames expected above.
        EXPECT_NEAR(qmtest::ToneFrequency(mid, 30000, p.channels, 44100), c.frequency, 3);
        EXPECT_NEAR(qmtest::Rms(mid, 30000, p.channels), 0.354, 0.03);
    }
}

TEST(SoundDecoderTest, RefusesDamagedMp3) {
    std::vector<uint8_t> good = qmtest::ReadSoundFixture("t440_s44.mp3");
    std::vector<uint8_t> mpeg2 = qmtest::ReadSoundFixture("t440_m22_mpeg2.mp3");
    // The edits rely on this file starting with an MPEG frame header, with no tag before it. In
    // its third byte, 0x0C sets both sampling rate bits (the reserved value) and the mask 0x0F
    // clears the bitrate index (free format). In the second byte, clearing 0x06 leaves the
    // reserved layer 00.
    std::vector<uint8_t> reserved = good, freeRate = good, layer0 = good;
    reserved[2] |= 0x0C;
    freeRate[2] &= 0x0F;
    layer0[1] &= ~0x06;
    struct Case {
        const char* what;
        const std::vector<uint8_t>* data;
        int acm, mp3;
    } cases[] = {
        {"MPEG-2", &mpeg2, 8, 1}, {"reserved sampling rate", &reserved, 1, 1},
        {"free bitrate", &freeRate, 1, 1}, {"layer 00", &layer0, 1, 1},
    };
    // CAcm tells MPEG-2 apart with code 8, while CMp3 answers 1 to all four files. After a refusal
    // both must report that they are not open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAcm acm;
        EXPECT_EQ(acm.Open(c.data->data(), uint32_t(c.data->size())), c.acm);
        EXPECT_FALSE(acm.IsOpen());
        CMp3 mp3;
        EXPECT_EQ(mp3.OpenMemoryCopy(c.data->data(), uint32_t(c.data->size())), c.mp3);
        EXPECT_FALSE(mp3.IsOpen());
    }
}

TEST(SoundDecoderTest, StreamsALongMp3InPieces) {
    std::vector<uint8_t> file = qmtest::ReadSoundFixture("stream440_m44.mp3");
    CMp3 mp3;
    ASSERT_EQ(mp3.OpenMemoryCopy(file.data(), uint32_t(file.size())), 0);
    file.assign(file.size(), 0);  // the decoder has its own copy
    const WAVEFORMATEX* f = mp3.GetPcmFormat();
    ASSERT_EQ(f->nChannels, 1);
    std::vector<int16_t> pcm(44100 * 22);
    int last = 0;
    size_t at = 0;
    // CopyPcm counts in bytes and the index in samples: 44100 bytes are 22050 mono samples, half a
    // second. The buffer holds exactly 44 such pieces, 22 s, so the 20 s sound reaches its end
    // (99) before the space runs out.
    for (; at < pcm.size(); at += 22050) {
        last = mp3.CopyPcm(&pcm[at], 44100, 0);
        if (last == 99) break;
    }
    EXPECT_EQ(last, 99);
    // 20 s of tone, then silence.
    EXPECT_NEAR(qmtest::ToneFrequency(&pcm[44100], 44100 * 18, 1, 44100), 440, 2);
    // No gap of 100 samples, about 2 ms, may appear where one piece meets the next.
    EXPECT_LT(qmtest::LongestSilence(pcm.data() + 4410, 44100 * 19, 1), 100u);
    // Filled with 7 so that the silence found below must have been written by CopyPcm, which keeps
    // answering 99 after the end.
    std::vector<int16_t> tail(1000, 7);
    EXPECT_EQ(mp3.CopyPcm(tail.data(), 2000, 0), 99);
    EXPECT_EQ(qmtest::LongestSilence(tail.data(), 1000, 1), 1000u);

    mp3.Rewind();
    // One read of a second must equal the two half-second reads made at the start, byte for byte:
    // Rewind leaves no decoder state behind, and the piece size does not change the sound.
    std::vector<int16_t> again(44100);
    mp3.CopyPcm(again.data(), 88200, 0);
    EXPECT_EQ(std::memcmp(again.data(), pcm.data(), 88200), 0);
}

TEST(SoundDecoderTest, ALoopingMp3StreamNeverEnds) {
    std::vector<uint8_t> file = qmtest::ReadSoundFixture("stream440_m44.mp3");
    CMp3 mp3;
    ASSERT_EQ(mp3.OpenMemoryCopy(file.data(), uint32_t(file.size())), 0);
    std::vector<int16_t> pcm(22050);
    // 100 pieces of half a second are 50 s, so the 20 s sound passes its end twice.
    for (int i = 0; i < 100; ++i) ASSERT_NE(mp3.CopyPcm(pcm.data(), 44100, 1), 99) << i;
}

TEST(SoundDecoderTest, AShortMp3CannotBeStreamed) {
    std::vector<uint8_t> file = qmtest::ReadSoundFixture("t440_s44.mp3");
    CMp3 mp3;
    // CAcm converts this same 1 s file; only streaming refuses it.
    EXPECT_EQ(mp3.OpenMemoryCopy(file.data(), uint32_t(file.size())), 1);
    EXPECT_FALSE(mp3.IsOpen());
}

}  // namespace
