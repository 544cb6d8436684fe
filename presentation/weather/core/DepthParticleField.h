#pragma once
// What snow and leaves add to the particle field: a depth per particle (far ones drawn smaller and
// fading later below the fade line), a depth drift, five image slots with their frame descriptors.
#include "presentation/weather/core/ParticleField.h"

// The frames of one image slot: a strip of count frames of width x height, each shown for `time`
// frames.
struct ParticleImageFrames {
    int32_t width = 64;
    int32_t height = 64;
    int32_t count = 1;
    int32_t time = 0;
};

class CDepthParticleField : public CParticleField {
public:
    static constexpr int kImageSlots = 5;
    static constexpr int kFadeLine = 300;

    CDepthParticleField(int count, int angle, double speed, int spread, int depthScale);

    void SetSpeed(double speed) { m_Speed = speed; }
    // Slot 0 .. 4 (others are ignored); a frame count below 1 counts as 1, so a strip always has a
    // frame to show.
    void SetImageFrames(int slot, int width, int height, int count, int time);
    void ResetImageFrames();
    const ParticleImageFrames& GetImageFrames(int slot) const { return m_Frames[slot]; }

    double GetSpeed() const { return m_Speed; }
    int GetSize() const { return m_Size; }
    int GetDepthScale() const { return m_DepthScale; }
    double GetDrift() const { return m_Drift; }
    int GetFadeLine() const { return m_FadeLine; }

protected:
    // Count, spread and the percentages clamped, the fade line set; the caller sets the angle.
    void SetDepthParams(int count, double speed, int spread, int size, int depthScale, double drift);
    // A particle's size factor: int(depth) x depth scale / 100 + 1.
    int ScaledDepth(double depth) const { return int(depth) * m_DepthScale / 100 + 1; }

    double m_Speed;
    int m_Size = 50;  // stored and never drawn
    int m_DepthScale;
    double m_Drift = 0;
    int m_bFade = 1;
    int m_FadeLine = kFadeLine;
    ParticleImageFrames m_Frames[kImageSlots];
};
