#pragma once
// The ripple of the water transition: a sine table of 1024 steps, an amplitude table and the
// distance of every pixel from the centre, built once for the game size; from them the column each
// 2 x 2 block of the picture is read from at a level and a time. Rings of 64 pixels of radius move
// outward one table step every 10 ms.
#include <cstddef>
#include <cstdint>
#include <vector>

class CWaterRipple {
public:
    static constexpr int kSineSteps = 1024;

    // Builds the tables for the area (once; later calls for the same size keep them).
    void Build(int32_t width, int32_t height);
    bool IsBuilt() const { return m_Width > 0; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }

    // 2 L below level 128, else 2 (255 - L): 0 at both ends, 254 at levels 127 and 128.
    static int32_t Amplitude(uint32_t level);
    // The table step of the wave at the elapsed time: -(elapsed / 10), taken modulo 1024 so that
    // the index stays inside the table however long the transition has run.
    static uint32_t Phase(uint32_t elapsed) { return (0u - elapsed / 10) & (kSineSteps - 1); }

    int32_t Sine(uint32_t i) const { return m_Sine[i & (kSineSteps - 1)]; }
    int32_t Shift(int32_t s, int32_t amplitude) const { return m_Amp[size_t(s) * 256 + amplitude]; }
    int32_t Distance(int32_t x, int32_t y) const { return m_Distance[size_t(y) * m_Width + x]; }
    // The column block (x, y) is read from, clamped to 0 .. width - 2.
    int32_t SourceX(int32_t x, int32_t y, int32_t amplitude, uint32_t phase) const;
    // SourceX of every block, row by row: (width / 2) x (height / 2) entries.
    const int32_t* BlockSources(int32_t amplitude, uint32_t phase);

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Sine[kSineSteps] = {};
    std::vector<int32_t> m_Amp;       // 256 x 256
    std::vector<int32_t> m_Distance;  // width x height
    std::vector<int32_t> m_Blocks;
};
