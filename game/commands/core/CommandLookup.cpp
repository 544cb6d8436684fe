/*
 * Maps names to table indices; Build and Find both go through Fold, so a lookup matches whatever
 * ASCII case the script uses.
 */
#include "game/commands/core/CommandLookup.h"

std::string CCommandLookup::Fold(const char* name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
    return s;
}

void CCommandLookup::Build(const char* const* names, int count) {
    m_Index.clear();
    // Reserving first avoids rehashing while the names go in.
    m_Index.reserve(size_t(count));
    for (int i = 0; i < count; ++i) m_Index.emplace(Fold(names[i]), i);  // the first one stays
}

int CCommandLookup::Find(const char* name) const {
    auto it = m_Index.find(Fold(name));
    return it == m_Index.end() ? -1 : it->second;
}
