#pragma once
// The chunks of a RIFF WAVE file in memory, bounds-checked against the file.
#include <cstdint>
#include <vector>

// The fields of a WAVEFORMATEX (18 bytes, little-endian, packed in the file).
struct WaveFormatFields {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t cbSize = 0;
};

struct WaveChunks {
    // The "fmt " chunk as a complete WAVEFORMATEX followed by its cbSize extra bytes: a 16-byte
    // PCMWAVEFORMAT chunk is padded with cbSize 0, so the block can be handed to the system as is.
    std::vector<uint8_t> format;
    WaveFormatFields fields;
    const uint8_t* data = nullptr;  // the "data" chunk's bytes, in place
    uint32_t dataSize = 0;
};

enum WaveParseResult {
    WAVE_OK = 0,
    WAVE_NOT_RIFF = 3,  // not RIFF WAVE: the caller tries the other decoders
    WAVE_NO_FMT = 4,    // "fmt " missing or shorter than a PCMWAVEFORMAT, or cbSize beyond it
    WAVE_NO_DATA = 5,   // "data" missing, or its size runs past the end of the file
};

WaveParseResult ParseWaveChunks(const void* file, uint32_t size, WaveChunks* out);
// True when the memory starts a RIFF WAVE file.
bool IsRiffWave(const void* file, uint32_t size);
