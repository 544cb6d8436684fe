/*
 * Fills lookup tables for one picture size and answers sine and cosine queries from them. A build
 * sizes the vectors first, because the file reader takes its byte counts from them. The float sine
 * is computed on each build; the other tables come from the file or, when it is missing or short,
 * from a computation that overwrites any partial read. Another build may move the storage, so
 * pointers from the getters must be fetched again.
 */
#include "engine/pixels/core/EffectTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CEffectTable g_EffectTable;

namespace {

const double kPi = 3.14159265358979323846;
// The matrix code turns radians into indices with this same value; both must change together, or a
// half turn no longer lands on entry 2048.
const double kFloatSinePi = 3.141592;  // the constant the 3-D rotations were tuned with
const uint8_t kDitherTile[4][4] = {{10, 4, 6, 8}, {12, 0, 2, 14}, {7, 9, 11, 5}, {3, 15, 13, 1}};

int16_t Trunc16(double v) { return static_cast<int16_t>(v); }

// An angle value 1024 * sin(t) moved into 0..1023 when negative.
int16_t WrappedAngle(double t) {
    // Straight up in map A gives t = -0.5: 1024 * sin(-0.5) is about -490.9, and adding 1024 gives
    // 533.1, stored as 533.
    double v = 1024.0 * std::sin(t);
    if (v < 0) v += 1024.0;
    return Trunc16(v);
}

double IntegerSine(int k) { return 1024.0 * std::sin(k * 2.0 * kPi / 1024.0); }
double IntegerCosine(int k) { return 1024.0 * std::cos(k * 2.0 * kPi / 1024.0); }

}  // namespace

int CEffectTable::Build(int width, int height) { return BuildFrom(width, height, "cr.dat"); }

int CEffectTable::BuildFrom(int width, int height, const char* path) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    m_Width = width;
    m_Height = height;
    size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (auto* map : {&m_MapA, &m_MapARadius, &m_MapB, &m_MapBRadius, &m_MapC, &m_MapCRadius})
        map->assign(area, 0);
    m_Sine.assign(kSteps, 0);
    m_Cosine.assign(kSteps, 0);
    m_Ramp.assign(static_cast<size_t>(kRampRows) * 1024, 0);
    m_Dither.assign(area, 0);
    m_FloatSine.resize(kFloatSineSize);
    for (int i = 0; i < kFloatSineSize; ++i)
        m_FloatSine[i] = static_cast<float>(std::sin(i * kFloatSinePi / 2048.0));
    if (path && ReadFile(path)) return 1;
    Compute();
    return 1;
}

bool CEffectTable::ReadFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    auto read = [file](void* data, size_t bytes) {
        return bytes == 0 || std::fread(data, 1, bytes, file) == bytes;
    };
    size_t mapBytes = m_MapA.size() * sizeof(int16_t);
    // The order of these reads is the layout of the file; the chain stops at the first short one.
    bool ok = read(m_Dither.data(), m_Dither.size()) && read(m_Ramp.data(), m_Ramp.size()) &&
              read(m_MapA.data(), mapBytes) && read(m_MapB.data(), mapBytes) &&
              read(m_MapC.data(), mapBytes) && read(m_MapARadius.data(), mapBytes) &&
              read(m_MapBRadius.data(), mapBytes) && read(m_MapCRadius.data(), mapBytes) &&
              read(m_Sine.data(), m_Sine.size() * sizeof(int16_t)) &&
              read(m_Cosine.data(), m_Cosine.size() * sizeof(int16_t));
    std::fclose(file);
    return ok;
}

void CEffectTable::Compute() {
    std::fill(m_Ramp.begin(), m_Ramp.end(), 0);
    // Rows 0 to 511 stay 0; from there each pair of rows shares a value, so row 768 holds 128 and
    // row 1023 holds 255.
    for (int r = 512; r < kRampRows; ++r)
        std::fill_n(m_Ramp.begin() + static_cast<size_t>(r) * 1024, 1024,
                    static_cast<uint8_t>((r - 512) / 2));
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            m_Dither[static_cast<size_t>(y) * m_Width + x] = kDitherTile[y % 4][x % 4];
    const int halfW = m_Width / 2, halfH = m_Height / 2;
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            size_t i = static_cast<size_t>(y) * m_Width + x;
            double dx = x - halfW, dy = y - halfH;
            m_MapA[i] = WrappedAngle(std::atan2(dy, dx) / kPi);
            m_MapARadius[i] = Trunc16(std::fmod(std::hypot(dx, dy), 1024.0));
        }
    }
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            size_t i = static_cast<size_t>(y) * m_Width + x;
            double dx = x - halfW, dy = y;
            // Here dy is never negative, so t stays within 0..0.5 and the values within 0..490,
            // without wrapping.
            m_MapB[i] = WrappedAngle(std::atan2(dy, dx) / (2.0 * kPi));
            m_MapBRadius[i] = Trunc16(std::fmod(std::hypot(dx, dy), 1024.0));
        }
    }
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            size_t i = static_cast<size_t>(y) * m_Width + x;
            double r = std::hypot(double(x - halfW), double(y - halfH));
            // The lower bound of 2 pi prevents a division by zero at the centre and holds the
            // value at 861 up to a radius of about 9.8; farther out it falls, to 100 at radius
            // 100.
            m_MapC[i] = Trunc16(1024.0 * std::sin(2.0 * kPi / std::fmax(r * 2.0 / kPi, 2.0 * kPi)));
            m_MapCRadius[i] = Trunc16(std::fmod(r, 1024.0));
        }
    }
    for (int k = 0; k < kSteps; ++k) {
        m_Sine[k] = Trunc16(IntegerSine(k));
        m_Cosine[k] = Trunc16(IntegerCosine(k));
    }
}

int CEffectTable::Sine(int k) const {
    k &= kSteps - 1;
    return m_Sine.empty() ? Trunc16(IntegerSine(k)) : m_Sine[k];
}

int CEffectTable::Cosine(int k) const {
    k &= kSteps - 1;
    return m_Cosine.empty() ? Trunc16(IntegerCosine(k)) : m_Cosine[k];
}

float CEffectTable::FloatSine(int i) const {
    // Indices up to 5119 are read directly, so a cosine lookup at k + 1024 needs no wrap; others
    // fold into one period, 5120 to 1024 and -1 to 4095.
    if (i < 0 || i >= kFloatSineSize) i = ((i % 4096) + 4096) % 4096;
    return m_FloatSine.empty() ? static_cast<float>(std::sin(i * kFloatSinePi / 2048.0))
                               : m_FloatSine[i];
}
