#pragma once
// Snow: flakes of the three snow pictures, stretched by their depth and added onto the picture;
// each frame a flake's speed wavers, and below the fade line near flakes vanish first.
#include "presentation/weather/core/DepthParticleField.h"
#include "presentation/weather/core/WeatherCanvas.h"

struct SnowFlake {
    int32_t alive = 0;
    double x = 0, y = 0;
    double drift = 0;        // added to the depth per frame
    double depth = 0;        // 0 .. 99 at spawn
    double speedFactor = 0;  // added to the base speed
    int32_t slot = 0;
    int32_t angle = 0;
    int32_t delay = 0;
};

class CSnowParticles : public CDepthParticleField {
public:
    static constexpr int kFadeBottom = 720;

    CSnowParticles();

    // Count 0 .. 1999, spread 1 .. 360, size and depth scale 1 .. 100 %, drift 0 .. 100.
    void SetParams(int count, int angle, double speed, int spread, int size, int depthScale,
                   double drift);
    void SetAngle(int angle);
    // Records zeroed and spawned or delayed; then the image descriptors back to 64 x 64, 1 frame.
    void Reset(bool prefill);
    void Step(CWeatherCanvas& canvas);
    const SnowFlake& Flake(int i) const { return m_Flakes[i]; }

private:
    void Spawn(SnowFlake& f, bool prefill);

    SnowFlake m_Flakes[kSlots];
};
