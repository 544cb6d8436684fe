#pragma once
// Recognition of an MP3 file in memory: ID3 tags, the first frame header and the MPEGLAYER3
// format fields built from it.
#include <cstdint>

struct Mp3Stream {
    // The source handed to the converter: from 4 bytes after the first frame's start (its header
    // is skipped) to the end of the data less an ID3v1 tag.
    uint32_t sourceOffset = 0;
    uint32_t sourceLength = 0;
    int layer = 0;  // 1, 2 or 3
    uint32_t bitrateKbps = 0;
    uint32_t samplesPerSec = 0;
    uint16_t channels = 0;
    // MPEGLAYER3WAVEFORMAT fields
    uint32_t avgBytesPerSec = 0;
    uint16_t blockSize = 0;
};

enum Mp3ParseResult {
    MP3_OK = 0,
    MP3_BAD_HEADER = 1,    // reserved layer, free or bad bitrate index, reserved sampling rate
    MP3_TOO_SHORT = 5,     // 128 bytes or fewer, or nothing left once the tags are cut
    MP3_TAG_TOO_LONG = 6,  // an ID3v2 tag that leaves 128 bytes or fewer
    MP3_NO_SYNC = 7,       // the first byte after the tag is not 0xFF
    MP3_NOT_MPEG1 = 8,     // the second byte's top five bits are not all 1
};

Mp3ParseResult ParseMp3(const void* file, uint32_t size, Mp3Stream* out);
