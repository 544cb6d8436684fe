#pragma once
// Effect lookup tables built once for the game size: polar maps of the game area for the circle
// and wipe transitions, integer sine and cosine for the rotating blits, the opacity ramp, an
// ordered-dither tile and a float sine for 3-D rotations. A file "cr.dat" in the current
// directory may supply all but the float sine.
#include <cstdint>
#include <vector>

class CEffectTable {
public:
    static constexpr int kSteps = 1024;          // angle steps of the integer sine and cosine
    static constexpr int kRampRows = 1024;       // ramp rows of 1024 bytes
    static constexpr int kFloatSineSize = 5120;  // one and a quarter periods of 4096 entries

    CEffectTable() = default;
    CEffectTable(const CEffectTable&) = delete;
    CEffectTable& operator=(const CEffectTable&) = delete;
    virtual ~CEffectTable() = default;

    // Fills every table for the size, from "cr.dat" when it holds them all.
    int Build(int width, int height);
    // The same with the table file at `path` (null: none).
    int BuildFrom(int width, int height, const char* path);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const int16_t* GetMapA() const { return m_MapA.data(); }
    const int16_t* GetMapARadius() const { return m_MapARadius.data(); }
    const int16_t* GetMapB() const { return m_MapB.data(); }
    const int16_t* GetMapBRadius() const { return m_MapBRadius.data(); }
    const int16_t* GetMapC() const { return m_MapC.data(); }
    const int16_t* GetMapCRadius() const { return m_MapCRadius.data(); }
    const uint8_t* GetRamp() const { return m_Ramp.data(); }
    const uint8_t* GetDither() const { return m_Dither.data(); }
    // Sine and cosine of angle step k (0..1023), scaled by 1024; computed when not yet built.
    int Sine(int k) const;
    int Cosine(int k) const;
    // sin(i * 3.141592 / 2048), i in 0..5119; entry k + 1024 is the cosine of k.
    float FloatSine(int i) const;

private:
    bool ReadFile(const char* path);
    void Compute();

    int m_Width = 0;
    int m_Height = 0;
    std::vector<int16_t> m_MapA, m_MapARadius, m_MapB, m_MapBRadius, m_MapC, m_MapCRadius;
    std::vector<int16_t> m_Sine, m_Cosine;
    std::vector<uint8_t> m_Ramp, m_Dither;
    std::vector<float> m_FloatSine;
};

extern CEffectTable g_EffectTable;
