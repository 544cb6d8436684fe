/*
 * Wraps a rain field in a task and forwards the settings to it, so they can be changed while it
 * runs. Speed applies from the next Step, whereas a spread set alone reaches a drop only when its
 * angle is next drawn.
 */
#pragma once
// The rain task: its particles stepped and drawn as brightening lines every frame.
#include "presentation/weather/core/RainParticles.h"
#include "presentation/weather/win32/WeatherTask.h"

class CEasyRain : public CWeatherTask {
public:
    CEasyRain();
    ~CEasyRain() override;

    void SetParams(int count, int angle, int speed, int spread, int strength) {
        m_Rain.SetParams(count, angle, speed, spread, strength);
    }
    void SetCount(int n) { m_Rain.SetCount(n); }
    void SetSpeed(int v) { m_Rain.SetSpeed(v); }
    void SetSpread(int n) { m_Rain.SetSpread(n); }
    void SetAngle(int a) { m_Rain.SetAngle(a); }
    int Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible);
    int Draw();
    CRainParticles& Particles() { return m_Rain; }

private:
    CRainParticles m_Rain;
};
