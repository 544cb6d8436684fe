#include <gtest/gtest.h>

#include "presentation/weather/core/EffectEmitters.h"

namespace {

// Always the same number: chance checks pass when it is below the chance.
class ConstantRandom : public IParticleRandom {
public:
    explicit ConstantRandom(int v) : m_Value(v) {}
    int Next() override { return m_Value; }

private:
    int m_Value;
};

TEST(EffectEmitters, EmittersSpawnByTurnOrByChanceIntoTheirRectangle) {
    ConstantRandom random(3);
    CEffectEmitters e;
    e.SetRandom(&random);
    EffectEmitter& every = e.Emitter(0);
    every.active = 1;
    every.every = 3;
    every.count = 2;
    every.x = 100, every.y = 50, every.width = 10, every.height = 10;
    every.angle = 90;
    every.speed = 4;
    for (int f = 0; f < 2; ++f) e.Update();
    EXPECT_EQ(e.CountActive(), 0);
    e.Update();  // the third frame
    EXPECT_EQ(e.CountActive(), 2);
    const EffectObject& o = e.Object(0);
    EXPECT_EQ(o.motion.x, 103.0);
    EXPECT_EQ(o.motion.y, 53.0);
    EXPECT_NEAR(o.motion.vx, 4.0, 1e-3);
    e.StepObjects([](const EffectObject&) {});
    EXPECT_NEAR(e.Object(0).motion.x, 107.0, 1e-3);

    // By chance: p / n, here 3 < 5 every frame; a chance of 3 or less never.
    EffectEmitter& chance = e.Emitter(1);
    chance.active = 1;
    chance.mode = 1;
    chance.every = 10;
    chance.chance = 5;
    every.active = 0;
    for (int f = 0; f < 4; ++f) e.Update();
    EXPECT_EQ(e.CountActive(), 6);
    chance.chance = 3;
    e.Update();
    EXPECT_EQ(e.CountActive(), 6);
    // No more than 100 objects.
    chance.chance = 100;
    for (int f = 0; f < 200; ++f) e.Update();
    EXPECT_EQ(e.CountActive(), CEffectEmitters::kObjects);
}

}  // namespace
