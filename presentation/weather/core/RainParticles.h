#pragma once
// Rain: drops of random length that fall along the direction, drawn as brightening lines twice
// their length; longer drops fall faster and show fainter.
#include "presentation/weather/core/ParticleField.h"
#include "presentation/weather/core/WeatherCanvas.h"

struct RainDrop {
    int32_t alive = 0;
    double x = 0, y = 0;
    int32_t length = 0;  // 10 .. 99
    int32_t bonus = 0;   // added to the base speed
    int32_t angle = 0;
    int32_t strength = 0;
    int32_t delay = 0;   // frames before it spawns
};

class CRainParticles : public CParticleField {
public:
    CRainParticles();

    // Count 0 .. 1999, spread 1 .. 360, strength 1 .. 100 %.
    void SetParams(int count, int angle, int speed, int spread, int strength);
    void SetSpeed(int speed) { m_Speed = speed; }
    // The direction, and a new angle for every particle below the count.
    void SetAngle(int angle);
    void Reset(bool prefill);
    // One frame of every slot below the count, in slot order.
    void Step(CWeatherCanvas& canvas);

    int GetSpeed() const { return m_Speed; }
    int GetStrength() const { return m_Strength; }
    const RainDrop& Drop(int i) const { return m_Drops[i]; }

private:
    void Spawn(RainDrop& d, bool prefill);

    int m_Speed = 0;
    int m_Strength = 30;
    RainDrop m_Drops[kSlots];
};
