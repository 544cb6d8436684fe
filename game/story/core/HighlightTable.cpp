/*
 * Reads pairs of image and overlay names from CSV text and looks an overlay up by its image. Parse
 * replaces the old rows, and Find goes through them in file order, so of two rows for one image
 * the earlier counts.
 */
#include "game/story/core/HighlightTable.h"

#include <cstdio>
#include <cstring>

#include "engine/app/core/StrLowerSjis.h"
#include "game/lists/core/SjisCut.h"

namespace {

// Lower-cases copies, so neither the stored row nor the caller's name changes.
bool SameName(const char* a, const char* b) {
    char la[HighlightEntry::kNameSize], lb[CCsvReader::kWorkSize];
    std::snprintf(la, sizeof la, "%s", a);
    std::snprintf(lb, sizeof lb, "%s", b);
    return std::strcmp(StrLowerSjis(la), StrLowerSjis(lb)) == 0;
}

}  // namespace

int CHighlightTable::Parse(const char* data, uint32_t length, const char* name) {
    Clear();
    // No data is not a failure: the table is just empty and Find gives null.
    if (!data || length == 0) return 1;
    m_Csv.SetSource(name);
    char line[CCsvReader::kWorkSize], field[CCsvReader::kWorkSize];
    for (uint32_t pos = 0; pos < length && int(m_Rows.size()) < kMaxRows;) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        if (!line[0]) break;
        // Zeroed first, so a line that yields no second field has an empty overlay, which Find
        // returns as an empty string and not as null.
        HighlightEntry row = {};
        // Longer names are a limit of the fields: cut at a character.
        if (m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 0))
            CopySjisCut(row.image, sizeof row.image, field, sizeof row.image - 1);
        if (m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 1))
            CopySjisCut(row.overlay, sizeof row.overlay, field, sizeof row.overlay - 1);
        m_Rows.push_back(row);
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

const char* CHighlightTable::Find(const char* image) const {
    if (!image) return nullptr;
    for (const HighlightEntry& row : m_Rows)
        if (SameName(row.image, image)) return row.overlay;
    return nullptr;
}
