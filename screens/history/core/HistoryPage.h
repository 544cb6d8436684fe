#pragma once
// Where the backlog screen is in the log and what one page of it shows: the position is the first
// shown entry counted from the oldest kept one (0) up to the entry count (an empty page past the
// newest); a page shows up to eight entries from there, each in a band with its voice button.
#include <cstdint>

#include "game/story/core/Backlog.h"

struct HistoryBand {
    int32_t top, height;
    int32_t buttonX, buttonY;  // buttonX 0: the entry has no voices
    char voice[BacklogStore::kVoices][BacklogStore::kVoiceNameSize];
};

class HistoryPage {
public:
    static constexpr int kEntriesPerPage = 8;
    static constexpr int32_t kFirstTop = 60;
    static constexpr int32_t kBandHeight = 60;
    static constexpr int32_t kButtonX = 242;

    // The log's count, bounded to what the ring holds; the position on the newest entry.
    void Start(const BacklogStore& log);
    int32_t Count() const { return m_Count; }
    int32_t Position() const { return m_Position; }
    // The position moved by delta and bounded to 0 ... count.
    void Scroll(int32_t delta);
    // The ring index of the entry at a position: the oldest kept entry follows the head once the
    // ring has gone round.
    int32_t RingIndex(const BacklogStore& log, int32_t position) const;
    // The page from the position: its bands, each with the ring index of its entry. The number of
    // bands (0 past the newest entry).
    int Build(const BacklogStore& log, HistoryBand* bands, int32_t* rings) const;

private:
    int32_t m_Count = 0;
    int32_t m_Position = 0;
};
