/*
 * Fills a slot-to-action array from the key table's text, one line per slot, and answers lookups
 * in it.
 */
#include "game/input/core/KeyAssign.h"

#include <cstring>

int CKeyAssign::Load(const char* data, uint32_t length) {
    std::memset(m_Code, 0, sizeof m_Code);
    if (!data || length == 0) return 0;
    m_Csv.SetSource(kFileName);
    uint32_t pos = m_Csv.SkipLine(data, length, "\n");
    char line[CCsvReader::kWorkSize];
    char name[CCsvReader::kWorkSize];
    for (int slot = 0; slot < SLOT_COUNT && pos < length; ++slot) {
        // data + pos already points at the line; length and pos only tell the reader how much is
        // left.
        pos += m_Csv.ReadLine(data + pos, length, pos, line, sizeof line);
        // The label before the first comma is free; a line without a comma names no action.
        m_Csv.DropField(line, uint32_t(std::strlen(line)), name, sizeof name, ",");
        // A line "x,セーブ" stores 10.
        m_Code[slot] = GetActionCode(name);
    }
    m_Csv.SetSource(nullptr);
    return 1;
}

int32_t CKeyAssign::GetAction(int32_t slot) const {
    return slot >= 0 && slot < SLOT_COUNT ? m_Code[slot] : ACTION_NONE;
}

int32_t CKeyAssign::GetActionCode(const char* name) const {
    // Load comes through here too, so a hook already set runs once for each line read.
    if (m_Hook) m_Hook(m_HookContext);
    return ActionCodeForName(name);
}
