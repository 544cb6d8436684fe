#include "engine/archive/core/Lzss.h"

#include <cstring>

LzssResult DecodeLzss(const uint8_t* packed, uint32_t packedSize, uint8_t* dest, uint32_t size) {
    uint8_t ring[kLzssRingSize];
    std::memset(ring, 0, sizeof ring);
    uint32_t r = kLzssRingStart;
    uint32_t in = 0, out = 0;
    uint32_t flags = 0;  // the flag bits still to use, above a marker bit at 0x100
    while (out < size) {
        if (!(flags & 0x100)) {
            if (in >= packedSize) return LzssResult::Short;
            flags = packed[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= packedSize) return LzssResult::Short;
            uint8_t c = packed[in++];
            dest[out++] = c;
            ring[r] = c;
            r = (r + 1) & (kLzssRingSize - 1);
        } else {
            if (packedSize - in < 2) return LzssResult::Short;
            uint32_t b0 = packed[in], b1 = packed[in + 1];
            in += 2;
            uint32_t p = b0 | ((b1 & 0xF0) << 4);
            uint32_t n = (b1 & 0x0F) + kLzssMinMatch;
            bool cut = n > size - out;
            if (cut) n = size - out;
            for (uint32_t k = 0; k < n; ++k) {
                // Byte by byte through the ring: a match may repeat what it has just written.
                uint8_t c = ring[(p + k) & (kLzssRingSize - 1)];
                dest[out++] = c;
                ring[r] = c;
                r = (r + 1) & (kLzssRingSize - 1);
            }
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
