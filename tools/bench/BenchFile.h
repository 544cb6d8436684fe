/*
 * Reads a file of unknown size by appending chunks of up to 64 KiB to a byte vector.
 */
#pragma once
// The benchmarks' input files, read whole.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    // Empty when the file could not be opened, just as for an empty file.
    return bytes;
}
