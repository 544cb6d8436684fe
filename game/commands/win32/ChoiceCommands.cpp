// Script commands of the story's branching points: the choice menu and the mask selection, the
// zap panel, and the card slots with the card pick. They fill the in-game state object's records
// and start the selection; the player's part runs in the story's update.
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/story/core/BranchTarget.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"

namespace {

// Argument n as a number; a missing argument reaches GetNumArg as an empty text.
int32_t Num(CGameMain& game, const CommandArgs& args, int n) { return game.GetNumArg(args.Get(n)); }

bool Empty(const CommandArgs& args, int n) { return args.Get(n)[0] == 0; }

// ".txt" at the end, ASCII case ignored: the argument names a script file.
bool EndsInTxt(const char* text) {
    // The length test comes first because text + n - 4 would point before the start of a shorter
    // text.
    const size_t n = std::strlen(text);
    return n >= 4 && CScriptParser::EqualsNoCase(text + n - 4, ".txt");
}

void ClearChoicePage(CGameMain& game) {
    GetGameApp()->GetMessageText()->ClearPage(&game.m_Windows.choicePage.page);
}

// Choice menu.

int SltAdd(CGameMain& game, const CommandArgs& args) {
    // A number without a row ends the command here, before the read flags count a choice for it.
    ChoiceSlot* row = game.m_Choice.Row(Num(game, args, 0));
    if (!row) return CMD_CONTINUE;
    // The row may hold an earlier menu's choice, so it is zeroed before the new fields go in.
    std::memset(row, 0, sizeof *row);
    row->active = 1;
    // Argument 3 decides the form. When it is empty, argument 1 is the whole target and argument 2
    // the text; otherwise 1 and 2 together are the target and 3 is the text.
    if (Empty(args, 3)) {
        SetBranchTarget(row->file, sizeof row->file, row->label, sizeof row->label, args.Get(1), "");
        CopyBranchText(row->text, sizeof row->text, args.Get(2));
    } else {
        SetBranchTarget(row->file, sizeof row->file, row->label, sizeof row->label, args.Get(1),
                        args.Get(2));
        CopyBranchText(row->text, sizeof row->text, args.Get(3));
    }
    CReadFlagManager* flags = GetGameApp()->GetReadFlags();
    // The ordinal and the seen state are taken before NextChoice moves on, so both belong to this
    // row and not to the one added after it.
    row->ordinal = flags->CountChoices(game.m_Script.record.name, game.m_Script.position);
    row->seen = flags->IsCurrentChoiceSeen();
    flags->NextChoice();
    return CMD_CONTINUE;
}

int SltDel(CGameMain& game, const CommandArgs& args) {
    // Without an argument every row is zeroed, otherwise just the named one. The choice page is
    // cleared in both cases, even when the number has no row.
    if (Empty(args, 0)) {
        for (ChoiceSlot& row : game.m_Choice.row) std::memset(&row, 0, sizeof row);
    } else if (ChoiceSlot* row = game.m_Choice.Row(Num(game, args, 0))) {
        std::memset(row, 0, sizeof *row);
    }
    ClearChoicePage(game);
    return CMD_CONTINUE;
}

int SltRun(CGameMain& game, const CommandArgs&) {
    // When RunChoices returns 0 no selection is started and the script simply reads on.
    return game.RunChoices() ? CMD_STOP_SCREEN : CMD_CONTINUE;
}

// Mask selection.

int SltMaskHitSet(CGameMain& game, const CommandArgs& args) {
    game.SetMaskHitImage(args.Get(0));
    return CMD_CONTINUE;
}

int SltMaskOverSet(CGameMain& game, const CommandArgs& args) {
    game.SetMaskOver(Num(game, args, 0), args.Get(1), 0, 0);
    return CMD_CONTINUE;
}

int SltMaskDel(CGameMain& game, const CommandArgs& args) {
    // Without an argument the region passed is -1, not the number GetNumArg would make of an empty
    // text.
    game.ClearMaskRegion(Empty(args, 0) ? -1 : Num(game, args, 0));
    return CMD_CONTINUE;
}

int SltMaskAdd(CGameMain& game, const CommandArgs& args) {
    const int region = Num(game, args, 0);
    // The range is checked here, so AddMaskRegion gets only regions from 0 to kRegions - 1.
    if (region < 0 || region >= MaskBlock::kRegions) return CMD_CONTINUE;
    // A script file in argument 1 is followed by a label, so the three numbers start at argument
    // 3. Without a file there is no separate label and they start at argument 2.
    if (EndsInTxt(args.Get(1)))
        game.AddMaskRegion(region, args.Get(1), args.Get(2), Num(game, args, 3),
                           Num(game, args, 4), Num(game, args, 5));
    else
        game.AddMaskRegion(region, args.Get(1), "", Num(game, args, 2), Num(game, args, 3),
                           Num(game, args, 4));
    return CMD_CONTINUE;
}

int SltMaskRun(CGameMain& game, const CommandArgs&) {
    // Only the flag is set here; the result makes the step loop stop for the selection.
    game.m_Mask.running = 1;
    return CMD_STOP_MASK;
}

}  // namespace

namespace {
// SltRun, SltRunCD3 and SltRunCD5 share one handler, which ignores its arguments, so the three
// names act alike.
const CommandEntry kChoiceEntries[] = {
    {"SltAdd", SltAdd},
    {"SltDel", SltDel},
    {"SltRun", SltRun},
    {"SltRunCD3", SltRun},
    {"SltRunCD5", SltRun},
    {"SltMaskHitSet", SltMaskHitSet},
    {"SltMaskOverSet", SltMaskOverSet},
    {"SltMaskDel", SltMaskDel},
    {"SltMaskAdd", SltMaskAdd},
    {"SltMaskRun", SltMaskRun},
};
}  // namespace

// The extern declaration in CommandTable.h gives this const external linkage; without it the name
// would be local to this source file.
const CommandFamily kChoiceCommands = MakeFamily(kChoiceEntries);

namespace {

int ZapAdd(CGameMain& game, const CommandArgs& args) {
    const int n = Num(game, args, 0);
    // The record and the panel use the same number n, so a number without a record must not reach
    // the panel either.
    ZapSlot* entry = game.m_Zap.Entry(n);
    if (!entry) return CMD_CONTINUE;
    std::memset(entry, 0, sizeof *entry);
    entry->row = Num(game, args, 1);
    entry->on = CScriptParser::EqualsNoCase(args.Get(2), "ON") ? 1 : 0;
    game.m_ZapPanel.Set(n, entry->row, entry->on);
    SetBranchTarget(entry->file, sizeof entry->file, entry->label, sizeof entry->label,
                    args.Get(3), args.Get(4));
    return CMD_CONTINUE;
}

int ZapDel(CGameMain& game, const CommandArgs& args) {
    // Without an argument the range is 0 to kEntries - 1. With one, first and last are equal:
    // argument 3 gives 3 to 3 and the loop runs once.
    const int first = Empty(args, 0) ? 0 : Num(game, args, 0);
    const int last = Empty(args, 0) ? ZapBlock::kEntries - 1 : first;
    for (int n = first; n <= last; ++n) {
        ZapSlot* entry = game.m_Zap.Entry(n);
        // Numbers without a record are passed over and the panel is left alone for them.
        if (!entry) continue;
        std::memset(entry, 0, sizeof *entry);
        game.m_ZapPanel.Remove(n);
    }
    return CMD_CONTINUE;
}

int ZapRun(CGameMain& game, const CommandArgs&) {
    // The running flag and the panel change together, here and in ZapEnd, so that the record and
    // the display agree.
    game.m_Zap.running = 1;
    game.m_ZapPanel.Start();
    return CMD_STOP_SCREEN;
}

int ZapEnd(CGameMain& game, const CommandArgs&) {
    game.m_Zap.running = 0;
    game.m_ZapPanel.End();
    return CMD_STOP_SCREEN;
}

}  // namespace

namespace {
const CommandEntry kZapEntries[] = {
    {"ZapAdd", ZapAdd},
    {"ZapDel", ZapDel},
    {"ZapRun", ZapRun},
    {"ZapEnd", ZapEnd},
};
}  // namespace

const CommandFamily kZapCommands = MakeFamily(kZapEntries);

namespace {

int TarotAdd(CGameMain& game, const CommandArgs& args) {
    // slot, card name, value, then a label or a file and a label.
    game.AddTarot(Num(game, args, 0), args.Get(3), args.Get(4), args.Get(1), Num(game, args, 2));
    return CMD_CONTINUE;
}

int TarotDel(CGameMain& game, const CommandArgs&) {
    // Arguments are ignored: the command passes -1 and offers no way to name a single slot.
    game.ClearTarotSlot(-1);
    return CMD_CONTINUE;
}

int TarotRun(CGameMain& game, const CommandArgs&) {
    game.RunTarot();
    return CMD_STOP_SCREEN;
}

}  // namespace

namespace {
const CommandEntry kCardEntries[] = {
    {"TarotAdd", TarotAdd},
    {"TarotDel", TarotDel},
    {"TarotRun", TarotRun},
};
}  // namespace

const CommandFamily kCardCommands = MakeFamily(kCardEntries);
