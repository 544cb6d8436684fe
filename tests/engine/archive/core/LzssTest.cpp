#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/archive/core/Lzss.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A match item for ring position p and length n.
void Match(Bytes& out, uint32_t p, uint32_t n) {
    out.push_back(uint8_t(p & 0xFF));
    out.push_back(uint8_t(((p >> 4) & 0xF0) | (n - 3)));
}

struct DecodeCase {
    const char* what;
    Bytes packed;
    uint32_t size;
    LzssResult result;
    Bytes expected;  // the first size bytes of dest (dest starts filled with 0xAA)
};

std::vector<DecodeCase> Cases() {
    std::vector<DecodeCase> cases;
    cases.push_back({"literals only", {0xFF, 'a', 'b', 'c'}, 3, LzssResult::Ok, {'a', 'b', 'c'}});
    {
        // A match before any literal reads the ring's initial zeros.
        Bytes p = {0x02};
        Match(p, 0x100, 3);
        p.push_back('x');
        cases.push_back({"a match before any literal gives zeros", p, 4, LzssResult::Ok,
                         {0, 0, 0, 'x'}});
    }
    {
        // 'a' lands at 0xFEE; a match of 18 from there repeats it (run length).
        Bytes p = {0xFD, 'a'};
        Match(p, 0xFEE, 18);
        cases.push_back({"an overlapping match repeats its own output", p, 19, LzssResult::Ok,
                         Bytes(19, 'a')});
    }
    {
        Bytes p = {0xFB, 'a', 'b'};
        Match(p, 0xFEE, 18);
        Bytes want = {'a', 'b'};
        for (int i = 0; i < 5; ++i) want.push_back(i % 2 ? 'b' : 'a');
        cases.push_back({"a last match running past size is cut", p, 7, LzssResult::Cut, want});
    }
    cases.push_back({"size 0 reads nothing, not even the flag byte", {}, 0, LzssResult::Ok, {}});
    cases.push_back({"no flag byte", {}, 1, LzssResult::Short, {0xAA}});
    cases.push_back({"a literal missing after its flag", {0xFF}, 1, LzssResult::Short, {0xAA}});
    cases.push_back({"half a match", {0x00, 0x10}, 3, LzssResult::Short, {0xAA, 0xAA, 0xAA}});
    {
        // Nine literals: the ninth needs a second flag byte.
        Bytes p = {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'};
        cases.push_back({"a new flag byte after eight items", p, 9, LzssResult::Ok,
                         {'1', '2', '3', '4', '5', '6', '7', '8', '9'}});
        Bytes shortFlags(p.begin(), p.begin() + 9);
        cases.push_back({"the second flag byte missing", shortFlags, 9, LzssResult::Short,
                         {'1', '2', '3', '4', '5', '6', '7', '8', 0xAA}});
    }
    return cases;
}

TEST(Lzss, DecodesWithinBothBuffers) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Exactly sized heap buffers, so that the sanitizers catch any read or write beyond them.
        Bytes packed = c.packed;
        std::vector<uint8_t> dest(c.size, 0xAA);
        EXPECT_EQ(DecodeLzss(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                             dest.empty() ? nullptr : dest.data(), c.size),
                  c.result);
        EXPECT_EQ(dest, c.expected);
    }
}

TEST(Lzss, SizeBoundsHoldAtTheirEdges) {
    EXPECT_EQ(LzssMaxPackedSize(0), 0u);
    EXPECT_EQ(LzssMaxPackedSize(8), 9u);
    EXPECT_EQ(LzssMaxPackedSize(9), 11u);
    EXPECT_EQ(LzssMaxDecodedSize(0), 0u);
    EXPECT_EQ(LzssMaxDecodedSize(3), 18u);   // flag + one match
    EXPECT_EQ(LzssMaxDecodedSize(17), 144u);  // flag + eight matches
    EXPECT_EQ(LzssMaxDecodedSize(20), 144u + 18u);  // and a flag with one match
    // 2^32 - 1 is a multiple of 17; the bound does not wrap.
    EXPECT_EQ(LzssMaxDecodedSize(0xFFFFFFFFu), uint64_t(0xFFFFFFFFu) / 17 * 144);
    // The bound is reachable: a flag byte of eight matches really gives 144 bytes.
    Bytes p = {0x00};
    for (int i = 0; i < 8; ++i) Match(p, 0, 18);
    std::vector<uint8_t> dest(144, 1);
    EXPECT_EQ(DecodeLzss(p.data(), uint32_t(p.size()), dest.data(), 144), LzssResult::Ok);
    EXPECT_EQ(dest, std::vector<uint8_t>(144, 0));
}

}  // namespace
