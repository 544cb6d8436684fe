#include "engine/sound/core/PcmRing.h"

#include <gtest/gtest.h>

namespace {

// Turns each source byte into two PCM bytes (the byte and its complement), so that the PCM shows
// which source byte it came from.
class FakeConverter : public CChunkConverter {
public:
    uint32_t ConvertChunk(const uint8_t* source, uint32_t length, uint8_t* destination,
                          uint32_t room) override {
        ++calls;
        if (failing) return 0;
        uint32_t n = 0;
        // Stops before a pair that would not fit, so half a pair is never written: with room for 5
        // bytes it returns 4.
        for (uint32_t i = 0; i < length && n + 2 <= room; ++i) {
            destination[n++] = source[i];
            destination[n++] = uint8_t(~source[i]);
        }
        return n;
    }
    int calls = 0;
    bool failing = false;
};

std::vector<uint8_t> Source(size_t n) {
    std::vector<uint8_t> s(n);
    // Values run from 1 to 251 and never reach 0, which leaves 0 to mean silence. The period of
    // 251 is no multiple of the chunk size, so a slip by whole chunks shows.
    for (size_t i = 0; i < n; ++i) s[i] = uint8_t(i % 251 + 1);
    return s;
}

// The source byte that each PCM pair came from (0 for silence).
std::vector<uint8_t> Origin(const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> o;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) o.push_back(pcm[i]);
    return o;
}

TEST(PcmRingTest, FillsUpAndHandsOutInOrder) {
    std::vector<uint8_t> src = Source(1000);
    FakeConverter conv;
    CPcmRing ring;
    ring.Init(src.data(), uint32_t(src.size()), 10, 20);
    // At two PCM bytes for each source byte, 640 bytes hold 320 source bytes, or 32 chunks.
    EXPECT_EQ(ring.GetCapacity(), 640u);
    EXPECT_EQ(ring.Decode(0, conv), 2);
    EXPECT_EQ(ring.GetValid(), 640u);
    std::vector<uint8_t> out(300);
    EXPECT_EQ(ring.CopyPcm(out.data(), 300, 0, conv), 2);
    std::vector<uint8_t> o = Origin(out);
    for (size_t i = 0; i < o.size(); ++i) ASSERT_EQ(o[i], src[i]);
}

TEST(PcmRingTest, WithoutLoopingEndsInSilence) {
    // 1000 bytes are 100 chunks of 10: the last piece is empty, which ends the source too.
    for (size_t length : {995u, 1000u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> src = Source(length);
        FakeConverter conv;
        CPcmRing ring;
        ring.Init(src.data(), uint32_t(src.size()), 10, 20);
        ring.Decode(0, conv);
        // The 0xEE filling makes sure that zeros found later were written by the ring.
        std::vector<uint8_t> all(2 * length, 0xEE), tail(400, 0xEE);
        int last = 0;
        for (size_t at = 0; at < all.size(); at += 100)
            last = ring.CopyPcm(&all[at], uint32_t(std::min<size_t>(100, all.size() - at)), 0, conv);
        // The request that takes the last PCM byte still succeeds; only the next one reports the
        // end.
        EXPECT_NE(last, 99);
        std::vector<uint8_t> o = Origin(all);
        for (size_t i = 0; i < length; ++i) ASSERT_EQ(o[i], src[i]) << i;
        EXPECT_EQ(ring.CopyPcm(tail.data(), 400, 0, conv), 99);
        EXPECT_TRUE(ring.IsEnded());
        for (uint8_t b : tail) ASSERT_EQ(b, 0);
        // The buffer is soiled again to show that a ring already ended keeps writing silence, not
        // just returning 99.
        std::fill(tail.begin(), tail.end(), 0xEE);
        EXPECT_EQ(ring.CopyPcm(tail.data(), 400, 0, conv), 99);
        for (uint8_t b : tail) ASSERT_EQ(b, 0);
    }
}

TEST(PcmRingTest, LoopingWrapsAndNeverEnds) {
    // A source of 7 bytes is shorter than one chunk, so the ring has to wrap before a chunk is
    // full.
    for (size_t length : {995u, 1000u, 7u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> src = Source(length);
        FakeConverter conv;
        CPcmRing ring;
        ring.Init(src.data(), uint32_t(src.size()), 10, 20);
        ring.Decode(1, conv);
        // Covers three passes and 150 source bytes more; for 7 bytes that makes 171, or 24 passes
        // and 3 bytes.
        std::vector<uint8_t> all(6 * length + 300);
        for (size_t at = 0; at < all.size(); at += 150) {
            uint32_t n = uint32_t(std::min<size_t>(150, all.size() - at));
            ASSERT_NE(ring.CopyPcm(&all[at], n, 1, conv), 99);
        }
        std::vector<uint8_t> o = Origin(all);
        for (size_t i = 0; i < o.size(); ++i) ASSERT_EQ(o[i], src[i % length]) << i;
    }
}

TEST(PcmRingTest, AConversionThatYieldsNothingEndsInSilence) {
    std::vector<uint8_t> src = Source(1000);
    FakeConverter conv;
    conv.failing = true;
    CPcmRing ring;
    ring.Init(src.data(), uint32_t(src.size()), 10, 20);
    // Looping is on, yet a converter that yields nothing must end the stream; retrying from the
    // start would never finish.
    EXPECT_EQ(ring.Decode(1, conv), 3);
    std::vector<uint8_t> out(100, 0xEE);
    EXPECT_EQ(ring.CopyPcm(out.data(), 100, 1, conv), 99);
    for (uint8_t b : out) ASSERT_EQ(b, 0);
    // A ring without Init answers 1 to both calls, distinct from the end result.
    CPcmRing none;
    EXPECT_EQ(none.Decode(0, conv), 1);
    EXPECT_EQ(none.CopyPcm(out.data(), 100, 0, conv), 1);
}

TEST(PcmRingTest, RewindStartsOver) {
    std::vector<uint8_t> src = Source(1000);
    FakeConverter conv;
    CPcmRing ring;
    ring.Init(src.data(), uint32_t(src.size()), 10, 20);
    ring.Decode(0, conv);
    std::vector<uint8_t> out(500);
    ring.CopyPcm(out.data(), 500, 0, conv);
    // Rewind takes the converter because it refills the ring at once: the full 640 bytes are valid
    // before any new Decode.
    ring.Rewind(conv);
    EXPECT_EQ(ring.GetValid(), 640u);
    ring.CopyPcm(out.data(), 20, 0, conv);
    EXPECT_EQ(out[0], src[0]);
    // Byte 18 opens the tenth pair, which comes from source byte 9.
    EXPECT_EQ(out[18], src[9]);
}

}  // namespace
