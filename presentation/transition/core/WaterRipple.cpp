/*
 * Precomputes the wave so that a frame needs only table lookups per block. Build must run before
 * any lookup; BlockSources then fills one shared buffer, which the next call overwrites.
 */
#include "presentation/transition/core/WaterRipple.h"

#include <cmath>

void CWaterRipple::Build(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || (width == m_Width && height == m_Height)) return;
    const double kPi = 3.14159265358979323846;
    // The values run from 0 to 254 with 127 at the zero crossing, so they can index the 256 rows
    // of the amplitude table.
    for (int j = 0; j < kSineSteps; ++j)
        m_Sine[j] = int32_t(std::floor((std::sin(2.0 * kPi * j / kSineSteps) + 1.0) * 127.0));
    m_Amp.assign(256 * 256, 0);
    // The shift is signed: at amplitude 254, sine 0 gives -127, 127 gives 0 and 254 gives 125.
    for (int s = 0; s < 256; ++s)
        for (int a = 0; a < 256; ++a) m_Amp[size_t(s) * 256 + a] = a * (s - 128) / 255;
    m_Distance.assign(size_t(width) * height, 0);
    const int32_t halfW = width / 2, halfH = height / 2;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dy = y - halfH, dx = halfW - x;
            // Two pixels of radius add 32 table steps, so 64 pixels make up the full 1024.
            m_Distance[size_t(y) * width + x] =
                int32_t(std::floor(0.5 * std::sqrt(dy * dy + dx * dx))) * 32;
        }
    m_Blocks.assign(size_t(width / 2) * (height / 2), 0);
    m_Width = width;
    m_Height = height;
}

int32_t CWaterRipple::Amplitude(uint32_t level) {
    if (level > 255) level = 255;
    return level < 128 ? int32_t(2 * level) : int32_t(2 * (255 - level));
}

int32_t CWaterRipple::SourceX(int32_t x, int32_t y, int32_t amplitude, uint32_t phase) const {
    const int32_t s = Sine(uint32_t(Distance(x, y)) + phase);
    int32_t from = x + Shift(s, amplitude);
    if (from < 0) from = 0;
    // A block reads two columns, so the last possible start is width - 2.
    if (from > m_Width - 2) from = m_Width - 2;
    return from;
}

const int32_t* CWaterRipple::BlockSources(int32_t amplitude, uint32_t phase) {
    const int32_t bw = m_Width / 2, bh = m_Height / 2;
    int32_t* out = m_Blocks.data();
    for (int32_t j = 0; j < bh; ++j)
        for (int32_t i = 0; i < bw; ++i) *out++ = SourceX(2 * i, 2 * j, amplitude, phase);
    return m_Blocks.data();
}
