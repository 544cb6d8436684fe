// The variable commands and the conditional jump. Every store goes through the variable table
// with notification, so results are clamped to the target's bounds; a target that is not a
// numeric variable stores nothing.
#include <cstdlib>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/script/core/ScriptArith.h"
#include "game/script/core/ScriptCondition.h"
#include "game/story/win32/GameMain.h"

namespace {

// The numeric forms: target := target op v(1).
int Arith(CGameMain& game, const CommandArgs& args, ScriptArithOp op) {
    CNumList* vars = game.Vars();
    const char* target = args.Get(0);
    // GetValue needs an existing variable, so an unknown or text target leaves before the second
    // argument is even evaluated.
    if (!vars->Find(target)) return CMD_CONTINUE;
    int32_t result;
    // A false return means there is no result: the target keeps its old value and the unset result
    // is never read.
    if (ScriptArith(op, vars->GetValue(target), game.GetNumArg(args.Get(1)), &result))
        vars->SetValue(target, result, 1);
    return CMD_CONTINUE;
}

int Mov(CGameMain& game, const CommandArgs& args) {
    CNumList* vars = game.Vars();
    const char* target = args.Get(0);
    // Text variables are tried first; every other target falls through to the numeric store below.
    if (vars->FindString(target)) {
        char text[sizeof(StrVariable::text)];
        vars->GetSourceText(args.Get(1), text, sizeof text);
        vars->SetString(target, text, 1);
        game.RefreshButtonTexts();
        return CMD_CONTINUE;
    }
    // Unlike Arith, this needs no Find first, since the old value is not read; SetValue itself
    // ignores a target it cannot store to.
    vars->SetValue(target, game.GetNumArg(args.Get(1)), 1);
    return CMD_CONTINUE;
}

int Add(CGameMain& game, const CommandArgs& args) {
    CNumList* vars = game.Vars();
    const char* target = args.Get(0);
    if (vars->FindString(target)) {
        char add[sizeof(StrVariable::text)];
        // Source and current text are both copied into locals before the store, so the target
        // changes only once the joined text is complete: "ab" with "cd" added stores "abcd".
        vars->GetSourceText(args.Get(1), add, sizeof add);
        char text[sizeof(StrVariable::text)];
        vars->GetString(target, text, sizeof text);
        AppendScriptText(text, sizeof text, add);
        vars->SetString(target, text, 1);
        return CMD_CONTINUE;
    }
    return Arith(game, args, ScriptArithOp::Add);
}

int Sub(CGameMain& game, const CommandArgs& args) { return Arith(game, args, ScriptArithOp::Sub); }
int Mul(CGameMain& game, const CommandArgs& args) { return Arith(game, args, ScriptArithOp::Mul); }
int Div(CGameMain& game, const CommandArgs& args) { return Arith(game, args, ScriptArithOp::Div); }
int Mod(CGameMain& game, const CommandArgs& args) { return Arith(game, args, ScriptArithOp::Mod); }

// Inc and Dec: target +/- 1, with the sums' wrap of the other arithmetic.
int Step(CGameMain& game, const CommandArgs& args, int32_t by) {
    CNumList* vars = game.Vars();
    const char* target = args.Get(0);
    int32_t result;
    // The order of the two tests matters: Find guards GetValue, and result is set only when
    // ScriptArith succeeds. Dec passes -1 to the same addition, so 5 becomes 4.
    if (vars->Find(target) && ScriptArith(ScriptArithOp::Add, vars->GetValue(target), by, &result))
        vars->SetValue(target, result, 1);
    return CMD_CONTINUE;
}

int Inc(CGameMain& game, const CommandArgs& args) { return Step(game, args, 1); }
int Dec(CGameMain& game, const CommandArgs& args) { return Step(game, args, -1); }

int Rnd(CGameMain& game, const CommandArgs& args) {
    const int32_t low = game.GetNumArg(args.Get(1)), high = game.GetNumArg(args.Get(2));
    // One std::rand() draw decides the value, and it is used up even when the target stores
    // nothing.
    game.Vars()->SetValue(args.Get(0), ScriptRandom(low, high, uint32_t(std::rand())), 1);
    return CMD_CONTINUE;
}

int If(CGameMain& game, const CommandArgs& args) {
    IfTarget target;
    // The condition is read from the whole tag, not from split arguments. The target is used only
    // when the condition holds; otherwise the script simply goes on.
    if (EvaluateIf(*game.Vars(), args.tag, &target)) {
        // An empty file name means the label is in the current script.
        if (target.file[0])
            game.JumpToScript(target.file, target.label);
        else
            game.JumpToLabel(target.label);
    }
    return CMD_CONTINUE;
}

// The handlers are local to this file, so a command can be reached only through its entry here.
const CommandEntry kEntries[] = {
    {"Mov", Mov}, {"Add", Add}, {"Sub", Sub}, {"Mul", Mul}, {"Div", Div},
    {"Mod", Mod}, {"Inc", Inc}, {"Dec", Dec}, {"Rnd", Rnd}, {"If", If},
};

}  // namespace

const CommandFamily kVariableCommands = MakeFamily(kEntries);
