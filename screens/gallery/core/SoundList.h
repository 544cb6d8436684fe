#pragma once
// The music room's track list: a heading line and a column line, then one track a line, its file
// name in field 1 (an Ogg track, a movie or a short script).
#include <cstdint>

struct SoundTrack {
    static constexpr int kNameSize = 260;
    int32_t present;
    char name[kNameSize];
};

class CSoundList {
public:
    static constexpr int kMaxTracks = 21;
    static constexpr uint32_t kLineMax = 259;

    // Reads the named file from the data archive (defined with the application's file access);
    // 0, the list empty, when it cannot be read.
    int Load(const char* name);
    void Parse(const char* data, uint32_t length, const char* name);
    void Clear();
    // Null outside 0 .. kMaxTracks - 1.
    const SoundTrack* Get(int index) const;
    int GetCount() const { return m_Count; }

private:
    int m_Count = 0;
    SoundTrack m_Tracks[kMaxTracks] = {};
};
