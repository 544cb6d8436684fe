#pragma once
// Falling leaves: frames of the three leaf strips, rotated and zoomed by depth, spinning as they
// fall; far leaves are stepped and drawn first, in depth buckets of ten.
#include "presentation/weather/core/DepthParticleField.h"
#include "presentation/weather/core/WeatherCanvas.h"

struct LeafParticle {
    int32_t alive = 0;
    double x = 0, y = 0;
    double drift = 0;
    double depth = 0;
    double speedFactor = 0;
    int32_t slot = 0;
    int32_t angle = 0;
    int32_t delay = 0;
    double spin = 0;      // rotation added per frame
    double rotation = 0;  // 0 <= r < 1024, one full turn
    int32_t frame = 0;
    int32_t frameCount = 1;
    int32_t frameTimer = 0;
    int32_t frameTime = 0;
};

class CLeafParticles : public CDepthParticleField {
public:
    static constexpr int kFadeBottom = 768;
    static constexpr int kBuckets = 10;

    CLeafParticles();

    // As snow's, and the spin of every new leaf.
    void SetParams(int count, int angle, double speed, int spread, int size, int depthScale,
                   double drift, double spin);
    void SetAngle(int angle);
    // Records zeroed and spawned (taking the descriptors as they are) or delayed; then the
    // descriptors back to 64 x 64, 1 frame.
    void Reset(bool prefill);
    void Step(CWeatherCanvas& canvas);
    const LeafParticle& Leaf(int i) const { return m_Leaves[i]; }
    double GetSpin() const { return m_Spin; }
    static int BucketOf(double depth);

private:
    void Spawn(LeafParticle& l, bool prefill);
    void StepOne(LeafParticle& l, CWeatherCanvas& canvas);

    double m_Spin = 0.2;
    LeafParticle m_Leaves[kSlots];
    int m_Order[kSlots] = {};
};
