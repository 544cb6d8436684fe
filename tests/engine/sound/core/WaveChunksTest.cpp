/*
 * Checks ParseWaveChunks against fixture files and against small WAVE images built in memory. Riff
 * joins chunks with sizes that agree, PcmFmt supplies a format chunk of a chosen length, and the
 * refusal tests break one thing and compare the result code. The parser returns the sound as a
 * pointer into the caller's buffer, so the file vector must stay alive while the result is read.
 */
#include "engine/sound/core/WaveChunks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/support/sound/SoundFixture.h"

using qmtest::PutLe32;

namespace {

// A RIFF WAVE file put together chunk by chunk.
std::vector<uint8_t> Riff(std::initializer_list<std::pair<const char*, std::vector<uint8_t>>> chunks) {
    std::vector<uint8_t> f = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (auto& c : chunks) {
        size_t at = f.size();
        f.insert(f.end(), c.first, c.first + 4);
        f.resize(f.size() + 4);
        PutLe32(f, at + 4, uint32_t(c.second.size()));
        f.insert(f.end(), c.second.begin(), c.second.end());
        // Chunks start at even offsets. The pad byte is not counted in the size field: a chunk of
        // 3 bytes says 3 but takes 8 + 4.
        if (c.second.size() & 1) f.push_back(0);
    }
    PutLe32(f, 4, uint32_t(f.size() - 8));
    return f;
}

// Mono 16-bit PCM at 22050 Hz (0x5622), 2 bytes a frame. A size below 16 cuts fields off the end;
// a larger one appends zeros, so cbSize at offset 16 starts as 0.
std::vector<uint8_t> PcmFmt(size_t size = 16) {
    std::vector<uint8_t> f = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
    f.resize(size, 0);
    return f;
}

TEST(WaveChunksTest, FindsFormatAndDataOfTheFixtures) {
    struct Case {
        const char* name;
        uint16_t tag, channels;
        uint32_t rate;
        size_t formatSize;
    } cases[] = {
        {"t440_m22.wav", 1, 1, 22050, 18},
        {"t880_s44.wav", 1, 2, 44100, 18},
        {"t880_s44_ima.wav", 0x11, 2, 44100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = qmtest::ReadSoundFixture(c.name);
        ASSERT_FALSE(file.empty());
        WaveChunks w;
        ASSERT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), WAVE_OK);
        EXPECT_EQ(w.fields.formatTag, c.tag);
        EXPECT_EQ(w.fields.channels, c.channels);
        EXPECT_EQ(w.fields.samplesPerSec, c.rate);
        EXPECT_EQ(w.format.size(), c.formatSize);
        // The data chunk comes last in these fixtures, so its end must meet the end of the file.
        EXPECT_EQ(w.data + w.dataSize, file.data() + file.size());
    }
}

TEST(WaveChunksTest, PadsAPcmWaveFormatToAWaveFormatEx) {
    std::vector<uint8_t> file = Riff({{"fmt ", PcmFmt(16)}, {"data", {'d', 'a', 't', 'a'}}});
    WaveChunks w;
    ASSERT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), WAVE_OK);
    ASSERT_EQ(w.format.size(), 18u);
    // cbSize is 0, not the bytes that follow the chunk in the file.
    EXPECT_EQ(w.format[16], 0);
    EXPECT_EQ(w.format[17], 0);
    EXPECT_EQ(w.dataSize, 4u);
}

// 41 is one byte more than the file has left. In 32 bits the payload offset 44 plus 0xFFFFFFF0
// wraps to 28, so a bounds check on that sum would accept it. Cutting 44 bytes leaves the "data"
// tag without its size.
TEST(WaveChunksTest, RefusesDamagedFiles) {
    std::vector<uint8_t> good = Riff({{"fmt ", PcmFmt()}, {"data", std::vector<uint8_t>(40, 7)}});
    // The file has 12 + 24 + 8 + 40 = 84 bytes, which puts the data size at 40. The fmt size is at
    // 16.
    size_t dataSizeAt = good.size() - 40 - 4;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        WaveParseResult expected;
    } cases[] = {
        {"not RIFF", [](auto& f) { f[0] = 'X'; }, WAVE_NOT_RIFF},
        {"RIFF but not WAVE", [](auto& f) { f[8] = 'X'; }, WAVE_NOT_RIFF},
        {"only the header", [](auto& f) { f.resize(12); }, WAVE_NO_FMT},
        {"data size past the end", [&](auto& f) { PutLe32(f, dataSizeAt, 41); }, WAVE_NO_DATA},
        {"data size near 4 GiB", [&](auto& f) { PutLe32(f, dataSizeAt, 0xFFFFFFF0u); }, WAVE_NO_DATA},
        {"data chunk cut off", [](auto& f) { f.resize(f.size() - 44); }, WAVE_NO_DATA},
        {"fmt size past the end", [](auto& f) { PutLe32(f, 16, 0x7FFFFFFF); }, WAVE_NO_FMT},
        {"RIFF size larger than the file is bounded", [](auto& f) { PutLe32(f, 4, 0xFFFFFF00u); },
         WAVE_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = good;
        c.damage(file);
        WaveChunks w;
        EXPECT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), c.expected);
    }
}

// 14 bytes end before the bits per sample. 17 bytes hold only half a cbSize, which must be ignored
// rather than refused.
TEST(WaveChunksTest, RefusesFormatChunksThatAreTooShortOrInconsistent) {
    std::vector<uint8_t> withExtra = PcmFmt(20);
    withExtra[16] = 4;  // cbSize 4, but only 2 bytes follow
    std::vector<uint8_t> noChannels = PcmFmt();
    noChannels[2] = 0;
    struct Case {
        const char* what;
        std::vector<uint8_t> fmt;
        WaveParseResult expected;
    } cases[] = {
        {"14 bytes", PcmFmt(14), WAVE_NO_FMT},
        {"cbSize beyond the chunk", withExtra, WAVE_NO_FMT},
        {"no channels", noChannels, WAVE_NO_FMT},
        {"17 bytes read as 16", PcmFmt(17), WAVE_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = Riff({{"fmt ", c.fmt}, {"data", {1, 2}}});
        WaveChunks w;
        EXPECT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), c.expected);
    }
}

TEST(WaveChunksTest, FindsChunksPastOthersButDataOnlyAfterFormat) {
    std::vector<uint8_t> fact = {1, 2, 3};  // odd size: padded
    // The LIST body takes bytes 20 to 22 and a pad byte 23, so "fmt " starts at 24. A walk that
    // forgot the pad would look for it at 23.
    std::vector<uint8_t> file = Riff({{"LIST", fact}, {"fmt ", PcmFmt()}, {"fact", fact},
                                      {"data", {9, 9}}});
    WaveChunks w;
    ASSERT_EQ(ParseWaveChunks(file.data(), uint32_t(file.size()), &w), WAVE_OK);
    EXPECT_EQ(w.dataSize, 2u);
    EXPECT_EQ(w.data[0], 9);

    // Data in front of the format does not count: the result is WAVE_NO_DATA when a format follows
    // and WAVE_NO_FMT when there is none.
    std::vector<uint8_t> dataFirst = Riff({{"data", {9, 9}}, {"fmt ", PcmFmt()}});
    EXPECT_EQ(ParseWaveChunks(dataFirst.data(), uint32_t(dataFirst.size()), &w), WAVE_NO_DATA);
    std::vector<uint8_t> noFmt = Riff({{"data", {9, 9}}});
    EXPECT_EQ(ParseWaveChunks(noFmt.data(), uint32_t(noFmt.size()), &w), WAVE_NO_FMT);
}

}  // namespace
