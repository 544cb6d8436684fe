#include "engine/sound/core/Mp3Frame.h"

#include <cstring>

namespace {
// ISO/IEC 11172-3 bitrates in kbit/s by index, for MPEG-1 layers I, II and III; index 0 is the
// free format and 15 is forbidden: neither gives a frame size, so both are refused.
constexpr uint16_t kBitrates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
};
constexpr uint32_t kSampleRates[4] = {44100, 48000, 32000, 0};
constexpr uint32_t kId3v1Size = 128;
}  // namespace

Mp3ParseResult ParseMp3(const void* file, uint32_t size, Mp3Stream* out) {
    const uint8_t* p = static_cast<const uint8_t*>(file);
    if (!p || size <= 128) return MP3_TOO_SHORT;
    uint32_t start = 0;
    if (std::memcmp(p, "ID3", 3) == 0) {
        uint32_t tag = ((p[6] & 0x7F) << 21 | (p[7] & 0x7F) << 14 | (p[8] & 0x7F) << 7 |
                        (p[9] & 0x7F)) + 10;
        if (size <= uint64_t(tag) + 128) return MP3_TAG_TOO_LONG;
        start = tag;
    }
    const uint8_t* h = p + start;
    out->layer = 0;
    if (h[0] != 0xFF) return MP3_NO_SYNC;
    if ((h[1] & 0xF8) != 0xF8) return MP3_NOT_MPEG1;
    int layerBits = (h[1] >> 1) & 3;
    if (layerBits == 0) return MP3_BAD_HEADER;
    int layer = 4 - layerBits;
    out->layer = layer;
    uint32_t kbps = kBitrates[layer - 1][h[2] >> 4];
    uint32_t rate = kSampleRates[(h[2] >> 2) & 3];
    if (kbps == 0 || rate == 0) return MP3_BAD_HEADER;

    uint32_t end = size;
    if (std::memcmp(p + size - kId3v1Size, "TAG", 3) == 0) end -= kId3v1Size;
    // The frame header itself is not handed on; what is left after it must not be empty.
    if (end <= start + 4) return MP3_TOO_SHORT;

    out->sourceOffset = start + 4;
    out->sourceLength = end - start - 4;
    out->layer = layer;
    out->bitrateKbps = kbps;
    out->samplesPerSec = rate;
    out->channels = (h[3] >> 6) == 3 ? 1 : 2;
    out->avgBytesPerSec = kbps * 1000 / 8;
    out->blockSize = uint16_t(kbps * 144000 / rate);
    return MP3_OK;
}
