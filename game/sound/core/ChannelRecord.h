#pragma once
// What the script set up on one of its sound channels, kept true by every sound command so that a
// save file restores what was playing. Stored in save files byte for byte.
#include <cstddef>
#include <cstdint>

struct ChannelRecord {
    static constexpr uint32_t kNameSize = 32;

    char fileName[kNameSize];
    int32_t playing;
    int32_t paused;
    int32_t loop;
    int32_t mute;
    int32_t fadedOut;
    int32_t loopPosition;  // ms; 0 for none
    int32_t volume;        // the script level
    int32_t pan;

    void Clear();
    // The name cut at a character boundary to fit the field, always terminated.
    void SetFileName(const char* name);
};
static_assert(sizeof(ChannelRecord) == 64, "a channel record is 64 bytes in a save file");
static_assert(offsetof(ChannelRecord, playing) == 32, "the fields follow the name");
static_assert(offsetof(ChannelRecord, fadedOut) == 48, "faded out is the fifth field");
static_assert(offsetof(ChannelRecord, pan) == 60, "the pan ends the record");
