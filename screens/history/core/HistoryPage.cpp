/*
 * Maps a bounded view position in the log onto ring slots and fills the bands of one page. Start
 * must run first, since scrolling and building work within the count it takes from the log.
 */
#include "screens/history/core/HistoryPage.h"

#include <cstring>

void HistoryPage::Start(const BacklogStore& log) {
    m_Count = log.count < 0 ? 0 : log.count > BacklogStore::kMaxCount ? BacklogStore::kMaxCount
                                                                      : log.count;
    m_Position = m_Count > 0 ? m_Count - 1 : 0;
}

void HistoryPage::Scroll(int32_t delta) {
    int32_t p = m_Position + delta;
    m_Position = p < 0 ? 0 : p > m_Count ? m_Count : p;
}

int32_t HistoryPage::RingIndex(const BacklogStore& log, int32_t position) const {
    // Until the count reaches kMaxCount, position and slot are the same. After that the slot
    // behind the head is the oldest: with Head() at kEntries - 1, position 0 gives slot 0.
    if (m_Count < BacklogStore::kMaxCount) return position;
    return (position + log.Head() + 1) % BacklogStore::kEntries;
}

int HistoryPage::Build(const BacklogStore& log, HistoryBand* bands, int32_t* rings) const {
    int n = 0;
    for (int32_t p = m_Position; p < m_Count && n < kEntriesPerPage; ++p, ++n) {
        const int32_t ring = RingIndex(log, p);
        HistoryBand& b = bands[n];
        b.top = kFirstTop + kBandHeight * n;
        b.height = kBandHeight;
        std::memcpy(b.voice, log.voice[ring], sizeof b.voice);
        bool voiced = false;
        for (auto& name : b.voice) {
            // The copied name is cut at its last byte, so it ends even when the log filled the
            // field.
            name[BacklogStore::kVoiceNameSize - 1] = 0;
            voiced = voiced || name[0];
        }
        b.buttonX = voiced ? kButtonX : 0;
        b.buttonY = voiced ? b.top : 0;
        rings[n] = ring;
    }
    return n;
}
