#pragma once
// One command tag taken apart: its name and up to 50 arguments of at most 259 bytes each, cut at a
// character; arguments beyond the slots are counted but not kept, and a missing one is empty.
#include <cstdint>

#include "game/script/core/ScriptParser.h"

struct CommandArgs {
    static constexpr int kSlots = CScriptParser::kMaxArgs;
    static constexpr uint32_t kSize = CScriptParser::kNameSize;

    const char* tag = "";  // the whole unit, "<" to ">"
    char name[kSize] = {};
    int count = 0;         // as written in the tag, also beyond the slots
    char slot[kSlots][kSize] = {};

    // Rebuilds every field from the tag (which must outlive the record).
    void Parse(const char* unit);
    // Argument n, or an empty text.
    const char* Get(int n) const { return n >= 0 && n < kSlots ? slot[n] : ""; }
    int Has(int n) const { return n >= 0 && n < count; }
};
