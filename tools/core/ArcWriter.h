#pragma once
// Making and taking apart archives for the content tools: the inverse of CArcFile, with the
// same checks the game's reader applies, so that every archive made here reads there.
#include <cstdint>
#include <string>
#include <vector>

struct ArcSource {
    std::string name;  // Shift-JIS, no folder, at most 31 bytes
    std::vector<uint8_t> data;
};

struct ArcListing {
    std::string name;  // as stored (not folded)
    uint32_t size;
    uint32_t storedSize;
    uint32_t offset;
};

// Entries in the given order, data after the index in the same order, each LZSS-packed when
// packed is set; the index scrambled so that a reader with key unscrambles it. Empty on error,
// with the reason in *error.
std::vector<uint8_t> BuildArchive(const std::vector<ArcSource>& files, bool packed,
                                  const std::string& key, std::string* error, int chainLimit = 256);

// The index of an archive in memory; false with the reason when it is damaged.
bool ListArchive(const std::vector<uint8_t>& archive, const std::string& key,
                 std::vector<ArcListing>* entries, bool* packed, std::string* error);
// One entry's decoded content; false with the reason when it cannot be had whole.
bool ExtractEntry(const std::vector<uint8_t>& archive, bool packed, const ArcListing& entry,
                  std::vector<uint8_t>* out, std::string* error);
