#pragma once
// The command names of the script language as data: each name maps to an entry of the caller's
// table, found without regard to ASCII case; when two entries fold to the same name the first in
// table order wins. Names are folded once when the table is built.
#include <string>
#include <unordered_map>

class CCommandLookup {
public:
    // names[0..count-1]; the index of a name is its entry.
    void Build(const char* const* names, int count);
    // The entry of the name, or -1 when no command has it.
    int Find(const char* name) const;
    int GetCount() const { return int(m_Index.size()); }

    static std::string Fold(const char* name);

private:
    std::unordered_map<std::string, int> m_Index;
};
