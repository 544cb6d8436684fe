/*
 * Keeps the depth settings and per-slot frame descriptors that snow and leaves read as they spawn,
 * move and draw. SetDepthParams brings its percentages, drift, count and spread into range, while
 * the constructor stores its arguments as given.
 */
#include "presentation/weather/core/DepthParticleField.h"

CDepthParticleField::CDepthParticleField(int count, int angle, double speed, int spread,
                                         int depthScale)
    : CParticleField(count, angle, spread), m_Speed(speed), m_DepthScale(depthScale) {}

void CDepthParticleField::SetImageFrames(int slot, int width, int height, int count, int time) {
    if (slot < 0 || slot >= kImageSlots) return;
    ParticleImageFrames& f = m_Frames[slot];
    f.width = width;
    f.height = height;
    f.count = count < 1 ? 1 : count;
    f.time = time;
}

void CDepthParticleField::ResetImageFrames() {
    for (ParticleImageFrames& f : m_Frames) f = ParticleImageFrames();
}

// The derived classes call SetAngle after this, because the new angles it draws depend on the
// count and spread stored here. Speed is taken unclamped.
void CDepthParticleField::SetDepthParams(int count, double speed, int spread, int size,
                                         int depthScale, double drift) {
    auto percent = [](int v) { return v < 1 ? 1 : v > 100 ? 100 : v; };
    SetCount(count);
    m_Speed = speed;
    SetSpread(spread);
    m_Size = percent(size);
    m_DepthScale = percent(depthScale);
    m_Drift = drift < 0 ? 0 : drift > 100 ? 100 : drift;
    m_bFade = 1;
    m_FadeLine = kFadeLine;
}
