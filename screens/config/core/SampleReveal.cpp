#include "screens/config/core/SampleReveal.h"

namespace {

constexpr int32_t kAllAtOnce = 10;
constexpr int32_t kPerFrame = 8;  // above this, characters per frame; up to it, frames per character

}  // namespace

void SampleReveal::Step(int32_t speed, int32_t autoSpeed, uint32_t nowMs) {
    if (speed == kAllAtOnce) {
        m_Count = kChars;
    } else if (speed <= kPerFrame) {
        if (++m_Counter > kPerFrame - speed) {
            m_Counter = 0;
            ++m_Count;
        }
    } else {
        m_Count += speed - kPerFrame;
    }
    // The count stops at the sample's length: the characters past it would be read from beyond
    // the sample's surface.
    if (m_Count >= kChars) {
        m_Count = kChars;
        if (!m_bComplete) {
            m_bComplete = 1;
            m_Stamp = nowMs;
        }
    }
    if (m_bComplete && speed != kAllAtOnce &&
        int64_t(nowMs - m_Stamp) > int64_t(5500) - 500 * int64_t(autoSpeed)) {
        m_Count = 0;
        m_bComplete = 0;
    }
}
