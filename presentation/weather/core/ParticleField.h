#pragma once
// What rain, snow and leaves share: up to 1999 particles that enter along a 1400-pixel line 600
// pixels behind the screen centre, travel in a common direction with a random spread and die
// outside a bounding box; the count, the direction and the spread, and the spawn rules.
#include <cstdint>

#include "presentation/weather/core/ParticleRandom.h"
#include "presentation/weather/core/SinTable.h"

class CParticleField {
public:
    static constexpr int kSlots = 2000;
    static constexpr int kMaxCount = 1999;
    static constexpr int kMaxSpawnDelay = 800;  // frames

    CParticleField(int count, int angle, int spread);
    virtual ~CParticleField() = default;

    // Tests give a fixed sequence; null restores the runtime's generator.
    void SetRandom(IParticleRandom* random) { m_pRandom = random ? random : &m_Runtime; }
    void SetCount(int n);
    void SetSpread(int n);

    int GetCount() const { return m_Count; }
    int GetAngle() const { return m_Angle; }
    int GetSpread() const { return m_Spread; }
    void GetDirection(double* x, double* y) const { *x = m_DirX, *y = m_DirY; }
    void GetOrigin(double* x, double* y) const { *x = m_OriginX, *y = m_OriginY; }
    const CSinTable& GetSinTable() const { return m_Sin; }

    // Dies outside (-800, -800) .. (1600, 1400).
    static bool IsOutside(double x, double y);
    // Below the fade line (300) near particles vanish first: the distance below it, scaled to 50
    // at the line `bottom`, passes the depth.
    static bool IsFaded(double y, double depth, int bottom);

protected:
    // The base angle and the spawn line and direction it gives.
    void SetDirection(int angle);
    // A position on the entry line; the prefill form is moved on along the direction by up to
    // 1000 pixels, so that the screen is full at once.
    void SpawnPosition(bool prefill, double* x, double* y);
    int ParticleAngle() { return m_Angle + m_pRandom->Below(m_Spread); }
    // The depth of a snowflake or leaf: 5 % far (90 .. 99), 35 % middle (30 .. 69), 60 % near.
    double DrawDepth();
    template <class P>
    void NewAngles(P* particles) {
        for (int i = 0; i < m_Count; ++i) particles[i].angle = ParticleAngle();
    }
    // The first part of a particle's frame: its spawn delay counts down, or a dead particle is
    // spawned. True when it is alive and moves this frame.
    template <class P, class Spawn>
    bool Wakes(P& p, Spawn spawn) {
        if (p.delay > 0) {
            --p.delay;
            return false;
        }
        if (!p.alive) {
            spawn(p, false);
            return false;
        }
        return true;
    }
    // Zeroes every record, then spawns each slot below the count at once (prefill) or gives it a
    // spawn delay of up to 800 frames.
    template <class P, class Spawn>
    void ResetAll(P* particles, bool prefill, Spawn spawn) {
        for (int i = 0; i < kSlots; ++i) particles[i] = P();
        for (int i = 0; i < m_Count; ++i) {
            if (prefill)
                spawn(particles[i], true);
            else
                particles[i].delay = m_pRandom->Below(kMaxSpawnDelay);
        }
    }

    CSinTable m_Sin;
    CRuntimeRandom m_Runtime;
    IParticleRandom* m_pRandom = &m_Runtime;
    int m_Count;
    int m_Angle = 0;
    int m_Spread;
    double m_OriginX = 0, m_OriginY = 0;
    double m_PerpX = 0, m_PerpY = 0;
    double m_DirX = 0, m_DirY = 0;
};
