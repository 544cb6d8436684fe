#pragma once
// The snow task: its flakes stepped and drawn from the snow pictures in image slots 0-2 every
// frame; without a first picture it neither moves nor draws.
#include "presentation/weather/core/SnowParticles.h"
#include "presentation/weather/win32/WeatherTask.h"

class CEasySnow : public CWeatherTask {
public:
    CEasySnow();
    ~CEasySnow() override;

    void SetParams(int count, int angle, double speed, int spread, int size, int depthScale,
                   double drift) {
        m_Snow.SetParams(count, angle, speed, spread, size, depthScale, drift);
    }
    void SetCount(int n) { m_Snow.SetCount(n); }
    void SetSpeed(double v) { m_Snow.SetSpeed(v); }
    void SetSpread(int n) { m_Snow.SetSpread(n); }
    void SetAngle(int a) { m_Snow.SetAngle(a); }
    int Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible);
    int Draw();
    CSnowParticles& Particles() { return m_Snow; }

private:
    CSnowParticles m_Snow;
};
