#include "engine/archive/core/Lzss.h"

#include <cstring>

// The ring is never kept: it is always the last 4096 bytes of output. Ring position p, read when
// `out` bytes have been made, holds the byte made at out - dist, with dist (1..4096) the way from
// p forward to the write position 0xFEE + out; before the output's start it still holds its
// initial zero. A match copies dest[out - dist ...] one byte after another, so a match with
// dist < n repeats what it has just made.

namespace {

constexpr uint32_t kRingMask = kLzssRingSize - 1;

inline uint32_t DistanceOf(uint32_t p, uint32_t out) {
    return ((kLzssRingStart + out - p - 1) & kRingMask) + 1;
}

// n bytes of a match exactly as the ring gives them, one at a time.
inline void CopyMatchBytes(uint8_t* dest, uint32_t out, uint32_t dist, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k, ++out) dest[out] = out >= dist ? dest[out - dist] : 0;
}

inline void Copy8(uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 8); }
inline void Store64(uint8_t* d, uint64_t v) { std::memcpy(d, &v, 8); }

// For a pattern of dist (1..7) bytes: the word that repeats it from byte 0 (its multiplier), and
// where in it the 8 bytes at 8 and at 16 begin (8 % dist, 16 % dist).
struct Repeat {
    uint64_t multiplier;
    uint8_t phase8, phase16;
};
constexpr Repeat MakeRepeat(uint32_t dist) {
    uint64_t m = 0;
    for (uint32_t b = 0; b < 64; b += 8 * dist) m |= uint64_t(1) << b;
    return {m, uint8_t(8 % dist), uint8_t(16 % dist)};
}
constexpr Repeat kRepeats[8] = {{},
                                MakeRepeat(1),
                                MakeRepeat(2),
                                MakeRepeat(3),
                                MakeRepeat(4),
                                MakeRepeat(5),
                                MakeRepeat(6),
                                MakeRepeat(7)};

// 24 bytes of a match that repeats the dist (1..7) bytes before d, made in a register: copying
// them through memory would make each load wait for the store just before it. Byte j of a word
// is bits 8j..8j+7 (little-endian).
inline void RepeatPattern(uint8_t* d, uint32_t dist) {
    const uint8_t* s = d - dist;
    uint64_t pattern = 0;
    for (uint32_t k = 0; k < dist; ++k) pattern |= uint64_t(s[k]) << (8 * k);
    const Repeat& rep = kRepeats[dist];
    uint64_t x = pattern * rep.multiplier;  // copies that do not overlap: no carries
    // x repeats every dist bytes; the 8 bytes from phase r are x's bytes from r on followed by
    // x's bytes from dist - r on, which equal x's bytes where both words have them.
    auto from = [x, dist](uint32_t r) { return r ? (x >> (8 * r)) | (x << (8 * (dist - r))) : x; };
    Store64(d, x);
    Store64(d + 8, from(rep.phase8));
    Store64(d + 16, from(rep.phase16));
}

// The whole groups of eight items decoded without bounds checks may write up to kOverrun bytes
// past the end of an item (three 8-byte copies for a match of at least 3; one for a literal). They
// run only where no write can pass dest's end, and only while the packed bytes after the group hold
// the next kOverrun items whole: those are decoded whatever follows, and overwrite every byte
// written past the output made so far. So a short input still leaves dest beyond its output as it
// was.
constexpr uint32_t kOverrun = 24 - kLzssMinMatch;
constexpr uint32_t kGroupPacked = 1 + 8 * 2;
constexpr uint32_t kItemsPacked = (kOverrun + 7) / 8 + kOverrun * 2;  // their flag bytes, matches
constexpr uint32_t kFastPacked = kGroupPacked + kItemsPacked;
constexpr uint32_t kFastOut = 7 * kLzssMaxMatch + 24;

}  // namespace

LzssResult DecodeLzss(const uint8_t* packed, uint32_t packedSize, uint8_t* dest, uint32_t size) {
    uint32_t in = 0, out = 0;
    while (packedSize - in >= kFastPacked && size - out >= kFastOut) {
        uint32_t flags = packed[in++];
        int left = 8;  // items of this group; flags holds their bits, zero above them
        while (left > 0) {
            // A run of literals in one copy: the bits from the lowest up to the first match.
            int run = __builtin_ctz(~flags);
            if (run > 0) {
                Copy8(dest + out, packed + in);
                in += uint32_t(run);
                out += uint32_t(run);
                flags >>= run;
                left -= run;
                if (left == 0) break;
            }
            uint32_t b0 = packed[in], b1 = packed[in + 1];
            in += 2;
            uint32_t n = (b1 & 0x0F) + kLzssMinMatch;
            uint32_t dist = DistanceOf(b0 | ((b1 & 0xF0) << 4), out);
            uint8_t* d = dest + out;
            if (dist > out) {
                CopyMatchBytes(dest, out, dist, n);
            } else {
                if (dist < 8) {
                    RepeatPattern(d, dist);
                } else {
                    // Each 8 bytes read lie before the 8 they are written to.
                    Copy8(d, d - dist);
                    Copy8(d + 8, d + 8 - dist);
                    Copy8(d + 16, d + 16 - dist);
                }
            }
            out += n;
            flags >>= 1;
            --left;
        }
    }
    uint32_t flags = 0;  // the flag bits still to use, above a marker bit at 0x100
    while (out < size) {
        if (!(flags & 0x100)) {
            if (in >= packedSize) return LzssResult::Short;
            flags = packed[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= packedSize) return LzssResult::Short;
            dest[out++] = packed[in++];
        } else {
            if (packedSize - in < 2) return LzssResult::Short;
            uint32_t b0 = packed[in], b1 = packed[in + 1];
            in += 2;
            uint32_t n = (b1 & 0x0F) + kLzssMinMatch;
            uint32_t dist = DistanceOf(b0 | ((b1 & 0xF0) << 4), out);
            bool cut = n > size - out;
            if (cut) n = size - out;
            CopyMatchBytes(dest, out, dist, n);
            out += n;
            if (cut) return LzssResult::Cut;
        }
        flags >>= 1;
    }
    return LzssResult::Ok;
}

uint64_t LzssMaxDecodedSize(uint32_t packedSize) {
    // Whole groups give the most as a flag byte and eight matches of 18 bytes. The bytes left
    // after them start one more group with its flag byte; a byte too few for another match still
    // holds a literal.
    uint64_t groups = packedSize / 17, rest = packedSize % 17;
    uint64_t result = groups * 8 * kLzssMaxMatch;
    if (rest % 2) {
        result += (rest - 1) / 2 * kLzssMaxMatch;  // the flag byte and matches
    } else if (rest > 0) {
        result += (rest - 2) / 2 * kLzssMaxMatch + 1;  // the flag byte, matches and a literal
    }
    return result;
}
