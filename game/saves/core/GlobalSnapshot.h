#pragma once
// The global ("g_") variables of a run, kept aside while the variable table is read afresh for a
// new story: when "option.dat" cannot be read after that, they are put back, so that what this
// run set is not lost with the file.
#include <vector>

#include "game/script/core/NumList.h"

class CGlobalSnapshot {
public:
    void Take(CNumList& vars);
    // Each kept variable back by name, with notification; names the table lacks change nothing.
    void Restore(CNumList* vars) const;

private:
    std::vector<NumVariable> m_Nums;
    std::vector<StrVariable> m_Strs;
};
