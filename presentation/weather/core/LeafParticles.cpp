/*
 * Runs the leaf field: leaves spawn on the entry line, are drawn, then move, turn, change frame
 * and die outside the box or in the fade zone. Step sorts the leaves by depth and passes them to
 * StepOne, which draws before it moves. A dead leaf keeps its slot and is spawned again on the
 * next Step.
 */
#include "presentation/weather/core/LeafParticles.h"

#include <cmath>

CLeafParticles::CLeafParticles() : CDepthParticleField(300, 10, 5.0, 10, 80) {}

void CLeafParticles::SetParams(int count, int angle, double speed, int spread, int size,
                               int depthScale, double drift, double spin) {
    SetDepthParams(count, speed, spread, size, depthScale, drift);
    m_Spin = spin;
    SetAngle(angle);
}

void CLeafParticles::SetAngle(int angle) {
    SetDirection(angle);
    NewAngles(m_Leaves);
}

void CLeafParticles::Reset(bool prefill) {
    ResetAll(m_Leaves, prefill, [this](LeafParticle& l, bool p) { Spawn(l, p); });
    ResetImageFrames();
}

// Depth 47 gives bucket 4; negative depths share bucket 0, and drifted depths of 100 or more share
// bucket 9.
int CLeafParticles::BucketOf(double depth) {
    const int b = depth < 0 ? 0 : int(depth / 10);
    return b < kBuckets ? b : kBuckets - 1;
}

void CLeafParticles::Spawn(LeafParticle& l, bool prefill) {
    l.alive = 1;
    SpawnPosition(prefill, &l.x, &l.y);
    l.delay = 0;
    l.angle = ParticleAngle();
    l.depth = DrawDepth();
    l.drift = m_Drift * 0.2;
    l.slot = m_pRandom->Below(3);
    l.rotation = m_pRandom->Below(1024);
    l.spin = m_Spin;
    // Frame count and time are copied into the leaf, so a later SetImageFrames changes them only
    // for leaves spawned afterwards; width and height are looked up at each draw.
    const ParticleImageFrames& f = m_Frames[l.slot];
    l.frameCount = f.count < 1 ? 1 : f.count;
    l.frame = m_pRandom->Below(l.frameCount);
    l.frameTime = f.time + m_pRandom->Below(3);
    l.frameTimer = 0;
    l.speedFactor = l.depth * 0.1 + 1;
}

void CLeafParticles::StepOne(LeafParticle& l, CWeatherCanvas& canvas) {
    if (!Wakes(l, [this](LeafParticle& p, bool prefill) { Spawn(p, prefill); })) return;
    double dx, dy;
    m_Sin.Polar(l.angle, 1, &dx, &dy);
    const int zoom = ScaledDepth(l.depth);
    const ParticleImageFrames& f = m_Frames[l.slot];
    // At depth 95 and depth scale 80 the zoom is 77 %, passed as 77 * 1024 / 100 = 788 in whole
    // numbers.
    canvas.Leaf(l.slot, int(l.x), int(l.y), l.frame * f.width, f.width, f.height, int(l.rotation),
                float((zoom * 1024) / 100));
    const double v = m_Speed + l.speedFactor;
    l.x += v * dx;
    l.y += v * dy;
    l.depth += l.drift;
    l.rotation = std::fmod(l.rotation + l.spin, 1024.0);
    // fmod keeps the sign of its first argument, so a negative spin can leave -1.5 here, which
    // becomes 1022.5.
    if (l.rotation < 0) l.rotation += 1024.0;
    l.speedFactor = l.depth * 0.1 + 1;
    if (++l.frameTimer >= l.frameTime) {
        l.frameTimer = 0;
        l.frame = (l.frame + 1) % l.frameCount;
    }
    if (IsOutside(l.x, l.y) || (m_bFade && IsFaded(l.y, l.depth, kFadeBottom))) l.alive = 0;
}

void CLeafParticles::Step(CWeatherCanvas& canvas) {
    // The buckets are taken before anything moves, so a leaf whose depth drifts into a later
    // bucket is still stepped once a frame.
    int counts[kBuckets + 1] = {};
    // A counting sort: bucket sizes go one place up, so that the running sum leaves each bucket's
    // first index in counts[b]. Sizes 3, 2, 4 give starts 0, 3, 5.
    for (int i = 0; i < m_Count; ++i) ++counts[BucketOf(m_Leaves[i].depth) + 1];
    for (int b = 0; b < kBuckets; ++b) counts[b + 1] += counts[b];
    for (int i = 0; i < m_Count; ++i) m_Order[counts[BucketOf(m_Leaves[i].depth)]++] = i;
    for (int i = 0; i < m_Count; ++i) StepOne(m_Leaves[m_Order[i]], canvas);
}
