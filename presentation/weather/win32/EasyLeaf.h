#pragma once
// The leaf task: its leaves stepped and drawn, far ones first, from the leaf strips in image slots
// 0-2 every frame; without a first picture it neither moves nor draws.
#include "presentation/weather/core/LeafParticles.h"
#include "presentation/weather/win32/WeatherTask.h"

class CEasyLeaf : public CWeatherTask {
public:
    CEasyLeaf();
    ~CEasyLeaf() override;

    void SetParams(int count, int angle, double speed, int spread, int size, int depthScale,
                   double drift, double spin) {
        m_Leaves.SetParams(count, angle, speed, spread, size, depthScale, drift, spin);
    }
    void SetCount(int n) { m_Leaves.SetCount(n); }
    void SetSpeed(double v) { m_Leaves.SetSpeed(v); }
    void SetSpread(int n) { m_Leaves.SetSpread(n); }
    void SetAngle(int a) { m_Leaves.SetAngle(a); }
    void SetImageFrames(int slot, int width, int height, int count, int time) {
        m_Leaves.SetImageFrames(slot, width, height, count, time);
    }
    int Start(CDirectDrawSurface* target, TaskPriority priority, int prefill, int visible);
    int Draw();
    CLeafParticles& Particles() { return m_Leaves; }

private:
    CLeafParticles m_Leaves;
};
