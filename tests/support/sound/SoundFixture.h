#pragma once
// Sound fixtures for the tests (made by make-fixtures.sh into the build tree) and small
// measurements of 16-bit PCM.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/BenchFile.h"

namespace qmtest {

inline std::vector<uint8_t> ReadSoundFixture(const std::string& name) {
    return ReadWholeFile(std::string(QM_SOUND_FIXTURES) + "/" + name);
}

inline void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Frequency of one channel of interleaved 16-bit PCM, from its zero crossings.
inline double ToneFrequency(const int16_t* pcm, size_t frames, int channels, int rate,
                            int channel = 0) {
    size_t crossings = 0;
    for (size_t i = 1; i < frames; ++i) {
        int a = pcm[(i - 1) * channels + channel], b = pcm[i * channels + channel];
        if ((a < 0) != (b < 0)) ++crossings;
    }
    return frames ? crossings / 2.0 * rate / frames : 0.0;
}

inline double Rms(const int16_t* pcm, size_t frames, int channels, int channel = 0) {
    double sum = 0;
    for (size_t i = 0; i < frames; ++i) {
        double v = pcm[i * channels + channel] / 32768.0;
        sum += v * v;
    }
    return frames ? std::sqrt(sum / frames) : 0.0;
}

// The longest run of frames whose samples are all 0.
inline size_t LongestSilence(const int16_t* pcm, size_t frames, int channels) {
    size_t best = 0, run = 0;
    for (size_t i = 0; i < frames; ++i) {
        bool zero = true;
        for (int c = 0; c < channels; ++c) zero = zero && pcm[i * channels + c] == 0;
        run = zero ? run + 1 : 0;
        if (run > best) best = run;
    }
    return best;
}

}  // namespace qmtest
