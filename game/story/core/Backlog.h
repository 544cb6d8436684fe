#pragma once
// The story's backlog: a ring of 100 finished pages, each with the names of the voices played with
// it (one per character voice channel) and a flag for separator lines. The page being read
// collects its voices in the entry at the head, which the page takes when it ends.
#include <cstdint>

#include "game/story/core/MessageWindowState.h"

struct BacklogStore {
    static constexpr int kEntries = 100;
    static constexpr int kVoices = 15;       // script channels 5-19
    static constexpr int kVoiceNameSize = 32;
    static constexpr int kMaxCount = kEntries - 1;
    // Lines of a backlog page sit this much closer than in the window, one more step each line.
    static constexpr int32_t kLineCloseUp = 7;

    MessageWindowState entry[kEntries];
    char voice[kEntries][kVoices][kVoiceNameSize];
    int32_t marker[kEntries];
    int32_t count;  // entries in use, at most 99
    int32_t head;   // the entry written next

    void Clear();

    // An append, before and after the page is laid out again for the backlog: Begin fills the
    // entry at the head (a copy of the window with its writing made horizontal and left-aligned
    // and its position 0, or a separator line) and returns it; Finish closes up its lines and
    // moves the head on. A separator takes no voices: those collected for the page being read
    // move on with the head. A page's entry keeps its voices, and the new head starts with none.
    MessageWindowState* Begin(const MessageWindowState* window, int32_t isMarker);
    void Finish();

    // The voices of the entry being filled; names are cut to their field on a character.
    void SetVoice(int32_t character, const char* name);
    // 0 for an empty name or a character outside 0-14; the buffer gets the name otherwise.
    int GetVoice(int32_t character, char* buffer, uint32_t size) const;
    // The entry n steps back from the newest (0 the newest), or none beyond the count.
    const MessageWindowState* Newest(int32_t back) const;
    int32_t Head() const { return Bounded(head); }

private:
    static int32_t Bounded(int32_t index) { return index >= 0 && index < kEntries ? index : 0; }
    void ClearVoices(int32_t index);

    int32_t m_Pending = 0;  // the entry Begin filled, closed up by Finish
};
