/*
 * Turns comma-separated text held in memory into a fixed array of rows and finds rows by name.
 * Parse skips the heading line, then fills one row per line until an empty line, the end of the
 * data or the 100th row.
 */
#include "game/lists/core/NameList.h"

#include <cstdlib>
#include <cstring>

#include "game/lists/core/SjisCut.h"

void CNameList::Clear() {
    std::memset(m_Rows, 0, sizeof m_Rows);
    m_Count = 0;
}

int CNameList::Parse(const char* data, uint32_t length, const char* name) {
    Clear();
    // Missing or empty data leaves the list cleared and still counts as success.
    if (!data || length == 0) return 1;
    m_Csv.SetSource(name);
    uint32_t pos = m_Csv.SkipLine(data, length, "\n");
    char line[CCsvReader::kWorkSize];
    char field[CCsvReader::kWorkSize];
    while (pos < length && m_Count < kMaxRows) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        if (!line[0]) break;
        NameEntry& row = m_Rows[m_Count];
        if (!m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 0)) field[0] = '\0';
        // A longer name is cut at a character: the field holds 31 bytes and its terminator.
        CopySjisCut(row.name, sizeof row.name, field, sizeof row.name - 1);
        // Column 0 is the name, so value i comes from column i + 1; a missing column gives 0.
        for (int i = 0; i < NameEntry::kValues; ++i)
            row.value[i] = m_Csv.GetField(line, sizeof line, field, sizeof field, ",", i + 1)
                               ? int32_t(std::atoi(field))
                               : 0;
        ++m_Count;
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

const NameEntry* CNameList::Find(const char* name) const {
    if (!name) return nullptr;
    for (int i = 0; i < m_Count; ++i)
        if (std::strcmp(m_Rows[i].name, name) == 0) return &m_Rows[i];
    return nullptr;
}
