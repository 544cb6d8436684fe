#pragma once
// The frame limiter: sleeps the rest of each frame on a schedule anchored to its first due time.
#include <cstdint>

class CFrameRate {
public:
    typedef uint32_t (*ClockFn)();
    typedef void (*SleepFn)(uint32_t ms);

    // The clock and the sleep are injected so the schedule can be driven without real time.
    CFrameRate(ClockFn clock, SleepFn sleep);
    virtual ~CFrameRate() = default;

    void Reset() { SetFrameRate(60); }
    void SetFrameRate(uint32_t fps);
    void Wait();

    uint32_t GetFrameRate() const { return m_Fps; }
    uint32_t GetPeriod() const { return m_Period; }
    int IsLate() const { return m_bLate; }
    uint32_t GetLateCount() const { return m_LateCount; }

private:
    ClockFn m_Clock;
    SleepFn m_Sleep;
    uint32_t m_Fps = 0;
    uint32_t m_Period = 0;  // milliseconds per frame, 16.16 fixed point
    uint32_t m_Due = 0;
    uint32_t m_Accumulator = 0;
    int m_bLate = 0;
    uint32_t m_LateCount = 0;
};
