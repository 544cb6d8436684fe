/*
 * Runs the snow field: each flake is drawn where it stands, then moved, deepened by its drift and
 * tested for leaving the box or fading. Depth sets both size and speed, so with a positive drift a
 * flake grows and quickens as it falls. Flakes are drawn in slot order, without the depth sorting
 * that leaves get.
 */
#include "presentation/weather/core/SnowParticles.h"

CSnowParticles::CSnowParticles() : CDepthParticleField(1000, 0, 0.0, 5, 20) {}

void CSnowParticles::SetParams(int count, int angle, double speed, int spread, int size,
                               int depthScale, double drift) {
    SetDepthParams(count, speed, spread, size, depthScale, drift);
    SetAngle(angle);
}

void CSnowParticles::SetAngle(int angle) {
    SetDirection(angle);
    NewAngles(m_Flakes);
}

void CSnowParticles::Reset(bool prefill) {
    // Spawning comes before the descriptors are reset, but a flake copies nothing from them, so
    // the order does not matter here.
    ResetAll(m_Flakes, prefill, [this](SnowFlake& f, bool p) { Spawn(f, p); });
    ResetImageFrames();
}

void CSnowParticles::Spawn(SnowFlake& f, bool prefill) {
    f.alive = 1;
    SpawnPosition(prefill, &f.x, &f.y);
    f.delay = 0;
    f.angle = ParticleAngle();
    f.depth = DrawDepth();
    f.drift = m_Drift * 0.2;
    f.slot = m_pRandom->Below(3);
    f.speedFactor = m_pRandom->Below(2) + f.depth * 0.1 + 1;
}

void CSnowParticles::Step(CWeatherCanvas& canvas) {
    for (int i = 0; i < m_Count; ++i) {
        SnowFlake& f = m_Flakes[i];
        if (!Wakes(f, [this](SnowFlake& p, bool prefill) { Spawn(p, prefill); })) continue;
        double dx, dy;
        m_Sin.Polar(f.angle, 1, &dx, &dy);
        const int c = ScaledDepth(f.depth);
        // Half the size is taken off so that the flake is centred on its position: depth 95 at
        // scale 20 gives size 20, drawn from 10 pixels up and left.
        canvas.Flake(f.slot, int(f.x) - c / 2, int(f.y) - c / 2, c);
        const double v = m_Speed + f.speedFactor;
        f.x += v * dx;
        f.y += v * dy;
        f.depth += f.drift;
        // Redrawn each frame, so the speed wavers by 0 or 1 pixel.
        f.speedFactor = m_pRandom->Below(2) + f.depth * 0.1 + 1;
        if (IsOutside(f.x, f.y) || (m_bFade && IsFaded(f.y, f.depth, kFadeBottom))) f.alive = 0;
    }
}
