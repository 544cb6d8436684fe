#pragma once
// The event-picture list: the row number of each picture is its bit in the persistent CG-seen
// array. Read once at start-up from "イベントＣＧリスト.csv" (three header lines, then one name
// per line in the first column).
#include <cstdint>

#include "game/lists/core/CsvReader.h"

class CEventCgList {
public:
    static constexpr int kMaxNames = 1000;
    static constexpr int kNameSize = 32;
    static constexpr int kHeaderLines = 3;
    static constexpr const char* kFileName = "イベントＣＧリスト.csv";

    // Reads the file from the data archive (defined with the application's file access).
    int Load(const char* name);
    // Parses a whole file in memory (a ".lib" name is unscrambled first); 1 always.
    int Parse(char* data, uint32_t length, const char* name);
    // The row of name, ASCII case ignored; -1 when absent or not loaded.
    int Find(const char* name) const;

    int IsLoaded() const { return m_Loaded; }
    void SetLoaded(int loaded) { m_Loaded = loaded; }
    int GetCount() const { return m_Count; }
    const char* GetName(int index) const { return m_Names[index]; }

private:
    void Reset();

    int32_t m_Loaded = 0;
    int32_t m_Count = 0;
    char m_Names[kMaxNames][kNameSize] = {};
    CCsvReader m_Csv;
};
