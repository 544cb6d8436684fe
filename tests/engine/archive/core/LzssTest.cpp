#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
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
        cases.push_back(
            {"a match before any literal gives zeros", p, 4, LzssResult::Ok, {0, 0, 0, 'x'}});
    }
    {
        // 'a' lands at 0xFEE; a match of 18 from there repeats it (run length).
        Bytes p = {0xFD, 'a'};
        Match(p, 0xFEE, 18);
        cases.push_back(
            {"an overlapping match repeats its own output", p, 19, LzssResult::Ok, Bytes(19, 'a')});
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
        cases.push_back({"a new flag byte after eight items",
                         p,
                         9,
                         LzssResult::Ok,
                         {'1', '2', '3', '4', '5', '6', '7', '8', '9'}});
        Bytes shortFlags(p.begin(), p.begin() + 9);
        cases.push_back({"the second flag byte missing",
                         shortFlags,
                         9,
                         LzssResult::Short,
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

// The format decoded as it is defined: the 4096-byte ring, one byte at a time.
LzssResult RingDecode(const Bytes& packed, uint8_t* dest, uint32_t size) {
    uint8_t ring[kLzssRingSize] = {};
    uint32_t r = kLzssRingStart, in = 0, out = 0, flags = 0;
    auto put = [&](uint8_t c) {
        dest[out++] = c;
        ring[r] = c;
        r = (r + 1) % kLzssRingSize;
    };
    while (out < size) {
        if (!(flags & 0x100)) {
            if (in >= packed.size()) return LzssResult::Short;
            flags = packed[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= packed.size()) return LzssResult::Short;
            put(packed[in++]);
        } else {
            if (packed.size() - in < 2) return LzssResult::Short;
            uint32_t p = packed[in] | ((packed[in + 1] & 0xF0) << 4);
            uint32_t n = (packed[in + 1] & 0x0F) + kLzssMinMatch;
            in += 2;
            for (uint32_t k = 0; k < n; ++k) {
                if (out == size) return LzssResult::Cut;
                put(ring[(p + k) % kLzssRingSize]);
            }
        }
        flags >>= 1;
    }
    return LzssResult::Ok;
}

// A random packed stream of `items` items: literals and matches at every kind of distance from
// the write position (repeating the bytes just made, reaching just past 8 and 16 bytes back, the
// whole ring back, into the initial zeros), in runs that favour one kind.
Bytes RandomStream(std::mt19937& rng, uint32_t items) {
    Bytes p;
    uint32_t made = 0;
    size_t flagAt = 0;
    for (uint32_t i = 0; i < items; ++i) {
        if (i % 8 == 0) {
            flagAt = p.size();
            p.push_back(0);
        }
        bool literal = rng() % 3 == 0 || (i / 64) % 4 == 1;
        if (literal) {
            p[flagAt] |= uint8_t(1u << (i % 8));
            p.push_back(uint8_t(rng()));
            ++made;
            continue;
        }
        static const uint32_t kDistances[] = {1,  2,  3,  5,  7,  8,    9,   15,
                                              16, 17, 18, 19, 24, 4095, 4096};
        uint32_t dist = rng() % 4 ? kDistances[rng() % 15] : 1 + rng() % 4096;
        uint32_t n = kLzssMinMatch + rng() % 16;
        uint32_t pos = (kLzssRingStart + made - dist) % kLzssRingSize;
        Match(p, pos, n);
        made += n;
    }
    return p;
}

TEST(Lzss, DecodesAsTheRingDoesAtEveryCut) {
    // Whole streams, and streams whose packed bytes or wanted size end anywhere near their ends:
    // results, every byte made and every byte beyond the output left as it was.
    std::mt19937 rng(25);
    for (int round = 0; round < 300; ++round) {
        Bytes full = RandomStream(rng, 1 + rng() % (round < 200 ? 600 : 3000));
        std::vector<uint8_t> whole(LzssMaxDecodedSize(uint32_t(full.size())) + 40, 0xAA);
        RingDecode(full, whole.data(), uint32_t(whole.size()));
        uint32_t made = uint32_t(std::find(whole.begin(), whole.end(), 0xAA) - whole.begin());
        for (int cut = 0; cut < 12; ++cut) {
            Bytes packed = full;
            if (cut % 3) packed.resize(full.size() - std::min<size_t>(full.size(), rng() % 80));
            uint32_t size = cut % 2 ? made : uint32_t(rng() % (made + 60));
            std::vector<uint8_t> want(size, 0x5C), got(size, 0x5C);
            LzssResult expected = RingDecode(packed, want.data(), size);
            ASSERT_EQ(DecodeLzss(packed.data(), uint32_t(packed.size()), got.data(), size),
                      expected)
                << round << " " << cut;
            ASSERT_EQ(got, want) << round << " " << cut;
        }
    }
}

TEST(Lzss, SizeBoundsHoldAtTheirEdges) {
    EXPECT_EQ(LzssMaxPackedSize(0), 0u);
    EXPECT_EQ(LzssMaxPackedSize(8), 9u);
    EXPECT_EQ(LzssMaxPackedSize(9), 11u);
    struct Case {
        uint32_t packed;
        uint64_t most;
        const char* what;
    } cases[] = {
        {0, 0, "nothing"},
        {1, 0, "a flag byte alone"},
        {2, 1, "a flag byte and a literal: a packed one-byte file"},
        {3, 18, "a flag byte and a match"},
        {4, 19, "a literal and a match of 18: a run of 19 equal bytes"},
        {16, 7 * 18 + 1, "seven matches and a literal"},
        {17, 144, "a flag byte and eight matches"},
        {18, 144, "and a flag byte alone"},
        {19, 145, "and a flag byte with a literal: 145 zero bytes"},
        {20, 144 + 18, "and a flag byte with a match"},
        // 2^32 - 1 is a multiple of 17; the bound does not wrap.
        {0xFFFFFFFFu, uint64_t(0xFFFFFFFFu) / 17 * 144, "the largest stored size"},
    };
    for (const auto& c : cases) EXPECT_EQ(LzssMaxDecodedSize(c.packed), c.most) << c.what;
}

// A match of 18 from ring position 0.
void Match18(Bytes& out) { Match(out, 0, 18); }

// The packed input of n bytes that decodes to the most: whole groups of eight matches, then a
// flag byte with as many matches as fit and a literal in a last byte too few for a match.
Bytes Densest(uint32_t n) {
    Bytes p;
    while (n - p.size() >= 17) {
        p.push_back(0x00);
        for (int i = 0; i < 8; ++i) Match18(p);
    }
    uint32_t rest = n - uint32_t(p.size());
    if (rest == 0) return p;
    uint32_t matches = (rest - 1) / 2;
    p.push_back(rest % 2 ? 0x00 : uint8_t(1u << matches));
    for (uint32_t i = 0; i < matches; ++i) Match18(p);
    if (rest % 2 == 0) p.push_back('x');
    return p;
}

constexpr uint32_t kMostPacked = 400;

TEST(Lzss, EveryPackedSizeReachesItsBound) {
    for (uint32_t n = 1; n <= kMostPacked; ++n) {
        Bytes p = Densest(n);
        ASSERT_EQ(p.size(), n);
        uint32_t most = uint32_t(LzssMaxDecodedSize(n));
        // Heap buffers of exactly these sizes, so that the sanitizers see any overrun.
        std::vector<uint8_t> dest(most + 1, 0xAA);
        EXPECT_EQ(DecodeLzss(p.data(), n, dest.data(), most), LzssResult::Ok) << n;
        EXPECT_EQ(DecodeLzss(p.data(), n, dest.data(), most + 1), LzssResult::Short) << n;
    }
}

// How many bytes the decoder makes of packed before its bytes run out. Nothing writes 0xAA:
// literals are 'x', matches copy the ring's zeros or earlier output.
uint32_t Yield(const Bytes& packed) {
    std::vector<uint8_t> dest(200, 0xAA);
    DecodeLzss(packed.data(), uint32_t(packed.size()), dest.data(), uint32_t(dest.size()));
    return uint32_t(std::find(dest.begin(), dest.end(), 0xAA) - dest.begin());
}

// A flag byte and its eight items: a set bit a literal, a clear one a match of 18.
Bytes Group(uint32_t flags) {
    Bytes p = {uint8_t(flags)};
    for (int i = 0; i < 8; ++i) {
        if (flags >> i & 1) {
            p.push_back('x');
        } else {
            Match18(p);
        }
    }
    return p;
}

TEST(Lzss, NoPackedInputDecodesToMoreThanItsBound) {
    // Packed data are groups of a flag byte and eight items, the last one possibly cut short, and
    // what the decoder makes of them is the sum over the groups; a match gives the most at length
    // 18. So the most that n bytes give is that of the best whole groups followed by one cut
    // group, every group's yield measured with the decoder for all 256 flag bytes.
    std::vector<Bytes> groups;
    std::vector<std::vector<uint32_t>> cut;  // cut[f][r]: group f cut to r bytes
    for (uint32_t f = 0; f < 256; ++f) {
        groups.push_back(Group(f));
        cut.emplace_back();
        for (size_t r = 0; r <= groups[f].size(); ++r)
            cut[f].push_back(Yield(Bytes(groups[f].begin(), groups[f].begin() + long(r))));
        ASSERT_EQ(cut[f].back(), 144u - 17u * uint32_t(__builtin_popcount(f))) << f;
    }
    // whole[p]: the most that exactly p bytes of whole groups give, -1 when no groups are p long.
    std::vector<int64_t> whole(kMostPacked + 1, -1);
    whole[0] = 0;
    for (uint32_t p = 0; p <= kMostPacked; ++p) {
        if (whole[p] < 0) continue;
        for (uint32_t f = 0; f < 256; ++f) {
            size_t end = p + groups[f].size();
            if (end <= kMostPacked) whole[end] = std::max(whole[end], whole[p] + cut[f].back());
        }
    }
    for (uint32_t n = 1; n <= kMostPacked; ++n) {
        int64_t most = 0;
        for (uint32_t p = 0; p <= n; ++p) {
            if (whole[p] < 0) continue;
            for (uint32_t f = 0; f < 256; ++f)
                if (n - p < groups[f].size()) most = std::max(most, whole[p] + cut[f][n - p]);
        }
        EXPECT_EQ(uint64_t(most), LzssMaxDecodedSize(n)) << n;
    }
}

}  // namespace
