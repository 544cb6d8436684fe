#pragma once
// The volume ramps of one sound channel: a fade of its fade level (in or out, one at a time) and a
// timed slide of its script level, each with its own clock. The channel steps them once a frame
// as long as either runs; each runs until its own time is up.
#include <cstdint>

#include "game/sound/core/ChannelLevels.h"

class SoundRamp {
public:
    // What one step asks of the channel.
    struct Step {
        int applyVolume = 0;  // a level changed
        int stop = 0;         // a fade-out that stops at its end has ended
    };

    // Fades start from the channel's fade level as it is now.
    void StartFadeIn(uint32_t now, uint32_t ms, const ChannelLevels& levels);
    void StartFadeOut(uint32_t now, uint32_t ms, int stopAtEnd, const ChannelLevels& levels);
    void StartSlide(uint32_t now, int32_t target, uint32_t ms, const ChannelLevels& levels);
    // Both fades off (the slide goes on).
    void StopFades() { m_FadeIn = m_FadeOut = 0; }
    void Clear() { *this = SoundRamp(); }

    // Moves the levels to where the ramps stand at now. A fade-out that stops at its end leaves
    // the slide for the next step.
    Step Advance(uint32_t now, ChannelLevels* levels);
    int IsRunning() const { return m_FadeIn || m_FadeOut || m_SlideOn ? 1 : 0; }

    int IsFadingIn() const { return m_FadeIn; }
    int IsFadingOut() const { return m_FadeOut; }
    int IsSliding() const { return m_SlideOn; }
    int StopsAtEnd() const { return m_StopAtEnd; }

private:
    // Percent of the ramp's time that has passed (0 for a ramp of no time).
    static uint32_t Progress(uint32_t elapsed, uint32_t duration);

    uint32_t m_FadeStart = 0;
    uint32_t m_FadeDuration = 0;
    int32_t m_FadeFrom = 0;
    int m_FadeIn = 0;
    int m_FadeOut = 0;
    int m_StopAtEnd = 0;
    uint32_t m_SlideStart = 0;
    uint32_t m_SlideDuration = 0;
    int32_t m_SlideFrom = 0;
    int32_t m_SlideTo = 0;
    int m_SlideOn = 0;
};
