/*
 * Decodes Ogg Vorbis fixtures through COggVorbis and checks the PCM by its tone, loudness, length
 * and silence. Most tests open a fixture from memory, read it in requests of a chosen size and
 * look at both the samples and the result of each request, where 99 means that the stream has
 * ended. Looping is tested by comparing stretches of the output with each other or with a plain
 * first pass. Files with a false end position are made by patching the last page and renewing its
 * checksum, so that the position is the only thing wrong with them.
 */
#include "engine/sound/core/OggVorbis.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/sound/SoundFixture.h"

namespace {

// Holds the samples of a run of requests and what each request returned, in order, so a test can
// tell which one met the end.
struct Decoded {
    std::vector<int16_t> pcm;
    std::vector<int> results;
};

// Reads `bytes` of PCM in requests of `request` bytes.
Decoded ReadAll(COggVorbis& ogg, size_t bytes, uint32_t request, int loop) {
    Decoded d;
    d.pcm.resize(bytes / 2);
    uint8_t* p = reinterpret_cast<uint8_t*>(d.pcm.data());
    for (size_t at = 0; at < bytes; at += request) {
        // The last request is cut to what is left: 44100 bytes in requests of 10000 make four full
        // ones and one of 4100.
        uint32_t n = uint32_t(std::min<size_t>(request, bytes - at));
        d.results.push_back(ogg.Read(p + at, n, loop));
    }
    return d;
}

// The checksum of an Ogg page: highest bit first, starting from 0 and with no final inversion, so
// the common reflected CRC-32 would not match.
uint32_t OggCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Rewrites the granule position of the last page, with its checksum.
void SetLastGranule(std::vector<uint8_t>& f, int64_t granule) {
    // Each match replaces the one before, so the scan ends on the last page header, whose granule
    // position gives the length of the stream.
    size_t last = 0;
    for (size_t i = 0; i + 4 <= f.size(); ++i)
        if (std::memcmp(&f[i], "OggS", 4) == 0) last = i;
    for (int i = 0; i < 8; ++i) f[last + 6 + i] = uint8_t(uint64_t(granule) >> (8 * i));
    // The checksum is defined over the page with its own field zero, so the field must be cleared
    // before the sum is taken. The sum runs to the end of the file, which requires that nothing
    // follows the last page.
    std::memset(&f[last + 22], 0, 4);
    uint32_t crc = OggCrc(&f[last], f.size() - last);
    qmtest::PutLe32(f, last + 22, crc);
}

class OggVorbisTest : public testing::Test {
protected:
    void Open(const char* name) {
        file = qmtest::ReadSoundFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        ASSERT_EQ(ogg.OpenMemory(file.data(), uint32_t(file.size())), 0);
    }
    // The bytes stay here while the decoder reads them. Members are destroyed in reverse order, so
    // the decoder goes before its data.
    std::vector<uint8_t> file;
    COggVorbis ogg;
};

TEST_F(OggVorbisTest, DecodesEachFixtureToItsToneAndLength) {
    struct Case {
        const char* name;
        int channels, rate;
        double seconds, frequency;
    } cases[] = {
        {"t440_m22.ogg", 1, 22050, 1.0, 440},   {"t880_s44.ogg", 2, 44100, 1.0, 880},
        {"short440_m44.ogg", 1, 44100, 0.3, 440}, {"long880_m22.ogg", 1, 22050, 3.0, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name);
        const WaveFormatFields* f = ogg.GetFormat();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->formatTag, 1);
        EXPECT_EQ(f->channels, c.channels);
        EXPECT_EQ(f->samplesPerSec, uint32_t(c.rate));
        EXPECT_EQ(f->blockAlign, 2 * c.channels);
        EXPECT_EQ(f->avgBytesPerSec, uint32_t(c.rate * 2 * c.channels));
        // The added half rounds to the nearest frame: 0.3 s at 44100 Hz gives 13230 even if the
        // product falls slightly short.
        uint32_t frames = uint32_t(c.seconds * c.rate + 0.5);
        ASSERT_EQ(ogg.GetPcmSize(), frames * 2u * c.channels);
        Decoded d = ReadAll(ogg, ogg.GetPcmSize(), 10000, 0);
        // Reading exactly the reported size must not report the end yet.
        for (int r : d.results) EXPECT_NE(r, 99);
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_NEAR(qmtest::ToneFrequency(d.pcm.data(), frames, c.channels, c.rate, ch),
                        c.frequency, 3);
            // A sine with half of full scale as its peak has an RMS of 0.5 / 1.414, about 0.354.
            EXPECT_NEAR(qmtest::Rms(d.pcm.data(), frames, c.channels, ch), 0.5 / std::sqrt(2), 0.02);
        }
        // The next request finds the end: silence and 99, and so does every later one.
        std::vector<int16_t> tail(1000, 1);
        EXPECT_EQ(ogg.Read(tail.data(), 2000, 0), 99);
        EXPECT_EQ(qmtest::LongestSilence(tail.data(), 1000, 1), 1000u);
        EXPECT_EQ(ogg.Read(tail.data(), 2000, 0), 99);
        ogg.Close();
        EXPECT_EQ(ogg.GetFormat(), nullptr);
        EXPECT_EQ(ogg.GetPcmSize(), 0u);
    }
}

TEST_F(OggVorbisTest, LoopingRestartsWithoutAGap) {
    Open("short440_m44.ogg");
    // 1 s of a 0.3 s sound, in requests that do not divide its length.
    Decoded d = ReadAll(ogg, 88200, 3000, 1);
    for (int r : d.results) EXPECT_NE(r, 99);
    // The sound is 26460 bytes long, so the ninth request of 3000 crosses the first seam. A
    // restart that padded that request with zeros would show here as a long silence.
    EXPECT_LT(qmtest::LongestSilence(d.pcm.data(), 44100, 1), 3u);
    EXPECT_NEAR(qmtest::ToneFrequency(d.pcm.data(), 44100, 1, 44100), 440, 5);
    // Sample by sample it repeats with the sound's period.
    size_t period = 13230;
    // Compares 1000 samples of the second pass with the same place in the third, from 13330 and
    // 26560.
    EXPECT_EQ(std::memcmp(&d.pcm[period + 100], &d.pcm[2 * period + 100], 2000), 0);
}

TEST_F(OggVorbisTest, ALoopPointContinuesFromThere) {
    Open("t440_m22.ogg");
    Decoded once = ReadAll(ogg, ogg.GetPcmSize(), 4410, 0);
    // Reading again from the start takes both steps: samples left in the carry would otherwise be
    // served before the newly decoded ones.
    ogg.ClearCarry();
    ogg.SeekTime(0);
    // The loop point is in milliseconds: 500 at 22050 Hz is sample 11025. It makes the reads below
    // go on although they pass 0 for loop.
    ogg.SetLoopPoint(500);
    // 1 s, then the second half again and again.
    Decoded d = ReadAll(ogg, 44100 + 2 * 22050, 4410, 0);
    for (int r : d.results) EXPECT_NE(r, 99);
    EXPECT_EQ(std::memcmp(&d.pcm[0], &once.pcm[0], 44100), 0);
    EXPECT_EQ(std::memcmp(&d.pcm[22050], &once.pcm[11025], 2000), 0);
    // The first repeat lasts 11025 samples, so the second begins at 33075.
    EXPECT_EQ(std::memcmp(&d.pcm[22050 + 11025], &once.pcm[11025], 2000), 0);
    // Closing keeps the loop point.
    ogg.Close();
    EXPECT_EQ(ogg.GetLoopPoint(), 500u);
}

TEST_F(OggVorbisTest, ALoopPointAtOrPastTheEndEndsTheStream) {
    // The sound lasts 1000 ms, so the first value is exactly its end and the last is the largest
    // the parameter can hold.
    for (uint32_t point : {1000u, 1001u, 60000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(point);
        Open("t440_m22.ogg");
        ogg.SetLoopPoint(point);
        // The 8820 extra bytes are two whole requests past the end, samples 22050 to 26459, and
        // they must be silent.
        Decoded d = ReadAll(ogg, ogg.GetPcmSize() + 8820, 4410, 0);
        EXPECT_EQ(d.results.back(), 99);
        EXPECT_EQ(qmtest::LongestSilence(&d.pcm[22050], 4410, 1), 4410u);
    }
}

TEST_F(OggVorbisTest, ServesSmallRequestsFromTheCarry) {
    Open("t440_m22.ogg");
    std::vector<int16_t> whole(22050);
    ASSERT_EQ(ogg.Read(whole.data(), 44100, 0), 1);
    ogg.ClearCarry();
    ogg.SeekTime(0);
    // The first sample is decoded with a block of them; the rest of the block waits in the carry,
    // and the next requests are served from there without decoding.
    std::vector<int16_t> pieces(22050);
    ASSERT_EQ(ogg.Read(&pieces[0], 2, 0), 1);
    size_t at = 1, fromCarry = 0;
    while (at < 1000 && ogg.Read(&pieces[at], 2, 0) == 0) ++at, ++fromCarry;
    EXPECT_GT(fromCarry, 50u);
    EXPECT_LT(fromCarry, COggVorbis::kBlockSize / 2);
    // A request that returned something other than 0 has still filled its sample, so the index
    // steps past it.
    ++at;
    ASSERT_NE(ogg.Read(&pieces[at], uint32_t(2 * (22050 - at)), 0), 99);
    // Equality with the single large read shows that no sample was lost or doubled where the carry
    // ran out.
    EXPECT_EQ(pieces, whole);
}

TEST_F(OggVorbisTest, RefusesWhatIsNotUsableOgg) {
    std::vector<uint8_t> good = qmtest::ReadSoundFixture("t440_m22.ogg");
    std::vector<uint8_t> negative = good, truncated = good;
    SetLastGranule(negative, -5);
    truncated.resize(200);
    struct Case {
        const char* what;
        const void* data;
        size_t size;
        int memory, copy;
    } cases[] = {
        {"null", nullptr, 100, 1, 1},
        {"not OggS", "RIFF....WAVE", 12, 2, 2},
        {"three bytes", "Ogg", 3, 2, 2},
        {"cut after the first page", truncated.data(), truncated.size(), 3, 1},
        {"negative PCM total", negative.data(), negative.size(), 3, 1},
    };
    // Both ways of opening get an object of their own, since they report the same bad data with
    // different codes: 3 and 1 for a damaged Ogg file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COggVorbis a, b;
        EXPECT_EQ(a.OpenMemory(c.data, uint32_t(c.size)), c.memory);
        EXPECT_EQ(b.OpenMemoryCopy(c.data, uint32_t(c.size)), c.copy);
        EXPECT_FALSE(a.IsOpen());
        EXPECT_FALSE(b.IsOpen());
    }
}

TEST_F(OggVorbisTest, AnEndPositionPastTheDataGivesTheDecodableLength) {
    std::vector<uint8_t> absurd = qmtest::ReadSoundFixture("t440_m22.ogg");
    SetLastGranule(absurd, int64_t(1) << 40);
    ASSERT_EQ(ogg.OpenMemory(absurd.data(), uint32_t(absurd.size())), 0);
    // The false total of 2^40 samples must not reach the size, or a caller would allocate by it.
    EXPECT_LT(ogg.GetPcmSize(), 44100u + COggVorbis::kBlockSize);
    std::vector<uint8_t> pcm(ogg.GetPcmSize() + 4096);
    EXPECT_EQ(ogg.Read(pcm.data(), uint32_t(pcm.size()), 0), 99);
}

TEST_F(OggVorbisTest, APrivateCopyOutlivesTheCallersData) {
    std::vector<uint8_t> data = qmtest::ReadSoundFixture("t440_m22.ogg");
    ASSERT_EQ(ogg.OpenMemoryCopy(data.data(), uint32_t(data.size())), 0);
    // Wiping and then freeing the caller's bytes makes a decoder that still pointed at them fail
    // the tone check.
    std::fill(data.begin(), data.end(), 0);
    data.clear();
    data.shrink_to_fit();
    Decoded d = ReadAll(ogg, 44100, 4410, 0);
    EXPECT_NEAR(qmtest::ToneFrequency(d.pcm.data(), 22050, 1, 22050), 440, 3);
}

}  // namespace
