#include "game/saves/core/GlobalSnapshot.h"

#include <cstring>

namespace {

// The record's name, terminated (a 32-byte name has no terminator).
struct Name {
    char text[33];
    explicit Name(const char (&field)[32]) {
        std::memcpy(text, field, 32);
        text[32] = '\0';
    }
};

}  // namespace

void CGlobalSnapshot::Take(CNumList& vars) {
    m_Nums.clear();
    m_Strs.clear();
    for (int i = 0; i < vars.GetCount(); ++i) {
        const NumVariable& r = *vars.GetRecord(i);
        if (CNumList::IsGlobalName(Name(r.name).text)) m_Nums.push_back(r);
    }
    for (int i = 0; i < vars.GetStringCount(); ++i) {
        const StrVariable& r = *vars.GetStringRecord(i);
        if (CNumList::IsGlobalName(Name(r.name).text)) m_Strs.push_back(r);
    }
}

void CGlobalSnapshot::Restore(CNumList* vars) const {
    for (const NumVariable& r : m_Nums) vars->SetValue(Name(r.name).text, r.value, 1);
    for (const StrVariable& r : m_Strs) vars->SetString(Name(r.name).text, r.text, 1);
}
