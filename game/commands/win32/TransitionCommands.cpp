// Script commands of transitions. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kTransitionEntries[] = {
    {"Update", IgnoreCommand},
};
}  // namespace

const CommandFamily kTransitionCommands = MakeFamily(kTransitionEntries);
