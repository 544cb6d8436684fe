/*
 * Splits one script tag into the name and argument slots that command handlers read.
 */
#include "game/commands/core/CommandArgs.h"

#include <cstring>

void CommandArgs::Parse(const char* unit) {
    tag = unit;
    std::memset(name, 0, sizeof name);
    count = CScriptParser::GetTagName(unit, name, kSize);
    CScriptParser::GetArgs(unit, slot, kSlots);
}
