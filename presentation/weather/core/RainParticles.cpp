/*
 * Spawns, moves and draws the raindrops, with length as the one random draw that sets a drop's
 * speed, strength and brightness. Unlike snow and leaves, a drop moves before it is drawn, so one
 * that leaves the box is not drawn that frame.
 */
#include "presentation/weather/core/RainParticles.h"

CRainParticles::CRainParticles() : CParticleField(1999, 0, 5) {}

void CRainParticles::SetParams(int count, int angle, int speed, int spread, int strength) {
    SetCount(count);
    m_Speed = speed;
    SetSpread(spread);
    m_Strength = strength < 1 ? 1 : strength > 100 ? 100 : strength;
    SetAngle(angle);
}

// Drops already falling get new angles too, so a change of direction turns them at once.
void CRainParticles::SetAngle(int angle) {
    SetDirection(angle);
    NewAngles(m_Drops);
}

void CRainParticles::Reset(bool prefill) {
    ResetAll(m_Drops, prefill, [this](RainDrop& d, bool p) { Spawn(d, p); });
}

void CRainParticles::Spawn(RainDrop& d, bool prefill) {
    d.alive = 1;
    SpawnPosition(prefill, &d.x, &d.y);
    d.delay = 0;
    d.angle = ParticleAngle();
    d.length = 10 + m_pRandom->Below(90);
    // The halving is in whole numbers: length 37 gives 18 * 3 = 54.
    d.bonus = (d.length / 2) * 3;
    d.strength = m_Strength * d.length / 100;
}

void CRainParticles::Step(CWeatherCanvas& canvas) {
    for (int i = 0; i < m_Count; ++i) {
        RainDrop& d = m_Drops[i];
        if (!Wakes(d, [this](RainDrop& p, bool prefill) { Spawn(p, prefill); })) continue;
        double dx, dy;
        m_Sin.Polar(d.angle, 1, &dx, &dy);
        const double v = double(m_Speed) + d.bonus;
        d.x += v * dx;
        d.y += v * dy;
        if (IsOutside(d.x, d.y)) {
            d.alive = 0;
            continue;
        }
        // At strength 100, lengths 50, 70 and 99 give levels 45, 49 and 40. At strength 30 no drop
        // gets past 14, so all are drawn at the floor of 15.
        const int level = (140 - d.length) * d.strength / 100;
        canvas.Line(int(d.x), int(d.y), int(d.x + 2 * d.length * dx), int(d.y + 2 * d.length * dy),
                    level > 15 ? level : 15);
    }
}
