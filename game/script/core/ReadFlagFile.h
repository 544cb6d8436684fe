#pragma once
// The read flags of one script and their file "kidoku.dat": a reserved word (0), the entry count,
// then per entry its message count and message flags, its choice count and choice flags; all
// little-endian, with no magic, version or checksum.
#include <cstddef>
#include <cstdint>
#include <vector>

struct ReadFlagEntry {
    int32_t messageCount = 0;
    std::vector<uint8_t> messages;  // 1 = read
    int32_t choiceCount = 0;
    std::vector<uint8_t> choices;  // 1 = seen
    char name[32] = {};  // as the archive index holds it (folded)
};

struct ReadFlagFile {
    static std::vector<uint8_t> Write(const std::vector<ReadFlagEntry>& entries);
    // Takes the file's flags into entries. The file must be exactly what Write makes of them:
    // the entry count and every length equal to the entries' own, nothing missing and nothing
    // after it; false otherwise, and then nothing of it is taken.
    static bool Read(const uint8_t* data, size_t size, std::vector<ReadFlagEntry>* entries);
};
