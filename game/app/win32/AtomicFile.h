#pragma once
// Replacing a file so that it is never left half written: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary file then takes the old one's place in
// one move. A run ended at any point leaves either the old file or the new one.
#include <cstddef>
#include <cstdint>
#include <vector>

class CAtomicFile {
public:
    // 1 when path holds exactly these bytes; 0 and the old file untouched otherwise.
    static int Write(const char* path, const void* data, size_t size);
    // 1 and the whole file in out; 0 when it does not open, cannot be read, or is larger than
    // kMaxRead (no file of the game's own comes near it).
    static constexpr size_t kMaxRead = 64u << 20;
    static int ReadAll(const char* path, std::vector<uint8_t>* out);
    // The temporary file's name for path: the same folder, the name with ".tmp" added.
    static void TempPathOf(const char* path, char* out, size_t size);
};
