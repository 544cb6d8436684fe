#pragma once
// The effect emitters' bookkeeping: ten emitters that would put effect objects into a rectangle,
// k of them every n frames (mode 0) or one with probability p / n each frame (mode 1), each moving
// off along a fixed or a random angle with an optional decaying velocity; up to 100 objects. The
// game constructs the manager that holds this and never starts it.
#include <cstdint>

#include "presentation/motion/core/MotionCurve.h"
#include "presentation/weather/core/ParticleRandom.h"
#include "presentation/weather/core/SinTable.h"

struct EffectEmitter {
    int32_t active = 0;
    int32_t mode = 0;         // 0 every n frames, 1 by chance
    int32_t templateIndex = 0;
    int32_t x = 0, y = 0, width = 1, height = 1;
    int32_t every = 1;        // n
    int32_t count = 1;        // k (mode 0)
    int32_t chance = 0;       // p (mode 1)
    int32_t randomAngle = 0;  // 1: any direction
    int32_t angle = 0;
    int32_t speed = 0;
    int32_t decay = 0;
    int32_t timer = 0;
};

struct EffectObject {
    int32_t active = 0;
    int32_t templateIndex = 0;
    MotionRecord motion = {};
};

class CEffectEmitters {
public:
    static constexpr int kEmitters = 10;
    static constexpr int kObjects = 100;

    void SetRandom(IParticleRandom* random) { m_pRandom = random ? random : &m_Runtime; }
    EffectEmitter& Emitter(int i) { return m_Emitters[i]; }
    const EffectObject& Object(int i) const { return m_Objects[i]; }
    // One frame of every active emitter: new objects where their turn has come.
    void Update();
    // Moves every active object one step; calls draw(object) for each.
    template <class Draw>
    void StepObjects(Draw draw) {
        for (EffectObject& o : m_Objects) {
            if (!o.active) continue;
            StepMotionRecord(&o.motion);
            draw(o);
        }
    }
    int CountActive() const;

private:
    void Spawn(const EffectEmitter& e);

    CRuntimeRandom m_Runtime;
    IParticleRandom* m_pRandom = &m_Runtime;
    CSinTable m_Sin;
    EffectEmitter m_Emitters[kEmitters];
    EffectObject m_Objects[kObjects];
};
