#pragma once
// The image shortcut list: short keys by which scripts name a picture with an optional parts
// picture and its position. Read once at start-up from "省略.csv" (one header line, then key,
// (ignored), image file, parts image, parts x, parts y).
#include <cstdint>
#include <vector>

#include "game/lists/core/CsvReader.h"

struct ImageShortcut {
    char key[260];
    char image[260];
    char parts[260];
    int32_t x;
    int32_t y;
};
static_assert(sizeof(ImageShortcut) == 788, "one shortcut row");

class CImageShortcutList {
public:
    static constexpr int kMaxRows = 3000;
    static constexpr const char* kFileName = "省略.csv";

    CImageShortcutList();
    // Reads the file from the data archive (defined with the application's file access):
    // 0 when the archive has no such file, else 1.
    int Load(const char* name);
    int Parse(const char* data, uint32_t length, const char* name);
    // The first row whose key equals key byte for byte, or null.
    const ImageShortcut* Find(const char* key) const;
    int GetCount() const { return m_Count; }

private:
    void Reset();

    int32_t m_Count = 0;
    std::vector<ImageShortcut> m_Rows;
    CCsvReader m_Csv;
};
