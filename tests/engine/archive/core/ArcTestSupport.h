#pragma once
// Archive files written byte by byte for the reader's tests, and a capture of what the reader
// reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/DataReport.h"

struct RawEntry {
    std::string name;  // up to 32 bytes; exactly 32 leaves no terminator
    uint32_t size;
    uint32_t storedSize;
    uint32_t offset;
};

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Header, index scrambled with key (each byte minus the key byte), then data at its offset.
inline std::vector<uint8_t> MakeArchive(uint32_t count, uint32_t packed,
                                        const std::vector<RawEntry>& entries,
                                        const std::string& key,
                                        const std::vector<uint8_t>& data = {}) {
    std::vector<uint8_t> out(8 + 44 * entries.size());
    PutU32(out, 0, count);
    PutU32(out, 4, packed);
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t at = 8 + 44 * i;
        for (size_t k = 0; k < entries[i].name.size() && k < 32; ++k)
            out[at + k] = uint8_t(entries[i].name[k]);
        PutU32(out, at + 32, entries[i].size);
        PutU32(out, at + 36, entries[i].storedSize);
        PutU32(out, at + 40, entries[i].offset);
    }
    for (size_t j = 0; !key.empty() && j < out.size() - 8; ++j)
        out[8 + j] = uint8_t(out[8 + j] - uint8_t(key[j % key.size()]));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A stored (unpacked) archive of the named files, in their order.
inline std::vector<uint8_t> MakeStoredArchive(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
    const std::string& key) {
    std::vector<RawEntry> entries;
    std::vector<uint8_t> data;
    uint32_t offset = uint32_t(8 + 44 * files.size());
    for (const auto& f : files) {
        uint32_t n = uint32_t(f.second.size());
        entries.push_back({f.first, n, n, offset + uint32_t(data.size())});
        data.insert(data.end(), f.second.begin(), f.second.end());
    }
    return MakeArchive(uint32_t(files.size()), 0, entries, key, data);
}

// A file named after the running test, so that tests running in parallel never share one.
inline std::string TestFilePath(const char* suffix = ".arc") {
    return std::string("qm_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           suffix;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Collects reports and missing-file texts while it lives.
class ReportCapture {
public:
    ReportCapture() {
        Reports().clear();
        Missing().clear();
        SetDataReport(&OnReport, nullptr);
        CArcFile::SetMissingFileHandler(&OnMissing);
    }
    ~ReportCapture() {
        SetDataReport(nullptr, nullptr);
        CArcFile::SetMissingFileHandler(nullptr);
    }
    static std::vector<std::string>& Reports() {
        static std::vector<std::string> r;
        return r;
    }
    static std::vector<std::string>& Missing() {
        static std::vector<std::string> m;
        return m;
    }

private:
    static void OnReport(void*, const char* message, const char* name) {
        Reports().push_back(std::string(message) + (name ? std::string(" [") + name + "]" : ""));
    }
    static void OnMissing(const char* text) { Missing().push_back(text); }
};
