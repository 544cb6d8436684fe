#pragma once
// The key table: the action code of each input slot, read from the unscrambled "system2.lib"
// (a header line, then one "label,action name" line per slot in slot order).
#include <cstdint>

#include "game/input/core/ActionCode.h"
#include "game/input/core/InputSlot.h"
#include "game/lists/core/CsvReader.h"

class CKeyAssign {
public:
    static constexpr const char* kFileName = "system2.lib";
    // Runs before every name lookup (the game sounds its click there while the story runs).
    using LookupHook = void (*)(void* context);

    // 0 without data, else 1. Every slot is cleared first; missing lines leave their slots at 0.
    int Load(const char* data, uint32_t length);
    // 0 for a slot outside 0-35.
    int32_t GetAction(int32_t slot) const;
    int32_t GetActionCode(const char* name) const;
    void SetLookupHook(LookupHook hook, void* context) {
        m_Hook = hook;
        m_HookContext = context;
    }

private:
    int32_t m_Code[SLOT_COUNT] = {};
    CCsvReader m_Csv;
    LookupHook m_Hook = nullptr;
    void* m_HookContext = nullptr;
};
