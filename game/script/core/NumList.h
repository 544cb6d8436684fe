#pragma once
// The script variables: numeric ones with a lower and an upper bound, and string ones, defined by
// the table "variable.csv". Names are looked up on their first 32 bytes, ASCII case ignored, the
// first record in row order winning; numeric and string names are two separate name spaces.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/lists/core/CsvReader.h"

// Stored in this exact form in "option.dat" and in save files.
struct NumVariable {
    int32_t row;  // data row in "variable.csv", 0 for the first after the header
    char name[32];  // a 32-byte name has no terminator
    int32_t value;
    int32_t minimum;
    int32_t maximum;
};
static_assert(sizeof(NumVariable) == 48, "a numeric variable is 48 bytes in the game's files");

struct StrVariable {
    int32_t row;
    char name[32];
    char text[256];  // at most 255 bytes
};
static_assert(sizeof(StrVariable) == 292, "a string variable is 292 bytes in the game's files");

// A record's name as a terminated string: a 32-byte name has no terminator in the record.
struct VariableName {
    explicit VariableName(const char (&field)[32]) {
        std::memcpy(text, field, sizeof field);
        text[sizeof field] = '\0';
    }
    char text[33];
};

// What the variable viewer is told; the game's viewer does nothing with it.
class CNumListViewer {
public:
    enum Kind { kNumber = 0, kString = 1 };
    virtual ~CNumListViewer() = default;
    virtual int ClearList() { return 0; }
    virtual int AddVariable(int32_t row, int kind, const char* name, const char* value,
                            int32_t minimum, int32_t maximum) {
        return 0;
    }
    virtual int SetVariable(int32_t row, const char* value) { return 0; }
};

class CNumList {
public:
    static constexpr const char* kFileName = "variable.csv";
    static constexpr uint32_t kNameSize = 32;
    static constexpr uint32_t kMaxText = 255;

    void SetViewer(CNumListViewer* viewer) { m_pViewer = viewer; }

    // Reads the table from the data archive (defined with the application's file access); 0 and no
    // records when it cannot be read.
    int Load(const char* name);
    // Reads a whole table in memory; 1 always.
    int Parse(const char* data, uint32_t length, const char* name);

    int32_t GetValue(const char* name) const;
    // Stores value clamped to the bounds (the maximum wins when they cross); 0 when absent.
    int SetValue(const char* name, int32_t value, int notify);
    NumVariable* Find(const char* name);
    const NumVariable* Find(const char* name) const;
    StrVariable* FindString(const char* name);
    const StrVariable* FindString(const char* name) const;
    int GetString(const char* name, char* out, uint32_t outSize) const;
    // The text is cut to 255 bytes at a character.
    int SetString(const char* name, const char* text, int notify);
    // Whole records, taken as they are (no clamping).
    int SetRecord(const char* name, const NumVariable& record, int notify = 0);
    int SetStringRecord(const char* name, const StrVariable& record, int notify = 0);
    NumVariable* GetRecord(int i);
    StrVariable* GetStringRecord(int i);
    int GetCount() const { return int(m_Num.size()); }
    int GetStringCount() const { return int(m_Str.size()); }
    int Alloc(int n, int m);
    void Free();

    // The numeric-argument rule: the value of the numeric variable the text names, else the number
    // the text starts with (0 when it starts with none).
    int32_t ReadNumber(const char* text) const;
    // The text an assignment to a string variable takes from source: a string variable's text, a
    // numeric variable's decimal value, or the source text itself; cut at a character.
    void GetSourceText(const char* source, char* out, uint32_t outSize) const;

    // Names beginning with "g_" in either case are kept across stories.
    static int IsGlobalName(const char* name);
    // What atoi reads, held to the 32-bit range.
    static int32_t ToNumber(const char* text);

private:
    void Notify(int32_t row, const char* value) const;

    std::vector<NumVariable> m_Num;
    std::vector<StrVariable> m_Str;
    CNumListViewer* m_pViewer = nullptr;
    CCsvReader m_Csv;
};
