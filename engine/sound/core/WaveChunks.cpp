/*
 * Walks the sub-chunks of a WAVE file to pick out its format and its samples. ParseWaveChunks
 * first limits the walk to the smaller of the RIFF size and the file size, then uses FindChunk for
 * the format and, from behind it, for the data. FindChunk reports sizes as the file states them,
 * so the caller compares each with the bytes left before reading the body.
 */
#include "engine/sound/core/WaveChunks.h"

#include <cstring>

namespace {
// The top byte is widened first, since 0x80 or more shifted as an int would reach the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint32_t kPcmWaveFormatSize = 16;
constexpr uint32_t kWaveFormatExSize = 18;

// Finds a sub-chunk of the RIFF form from pos on; the chunk's size is not checked here.
bool FindChunk(const uint8_t* p, uint32_t end, uint32_t& pos, const char* id, uint32_t* bodyPos,
               uint32_t* bodySize) {
    while (pos <= end && end - pos >= 8) {
        uint32_t n = Le32(p + pos + 4);
        if (std::memcmp(p + pos, id, 4) == 0) {
            *bodyPos = pos + 8;
            *bodySize = n;
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 12 + 8 + 5 +
        // 1 = 26. The sum is 64-bit so that a huge size cannot wrap back into the file.
        uint64_t next = uint64_t(pos) + 8 + n + (n & 1);
        if (next > end) return false;
        pos = uint32_t(next);
    }
    return false;
}
}  // namespace

bool IsRiffWave(const void* file, uint32_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(file);
    return p && size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0;
}

WaveParseResult ParseWaveChunks(const void* file, uint32_t size, WaveChunks* out) {
    if (!IsRiffWave(file, size)) return WAVE_NOT_RIFF;
    const uint8_t* p = static_cast<const uint8_t*>(file);
    // A RIFF size larger than the file is bounded by the file.
    uint64_t riffEnd = uint64_t(Le32(p + 4)) + 8;
    uint32_t end = riffEnd < size ? uint32_t(riffEnd) : size;

    uint32_t pos = 12, body = 0, n = 0;
    if (!FindChunk(p, end, pos, "fmt ", &body, &n)) return WAVE_NO_FMT;
    if (n < kPcmWaveFormatSize || n > end - body) return WAVE_NO_FMT;
    WaveFormatFields& f = out->fields;
    f.formatTag = Le16(p + body);
    f.channels = Le16(p + body + 2);
    f.samplesPerSec = Le32(p + body + 4);
    f.avgBytesPerSec = Le32(p + body + 8);
    f.blockAlign = Le16(p + body + 12);
    f.bitsPerSample = Le16(p + body + 14);
    f.cbSize = n >= kWaveFormatExSize ? Le16(p + body + 16) : 0;
    // A chunk of 16 or 17 bytes has cbSize 0 and passes; one of 40 bytes allows at most 40 - 18 =
    // 22 extra bytes.
    if (f.cbSize > n - (n >= kWaveFormatExSize ? kWaveFormatExSize : n)) return WAVE_NO_FMT;
    if (f.channels == 0 || f.blockAlign == 0 || f.samplesPerSec == 0) return WAVE_NO_FMT;
    out->format.assign(kWaveFormatExSize + f.cbSize, 0);
    std::memcpy(out->format.data(), p + body, n < out->format.size() ? n : out->format.size());
    // Written again because a 17-byte chunk has just copied its odd last byte into the cbSize
    // field.
    out->format[16] = uint8_t(f.cbSize);
    out->format[17] = uint8_t(f.cbSize >> 8);

    // The data chunk follows the format chunk, as a descent from there finds it.
    uint64_t after = uint64_t(body) + n + (n & 1);
    if (after > end) return WAVE_NO_DATA;
    pos = uint32_t(after);
    if (!FindChunk(p, end, pos, "data", &body, &n)) return WAVE_NO_DATA;
    if (n > end - body) return WAVE_NO_DATA;
    // Points into the caller's memory, which must outlive the use of out->data.
    out->data = p + body;
    out->dataSize = n;
    return WAVE_OK;
}
