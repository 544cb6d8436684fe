// The flow commands: jumps within and across scripts, calls with the call stack, returns.
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/story/win32/GameMain.h"

namespace {

int Jump(CGameMain& game, const CommandArgs& args) {
    game.JumpToScript(args.Get(0), args.Get(1));
    return CMD_CONTINUE;
}

// A call: the caller's script and the position after this tag go on the stack only when the jump
// succeeds.
int JumpR(CGameMain& game, const CommandArgs& args) {
    ScriptRecord& record = game.m_Script.record;
    char name[ScriptRecord::kNameSize];
    std::memcpy(name, record.name, sizeof name);
    name[sizeof name - 1] = '\0';
    const int32_t position = game.m_Script.position;
    if (game.JumpToScript(args.Get(0), args.Get(1)) == 1)
        CScriptParser::PushCall(&record, position, name);
    return CMD_CONTINUE;
}

int JumpClear(CGameMain& game, const CommandArgs&) {
    CScriptParser::ClearCalls(&game.m_Script.record);
    return CMD_CONTINUE;
}

int Return(CGameMain& game, const CommandArgs&) {
    char name[ScriptRecord::kNameSize];
    const int32_t position = CScriptParser::PopCall(&game.m_Script.record, name, sizeof name);
    if (position == -1) return CMD_CONTINUE;
    if (name[0]) game.ReadScript(name);
    game.m_Script.position = position;
    GetGameApp()->GetReadFlags()->SetMessagePosition(name, position);
    return CMD_CONTINUE;
}

const CommandEntry kEntries[] = {
    {"Jump", Jump},
    {"JumpR", JumpR},
    {"JumpClear", JumpClear},
    {"Return", Return},
};

}  // namespace

const CommandFamily kFlowCommands = MakeFamily(kEntries);
