/*
 * Moves a channel's fade and script levels over time. A Start call notes the current level, the
 * time and the duration; Advance then writes the interpolated level and reports through Step what
 * the caller must do. Both fades share one start and duration, so starting one cancels the other,
 * while the slide runs beside them.
 */
#include "game/sound/core/SoundRamp.h"

uint32_t SoundRamp::Progress(uint32_t elapsed, uint32_t duration) {
    // The product is taken in 64 bits because elapsed * 100 can exceed 32.
    return duration ? uint32_t(uint64_t(elapsed) * 100 / duration) : 0;
}

void SoundRamp::StartFadeIn(uint32_t now, uint32_t ms, const ChannelLevels& levels) {
    m_FadeFrom = levels.fade;
    m_FadeStart = now;
    m_FadeDuration = ms;
    m_FadeIn = 1;
    m_FadeOut = 0;
}

void SoundRamp::StartFadeOut(uint32_t now, uint32_t ms, int stopAtEnd,
                             const ChannelLevels& levels) {
    m_FadeFrom = levels.fade;
    m_FadeStart = now;
    m_FadeDuration = ms;
    m_FadeIn = 0;
    m_FadeOut = 1;
    m_StopAtEnd = stopAtEnd;
}

void SoundRamp::StartSlide(uint32_t now, int32_t target, uint32_t ms,
                           const ChannelLevels& levels) {
    m_SlideFrom = levels.script;
    m_SlideTo = target;
    m_SlideStart = now;
    m_SlideDuration = ms;
    m_SlideOn = 1;
}

SoundRamp::Step SoundRamp::Advance(uint32_t now, ChannelLevels* levels) {
    Step step;
    if (m_FadeIn) {
        // Unsigned subtraction stays right when the clock wraps past zero.
        const uint32_t e = now - m_FadeStart;
        if (e < m_FadeDuration) {
            const int64_t q = Progress(e, m_FadeDuration);
            levels->fade = int32_t(m_FadeFrom - m_FadeFrom * q / 100);
        } else {
            m_FadeIn = 0;
            levels->fade = ChannelLevels::kFull;
        }
        step.applyVolume = 1;
    }
    if (m_FadeOut) {
        const uint32_t e = now - m_FadeStart;
        if (e < m_FadeDuration) {
            const int64_t q = Progress(e, m_FadeDuration);
            // From -2000 at 50 percent: -2000 - 50 * 8000 / 100 = -6000.
            levels->fade = int32_t(m_FadeFrom - q * (m_FadeFrom - ChannelLevels::kSilent) / 100);
            step.applyVolume = 1;
        } else {
            m_FadeOut = 0;
            levels->fade = ChannelLevels::kSilent;
            if (m_StopAtEnd) {
                m_StopAtEnd = 0;
                step.stop = 1;
                // Leaves before the slide, which therefore does not advance in the step that stops
                // the channel.
                return step;
            }
            step.applyVolume = 1;
        }
    }
    if (m_SlideOn) {
        const uint32_t e = now - m_SlideStart;
        int64_t level;
        if (e < m_SlideDuration) {
            const int64_t q = Progress(e, m_SlideDuration);
            level = m_SlideFrom - q * (int64_t(m_SlideFrom) - m_SlideTo) / 100;
        } else {
            m_SlideOn = 0;
            level = m_SlideTo;
        }
        // Between the start and the target, so within 32 bits.
        levels->script = ChannelLevels::ClampLevel(int32_t(level));
        step.applyVolume = 1;
    }
    return step;
}
