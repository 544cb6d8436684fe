/*
 * Provides the geometry and random draws shared by the particle kinds. SetDirection works out the
 * entry line and unit direction once, and SpawnPosition then picks points from them.
 */
#include "presentation/weather/core/ParticleField.h"

CParticleField::CParticleField(int count, int angle, int spread) : m_Count(count), m_Spread(spread) {
    SetDirection(angle);
}

// The limit stays below kSlots because loops up to m_Count index arrays of that size.
void CParticleField::SetCount(int n) { m_Count = n < 0 ? 0 : n > kMaxCount ? kMaxCount : n; }

void CParticleField::SetSpread(int n) { m_Spread = n < 1 ? 1 : n > 360 ? 360 : n; }

void CParticleField::SetDirection(int angle) {
    m_Angle = angle;
    m_Sin.Polar(CSinTable::Wrap(angle + 90), 1, &m_PerpX, &m_PerpY);
    double bx, by;
    // At angle 0 the entry line lies near y = -300, and the spawn draw of 0 .. 1399 covers x from
    // about -200 to 1199.
    m_Sin.Polar(angle, -600, &bx, &by);
    m_OriginX = bx - 600 * m_PerpX;
    m_OriginY = by - 600 * m_PerpY;
    m_Sin.Polar(angle, 1, &m_DirX, &m_DirY);
}

void CParticleField::SpawnPosition(bool prefill, double* x, double* y) {
    const int c = m_pRandom->Below(1400);
    *x = 400 + m_OriginX + c * m_PerpX;
    *y = 300 + m_OriginY + c * m_PerpY;
    if (prefill) {
        const int ahead = m_pRandom->Below(1000);
        *x += ahead * m_DirX;
        *y += ahead * m_DirY;
    }
}

double CParticleField::DrawDepth() {
    const int r = m_pRandom->Below(100);
    if (r < 5) return 90 + m_pRandom->Below(10);
    if (r < 40) return 30 + m_pRandom->Below(40);
    return m_pRandom->Below(30);
}

bool CParticleField::IsOutside(double x, double y) {
    return x < -800 || y < -800 || x > 1600 || y > 1400;
}

bool CParticleField::IsFaded(double y, double depth, int bottom) {
    int m = int(y) - 300;
    // With bottom 720, y = 510 gives 210 * 50 / 420 = 25, so depths below 25 are faded there.
    if (m > 0) m = m * 50 / (bottom - 300);
    return m > depth;
}
