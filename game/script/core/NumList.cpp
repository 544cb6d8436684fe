/*
 * Holds the script variables as two vectors of fixed-size records and serves lookups, reads and
 * writes by name. Parse fills both vectors from the table's text in two passes, the first counting
 * and the second storing; access by name then goes through one shared linear search. Setters can
 * pass the new value on to an optional viewer, which knows a variable by its row. Record pointers
 * handed out here hold only until the next Parse, Alloc or Free.
 */
#include "game/script/core/NumList.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/script/core/ScriptParser.h"
#include "game/lists/core/SjisCut.h"

namespace {

// A name as the table holds it: its first 32 bytes, cut at a character as the table's own names
// were, so that a longer name still finds its record.
struct Key {
    explicit Key(const char* name) { CopySjisCut(text, sizeof text, name ? name : "", 32); }
    char text[33];
};

// The field is first copied into a terminated string, since a comparison run straight on a full
// 32-byte name would read on into the next member.
bool Matches(const char (&field)[32], const Key& key) {
    return CScriptParser::EqualsNoCase(VariableName(field).text, key.text) != 0;
}

template <class Record>
Record* FindIn(std::vector<Record>& records, const char* name) {
    Key key(name);
    for (Record& r : records)
        if (Matches(r.name, key)) return &r;
    return nullptr;
}

}  // namespace

void CNumList::Notify(int32_t row, const char* value) const {
    if (m_pViewer) m_pViewer->SetVariable(row, value);
}

int CNumList::Alloc(int n, int m) {
    Free();
    m_Num.assign(size_t(n > 0 ? n : 0), NumVariable{});
    m_Str.assign(size_t(m > 0 ? m : 0), StrVariable{});
    return 1;
}

void CNumList::Free() {
    m_Num.clear();
    m_Str.clear();
}

int CNumList::Parse(const char* data, uint32_t length, const char* name) {
    Free();
    m_Csv.SetSource(name);
    const uint32_t first = length ? m_Csv.SkipLine(data, length, "\n") : 0;
    char line[CCsvReader::kWorkSize], field[CCsvReader::kWorkSize];
    // Looks at whatever line was read last. Only "STR", in either case, makes a string variable;
    // another type or a missing one makes a number.
    auto isString = [&]() {
        char type[CCsvReader::kWorkSize];
        if (!m_Csv.GetField(line, sizeof line, type, sizeof type, ",", 0)) return false;
        return CScriptParser::EqualsNoCase(type, "STR") != 0;
    };
    // First pass: the records up to the first empty line.
    int nNum = 0, nStr = 0;
    for (uint32_t pos = first; pos < length;) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        if (!line[0]) break;
        ++(isString() ? nStr : nNum);
    }
    Alloc(nNum, nStr);
    if (m_pViewer) m_pViewer->ClearList();
    // Second pass: every line fills the next record of its kind while records remain.
    int32_t row = 0;
    size_t iNum = 0, iStr = 0;
    // The row advances in the loop header so that the continues below still count their line. The
    // lines before the first empty one use up all the records, so later lines find none left and
    // are passed over.
    for (uint32_t pos = first; pos < length; ++row) {
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        if (!m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 1)) field[0] = '\0';
        if (isString()) {
            if (iStr >= m_Str.size()) continue;
            StrVariable& r = m_Str[iStr++];
            r.row = row;
            CopySjisCut(r.name, sizeof r.name, field, sizeof r.name);
            if (!m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 2)) field[0] = '\0';
            CopySjisCut(r.text, sizeof r.text, field, kMaxText);
            if (m_pViewer)
                m_pViewer->AddVariable(row, CNumListViewer::kString, VariableName(r.name).text,
                                       r.text, 0, 0);
            continue;
        }
        if (iNum >= m_Num.size()) continue;
        NumVariable& r = m_Num[iNum++];
        r.row = row;
        CopySjisCut(r.name, sizeof r.name, field, sizeof r.name);
        int32_t* values[3] = {&r.value, &r.minimum, &r.maximum};
        // Value, minimum and maximum are columns 2 to 4: "NUM,g_day,5,0,99" starts at 5 with
        // bounds 0 and 99. A missing column counts as 0, so a row that ends after its value has
        // both bounds 0, and SetValue then stores 0 whatever it is given.
        for (int k = 0; k < 3; ++k) {
            *values[k] = 0;
            if (m_Csv.GetField(line, sizeof line, field, sizeof field, ",", 2 + k))
                *values[k] = ToNumber(field);
        }
        if (m_pViewer) {
            char value[16];
            std::snprintf(value, sizeof value, "%d", int(r.value));
            m_pViewer->AddVariable(row, CNumListViewer::kNumber, VariableName(r.name).text, value,
                                   r.minimum, r.maximum);
        }
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

NumVariable* CNumList::Find(const char* name) { return FindIn(m_Num, name); }

const NumVariable* CNumList::Find(const char* name) const {
    return const_cast<CNumList*>(this)->Find(name);
}

StrVariable* CNumList::FindString(const char* name) { return FindIn(m_Str, name); }

const StrVariable* CNumList::FindString(const char* name) const {
    return const_cast<CNumList*>(this)->FindString(name);
}

int32_t CNumList::GetValue(const char* name) const {
    const NumVariable* r = Find(name);
    return r ? r->value : 0;
}

int CNumList::SetValue(const char* name, int32_t value, int notify) {
    NumVariable* r = Find(name);
    if (!r) return 0;
    r->value = value;
    // Both tests look at the value passed in. With bounds 0 and 100, 150 is stored as 100 and -5
    // as 0, and the viewer is told the clamped number.
    if (value < r->minimum) r->value = r->minimum;
    if (value >= r->maximum) r->value = r->maximum;
    if (notify) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(r->value));
        Notify(r->row, text);
    }
    return 1;
}

int CNumList::GetString(const char* name, char* out, uint32_t outSize) const {
    const StrVariable* r = FindString(name);
    if (!r) return 0;
    if (outSize) {
        // The extra byte ends the copy even if the field is full to its last byte. With outSize 0
        // nothing is written, and the result still tells whether the variable exists.
        char text[sizeof r->text + 1] = {};
        std::memcpy(text, r->text, sizeof r->text);
        CopySjisCut(out, outSize, text, outSize - 1);
    }
    return 1;
}

int CNumList::SetString(const char* name, const char* text, int notify) {
    StrVariable* r = FindString(name);
    if (!r) return 0;
    CopySjisCut(r->text, sizeof r->text, text, kMaxText);
    if (notify) Notify(r->row, r->text);
    return 1;
}

// The whole record is replaced, its name, row and bounds included, so the viewer is told the row
// that the new record carries.
int CNumList::SetRecord(const char* name, const NumVariable& record, int notify) {
    NumVariable* r = Find(name);
    if (!r) return 0;
    *r = record;
    if (notify) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(r->value));
        Notify(r->row, text);
    }
    return 1;
}

int CNumList::SetStringRecord(const char* name, const StrVariable& record, int notify) {
    StrVariable* r = FindString(name);
    if (!r) return 0;
    *r = record;
    // A record from a file may fill its text field: it is kept terminated.
    r->text[sizeof r->text - 1] = '\0';
    if (notify) Notify(r->row, r->text);
    return 1;
}

NumVariable* CNumList::GetRecord(int i) {
    return i >= 0 && size_t(i) < m_Num.size() ? &m_Num[size_t(i)] : nullptr;
}

StrVariable* CNumList::GetStringRecord(int i) {
    return i >= 0 && size_t(i) < m_Str.size() ? &m_Str[size_t(i)] : nullptr;
}

int32_t CNumList::ToNumber(const char* text) {
    // strtoll stops at its own limits on overflow, so even a very long number ends at a 32-bit
    // bound: "99999999999" gives 2147483647, "12abc" gives 12 and "" gives 0.
    long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

int32_t CNumList::ReadNumber(const char* text) const {
    const NumVariable* r = Find(text);
    return r ? r->value : ToNumber(text);
}

void CNumList::GetSourceText(const char* source, char* out, uint32_t outSize) const {
    // String variables are tried before numeric ones, so a name found in both tables yields the
    // text.
    if (GetString(source, out, outSize)) return;
    if (const NumVariable* r = Find(source)) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(r->value));
        CopySjisCut(out, outSize, text, outSize ? outSize - 1 : 0);
        return;
    }
    CopySjisCut(out, outSize, source, outSize ? outSize - 1 : 0);
}

// The second byte is read only once the first has matched, so an empty name simply gives 0.
int CNumList::IsGlobalName(const char* name) {
    return (name[0] == 'g' || name[0] == 'G') && name[1] == '_';
}
