#pragma once
// The highlight overlays: which white-shaded overlay picture goes over which image, read from
// "highlight.csv" (no header line; rows up to the first empty line, at most 1024).
#include <cstdint>
#include <vector>

#include "game/lists/core/CsvReader.h"

struct HighlightEntry {
    static constexpr int kNameSize = 32;
    char image[kNameSize];
    char overlay[kNameSize];
};

class CHighlightTable {
public:
    static constexpr int kMaxRows = 1024;

    void Clear() { m_Rows.clear(); }
    // Clears the table first; 1.
    int Parse(const char* data, uint32_t length, const char* name);
    // The overlay of the first row whose image name equals the name, ASCII case ignored; null.
    const char* Find(const char* image) const;
    int GetCount() const { return int(m_Rows.size()); }

private:
    std::vector<HighlightEntry> m_Rows;
    CCsvReader m_Csv;
};
