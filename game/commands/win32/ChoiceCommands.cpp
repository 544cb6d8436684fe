// Script commands of choices and mask selection, the zap panel, card slots. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kChoiceEntries[] = {
    {"SltAdd", IgnoreCommand},
    {"SltDel", IgnoreCommand},
    {"SltRun", IgnoreCommand},
    {"SltRunCD3", IgnoreCommand},
    {"SltRunCD5", IgnoreCommand},
    {"SltMaskHitSet", IgnoreCommand},
    {"SltMaskOverSet", IgnoreCommand},
    {"SltMaskDel", IgnoreCommand},
    {"SltMaskAdd", IgnoreCommand},
    {"SltMaskRun", IgnoreCommand},
};
}  // namespace

const CommandFamily kChoiceCommands = MakeFamily(kChoiceEntries);

namespace {
const CommandEntry kZapEntries[] = {
    {"ZapAdd", IgnoreCommand},
    {"ZapDel", IgnoreCommand},
    {"ZapRun", IgnoreCommand},
    {"ZapEnd", IgnoreCommand},
};
}  // namespace

const CommandFamily kZapCommands = MakeFamily(kZapEntries);

namespace {
const CommandEntry kCardEntries[] = {
    {"TarotAdd", IgnoreCommand},
    {"TarotDel", IgnoreCommand},
    {"TarotRun", IgnoreCommand},
};
}  // namespace

const CommandFamily kCardCommands = MakeFamily(kCardEntries);
