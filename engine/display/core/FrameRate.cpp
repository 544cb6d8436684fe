/*
 * Paces a loop against a due time that moves on by whole milliseconds, sleeping off what is left
 * of each frame.
 */
#include "engine/display/core/FrameRate.h"

CFrameRate::CFrameRate(ClockFn clock, SleepFn sleep) : m_Clock(clock), m_Sleep(sleep) { Reset(); }

void CFrameRate::SetFrameRate(uint32_t fps) {
    m_Due = m_Clock();
    m_bLate = 0;
    m_LateCount = 0;
    m_Fps = fps;
    if (fps != 0) {
        m_Accumulator = 0;
        m_Period = 65536000u / fps;
    }
}

void CFrameRate::Wait() {
    uint32_t now = m_Clock();
    if (m_Fps == 0) return;  // skip mode: no limit
    // The fraction carries over: at 60 fps m_Period is 1092266, giving intervals of 16, 17, 16, 17
    // ms.
    m_Accumulator = (m_Accumulator & 0xFFFFu) + m_Period;
    uint32_t interval = m_Accumulator >> 16;
    uint32_t elapsed = now - m_Due;
    if (elapsed < interval) {
        m_bLate = 0;
        m_Sleep(interval - elapsed);
        m_Due += interval;
        return;
    }
    uint32_t over = elapsed - interval;
    if (over >= 250) over = 0;  // far behind: restart the schedule instead of catching up
    m_bLate = over >= 3 * interval;
    if (m_bLate) ++m_LateCount;
    // Equals the old due time plus interval unless over was zeroed.
    m_Due = now - over;
}
