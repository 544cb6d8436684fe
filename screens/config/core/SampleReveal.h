#pragma once
// The configuration screen's sample line: revealed a character at a time at the chosen message
// speed and, once whole, revealed again after a pause set by the chosen auto-advance speed.
#include <cstdint>

class SampleReveal {
public:
    static constexpr int kChars = 8;

    // The sample was drawn again: it is revealed from its start.
    void Restart() { m_Count = 0; }
    // One drawn frame at message speed `speed` and auto-advance speed `autoSpeed` (0-10).
    void Step(int32_t speed, int32_t autoSpeed, uint32_t nowMs);
    // Characters shown; never more than the sample has.
    int Shown() const { return m_Count; }
    int IsComplete() const { return m_bComplete; }

private:
    int m_Count = 0;
    // These outlive the screen's openings: the next opening goes on where the last one stopped.
    int m_Counter = 0;
    int m_bComplete = 0;
    uint32_t m_Stamp = 0;
};
