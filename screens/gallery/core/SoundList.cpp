/*
 * Reads the music room's list into a fixed array of tracks, one for each line after the two
 * heading lines, until the text or the array ends.
 */
#include "screens/gallery/core/SoundList.h"

#include <cstring>

#include "game/lists/core/CsvReader.h"
#include "game/lists/core/SjisCut.h"

void CSoundList::Clear() {
    m_Count = 0;
    std::memset(m_Tracks, 0, sizeof m_Tracks);
}

const SoundTrack* CSoundList::Get(int index) const {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    // An index past the tracks read but inside the array gives a zeroed track, so callers tell it
    // by present being 0.
    return &m_Tracks[index];
}

void CSoundList::Parse(const char* data, uint32_t length, const char* name) {
    Clear();
    if (!data) return;
    CCsvReader csv;
    csv.SetSource(name);
    char line[kLineMax + 1], field[CCsvReader::kWorkSize];
    uint32_t pos = 0;
    for (int i = 0; i < 2 && pos < length; ++i) pos += csv.ReadLine(data + pos, length, pos, line, sizeof line);
    while (pos < length && m_Count < kMaxTracks) {
        pos += csv.ReadLine(data + pos, length, pos, line, sizeof line);
        // The slot is taken before the name is read, so a line without field 1 still counts as a
        // present track, with an empty name.
        SoundTrack& t = m_Tracks[m_Count++];
        t.present = 1;
        if (csv.GetField(line, sizeof line, field, sizeof field, ",", 1))
            CopySjisCut(t.name, sizeof t.name, field, sizeof t.name - 1);
    }
    csv.SetSource(nullptr);
}
