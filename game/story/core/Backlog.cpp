/*
 * Keeps finished message pages in a ring, each with the voice names heard on it. Voices gather at
 * the head while a page is read; Begin then fills that same entry, the caller lays it out, and
 * Finish closes up its lines and moves the head on. Each Begin needs its Finish before the next,
 * since until then the head stays put and the same entry would be filled again.
 */
#include "game/story/core/Backlog.h"

#include <algorithm>
#include <cstring>

#include "game/lists/core/SjisCut.h"

void BacklogStore::Clear() { std::memset(this, 0, sizeof *this); }

void BacklogStore::ClearVoices(int32_t index) { std::memset(voice[index], 0, sizeof voice[index]); }

MessageWindowState* BacklogStore::Begin(const MessageWindowState* window, int32_t isMarker) {
    const int32_t at = Head();
    MessageWindowState& e = entry[at];
    std::memset(&e, 0, sizeof e);
    marker[at] = 0;
    if (isMarker) {
        marker[at] = isMarker;
        // The voices of the page being read stay with it, at the next head.
        std::memcpy(voice[(at + 1) % kEntries], voice[at], sizeof voice[at]);
        // Only after the copy above, which still reads these names.
        ClearVoices(at);
    } else if (window) {
        e = *window;
    }
    e.alignment = 0;
    e.vertical = 0;
    e.page.vertical = 0;
    e.x = 0;
    e.y = 0;
    m_Pending = at;
    return &e;
}

void BacklogStore::Finish() {
    const int32_t at = Bounded(m_Pending);
    MessagePage& page = entry[at].page;
    int32_t shift = 0;
    // The shift grows at each break, so cells after the second break rise by 14; cells at y 0 stay
    // where they are.
    for (GlyphCell& cell : page.cells) {
        if (cell.type == GLYPH_BREAK) shift += kLineCloseUp;
        if (cell.y != 0) cell.y -= shift;
    }
    // One less than the ring holds, because the entry at the head is the one written next and not
    // a finished page.
    count = std::min(std::max(count, 0) + 1, kMaxCount);
    head = (at + 1) % kEntries;
    // A page's voices stay in its entry; a separator has moved the page's voices here already.
    if (!marker[at]) ClearVoices(head);
}

void BacklogStore::SetVoice(int32_t character, const char* name) {
    if (character < 0 || character >= kVoices) return;
    CopySjisCut(voice[Head()][character], kVoiceNameSize, name ? name : "", kVoiceNameSize - 1);
}

int BacklogStore::GetVoice(int32_t character, char* buffer, uint32_t size) const {
    if (size) buffer[0] = '\0';
    if (character < 0 || character >= kVoices || size == 0) return 0;
    const char* name = voice[Head()][character];
    if (!name[0]) return 0;
    CopySjisCut(buffer, size, name, size - 1);
    return 1;
}

const MessageWindowState* BacklogStore::Newest(int32_t back) const {
    const int32_t used = std::clamp<int32_t>(count, 0, kMaxCount);
    if (back < 0 || back >= used) return nullptr;
    // With the head at 0 and back 0 the inner remainder is -1, and adding 100 makes it entry 99.
    return &entry[((Head() - 1 - back) % kEntries + kEntries) % kEntries];
}
