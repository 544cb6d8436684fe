#pragma once
// The archives' LZSS format: a 4096-byte ring that starts all zero with its write position at
// 0xFEE; a flag byte before every eight items, used from its lowest bit; bit 1 = one literal byte,
// bit 0 = a two-byte match (12-bit ring position, length 3-18).
#include <cstdint>

constexpr uint32_t kLzssRingSize = 4096;
constexpr uint32_t kLzssRingStart = 0xFEE;
constexpr uint32_t kLzssMinMatch = 3;
constexpr uint32_t kLzssMaxMatch = 18;

enum class LzssResult {
    Ok,     // exactly size bytes produced
    Cut,    // a last match ran past size and was cut there; the size bytes are complete
    Short,  // the packed bytes ran out first; the rest of dest is left as it was
};

// Decodes into dest[0..size) without reading past packed[0..packedSize).
LzssResult DecodeLzss(const uint8_t* packed, uint32_t packedSize, uint8_t* dest, uint32_t size);

// Bounds that hold for every well-formed entry: an encoding never needs more than one flag byte
// per eight literals, and LzssMaxDecodedSize is the most that any packedSize bytes decode to.
inline uint64_t LzssMaxPackedSize(uint32_t size) { return uint64_t(size) + (uint64_t(size) + 7) / 8; }
uint64_t LzssMaxDecodedSize(uint32_t packedSize);
