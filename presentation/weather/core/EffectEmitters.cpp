/*
 * Decides each frame which emitters fire and turns each firing into moving objects from a fixed
 * pool. Update only creates objects; StepObjects moves them and hands them to the caller's draw
 * function.
 */
#include "presentation/weather/core/EffectEmitters.h"

void CEffectEmitters::Update() {
    for (EffectEmitter& e : m_Emitters) {
        if (!e.active) continue;
        // An interval below 1 counts as 1: mode 0 then fires every frame, and mode 1 whenever
        // chance is at least 1.
        const int32_t every = e.every < 1 ? 1 : e.every;
        if (e.mode == 0) {
            if (++e.timer < every) continue;
            e.timer = 0;
            for (int32_t i = 0; i < e.count; ++i) Spawn(e);
        } else if (m_pRandom->Below(every) < e.chance) {
            Spawn(e);
        }
    }
}

// Takes the first inactive object; with the whole pool active it adds nothing.
void CEffectEmitters::Spawn(const EffectEmitter& e) {
    for (EffectObject& o : m_Objects) {
        if (o.active) continue;
        const double x = e.x + m_pRandom->Below(e.width);
        const double y = e.y + m_pRandom->Below(e.height);
        const int angle = e.randomAngle ? m_pRandom->Below(360) : e.angle;
        double vx, vy;
        m_Sin.Polar(angle, e.speed, &vx, &vy);
        o.active = 1;
        o.templateIndex = e.templateIndex;
        InitMotionRecord(&o.motion, x, y, vx, vy);
        o.motion.decayX = o.motion.decayY = e.decay ? 1 : 0;
        return;
    }
}

int CEffectEmitters::CountActive() const {
    int n = 0;
    for (const EffectObject& o : m_Objects) n += o.active;
    return n;
}
