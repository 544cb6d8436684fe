/*
 * Runs ParseMp3 over MP3 fixtures and over damaged copies of them, and compares the result code
 * and the stream fields it fills in. The expected start of the audio comes from a separate reading
 * of the ID3v2 length, so the parser's tag handling is checked against an independent sum. The
 * damage cases pin which result each kind of bad header gives and the sizes at which a file
 * becomes too short.
 */
#include "engine/sound/core/Mp3Frame.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/sound/SoundFixture.h"

namespace {

// The tag stores its size as four 7-bit groups, highest first, without its own 10-byte header,
// which is added here. Size bytes 0, 0, 2, 1 give 2 << 7 | 1 = 257, so the audio begins at offset
// 267.
uint32_t Id3v2Length(const std::vector<uint8_t>& f) {
    return ((f[6] & 0x7F) << 21 | (f[7] & 0x7F) << 14 | (f[8] & 0x7F) << 7 | (f[9] & 0x7F)) + 10;
}

TEST(Mp3FrameTest, CutsTheTagsOfTheFixtures) {
    struct Case {
        const char* name;
        bool id3v2, id3v1;
    } cases[] = {
        {"t440_s44.mp3", false, false},
        {"t440_s44_id3v2.mp3", true, false},
        {"t440_s44_id3v1.mp3", false, true},
        {"t440_s44_id3both.mp3", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> f = qmtest::ReadSoundFixture(c.name);
        ASSERT_GT(f.size(), 1000u);
        Mp3Stream s;
        ASSERT_EQ(ParseMp3(f.data(), uint32_t(f.size()), &s), MP3_OK);
        uint32_t start = c.id3v2 ? Id3v2Length(f) : 0;
        uint32_t end = uint32_t(f.size()) - (c.id3v1 ? 128 : 0);
        // The source skips the four-byte header of the first frame and stops before the 128-byte
        // ID3v1 tag. An untagged file of 5000 bytes would give offset 4 and length 4996.
        EXPECT_EQ(s.sourceOffset, start + 4);
        EXPECT_EQ(s.sourceLength, end - start - 4);
        EXPECT_EQ(f[start], 0xFF);
        EXPECT_EQ(s.layer, 3);
        EXPECT_EQ(s.samplesPerSec, 44100u);
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.bitrateKbps, 128u);
    }
}

TEST(Mp3FrameTest, BuildsTheFormatOfAMono128kFile) {
    std::vector<uint8_t> f = qmtest::ReadSoundFixture("t880_m44.mp3");
    Mp3Stream s;
    ASSERT_EQ(ParseMp3(f.data(), uint32_t(f.size()), &s), MP3_OK);
    EXPECT_EQ(s.channels, 1);
    // A frame takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417, and 128000 bits a second are
    // 16000 bytes.
    EXPECT_EQ(s.blockSize, 417);
    EXPECT_EQ(s.avgBytesPerSec, 16000u);
}

TEST(Mp3FrameTest, RefusesBadHeadersAndShortFiles) {
    std::vector<uint8_t> good = qmtest::ReadSoundFixture("t440_s44.mp3");
    ASSERT_GT(good.size(), 1000u);
    std::vector<uint8_t> tagged = qmtest::ReadSoundFixture("t440_s44_id3both.mp3");
    struct Case {
        const char* what;
        std::vector<uint8_t> base;
        std::function<void(std::vector<uint8_t>&)> damage;
        Mp3ParseResult expected;
    } cases[] = {
        {"MPEG-2 file", qmtest::ReadSoundFixture("t440_m22_mpeg2.mp3"), [](auto&) {},
         MP3_NOT_MPEG1},
        {"second byte 0xF3", good, [](auto& f) { f[1] = 0xF3; }, MP3_NOT_MPEG1},
        {"no sync", good, [](auto& f) { f[0] = 0xFE; }, MP3_NO_SYNC},
        {"layer bits 00", good, [](auto& f) { f[1] &= ~0x06; }, MP3_BAD_HEADER},
        {"reserved sampling rate", good, [](auto& f) { f[2] |= 0x0C; }, MP3_BAD_HEADER},
        {"free bitrate", good, [](auto& f) { f[2] &= 0x0F; }, MP3_BAD_HEADER},
        {"bad bitrate", good, [](auto& f) { f[2] |= 0xF0; }, MP3_BAD_HEADER},
        {"128 bytes", good, [](auto& f) { f.resize(128); }, MP3_TOO_SHORT},
        {"129 bytes", good, [](auto& f) { f.resize(129); }, MP3_OK},
        {"ID3v2 leaving 128 bytes", tagged,
         [](auto& f) { f.resize(Id3v2Length(f) + 128); }, MP3_TAG_TOO_LONG},
        {"ID3v2 size near 256 MiB", tagged, [](auto& f) { f[6] = f[7] = f[8] = f[9] = 0x7F; },
         MP3_TAG_TOO_LONG},
        // An ID3v1 tag that begins inside or right after the first frame header leaves nothing
        // (or less than nothing) to convert.
        {"ID3v2, then an ID3v1 tag right after the header", tagged,
         [](auto& f) {
             uint32_t n = Id3v2Length(f);
             // The last 128 bytes now begin at n + 4, just where the audio would, so its length is
             // 0.
             f.resize(n + 132);
             f[n + 4] = 'T', f[n + 5] = 'A', f[n + 6] = 'G';
         },
         MP3_TOO_SHORT},
        {"an ID3v1 tag overlapping the header", good,
         [](auto& f) {
             // 131 - 128 = 3 puts the tag on the fourth header byte: the audio would run from 4 to
             // 3, a length of -1.
             f.resize(131);
             f[3] = 'T', f[4] = 'A', f[5] = 'G';
         },
         MP3_TOO_SHORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = c.base;
        // Also keeps the fixed indexes used by the damage functions inside the vector.
        ASSERT_GT(f.size(), 1000u);
        c.damage(f);
        Mp3Stream s;
        EXPECT_EQ(ParseMp3(f.data(), uint32_t(f.size()), &s), c.expected);
    }
    Mp3Stream s;
    EXPECT_EQ(ParseMp3(nullptr, 1000, &s), MP3_TOO_SHORT);
}

}  // namespace
