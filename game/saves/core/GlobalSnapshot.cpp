/*
 * Picks the global variables out of the table by name and keeps copies of their records, which
 * Restore writes back by value. Each Take replaces the earlier snapshot.
 */
#include "game/saves/core/GlobalSnapshot.h"

void CGlobalSnapshot::Take(CNumList& vars) {
    m_Nums.clear();
    m_Strs.clear();
    for (int i = 0; i < vars.GetCount(); ++i) {
        const NumVariable& r = *vars.GetRecord(i);
        // The record is copied, so rereading the table afterwards does not change the snapshot.
        if (CNumList::IsGlobalName(VariableName(r.name).text)) m_Nums.push_back(r);
    }
    for (int i = 0; i < vars.GetStringCount(); ++i) {
        const StrVariable& r = *vars.GetStringRecord(i);
        if (CNumList::IsGlobalName(VariableName(r.name).text)) m_Strs.push_back(r);
    }
}

void CGlobalSnapshot::Restore(CNumList* vars) const {
    for (const NumVariable& r : m_Nums) vars->SetValue(VariableName(r.name).text, r.value, 1);
    for (const StrVariable& r : m_Strs) vars->SetString(VariableName(r.name).text, r.text, 1);
}
