#pragma once
// The character name list: the speakers of the story with seven numbers each. Read at every story
// reset from "name.csv" (one header line, then name and seven integers per line, up to the first
// empty line); the message windows and the backlog look names up.
#include <cstdint>

#include "game/lists/core/CsvReader.h"

struct NameEntry {
    static constexpr int kNameSize = 32;
    static constexpr int kValues = 7;
    char name[kNameSize];
    int32_t value[kValues];
};
static_assert(sizeof(NameEntry) == 60, "one name row");

class CNameList {
public:
    static constexpr int kMaxRows = 100;
    static constexpr const char* kFileName = "name.csv";

    CNameList() { Clear(); }
    // Reads the file from the data archive (defined with the application's file access): 0 when
    // it cannot be read (the list stays empty), else 1.
    int Load(const char* name);
    // Parses a whole file in memory; 1 always.
    int Parse(const char* data, uint32_t length, const char* name);
    void Clear();
    // The first row whose name equals name byte for byte, or null.
    const NameEntry* Find(const char* name) const;
    int GetCount() const { return m_Count; }
    const NameEntry* Get(int i) const { return i >= 0 && i < m_Count ? &m_Rows[i] : nullptr; }

private:
    NameEntry m_Rows[kMaxRows];
    int32_t m_Count = 0;
    CCsvReader m_Csv;
};
