#pragma once
// The Wine benchmarks' installations: an archive of the given files written to a path.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/core/ArcWriter.h"

// With the index key, packed or stored; false (and the reason on stderr) when it cannot be
// written.
inline bool WriteBenchArchive(const char* bench, const std::string& path,
                              const std::vector<ArcSource>& files, const char* key,
                              bool packed = true) {
    std::string error;
    const std::vector<uint8_t> arc = BuildArchive(files, packed, key, &error);
    FILE* f = arc.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s: %s: %s\n", bench, path.c_str(), error.c_str());
        return false;
    }
    const bool ok = std::fwrite(arc.data(), 1, arc.size(), f) == arc.size();
    return std::fclose(f) == 0 && ok;
}

inline ArcSource TextSource(const char* name, const std::string& text) {
    return ArcSource{name, std::vector<uint8_t>(text.begin(), text.end())};
}
