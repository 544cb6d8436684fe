// Script commands of the system family. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kSystemEntries[] = {
    {"SceneSet", IgnoreCommand},
    {"TitleReturn", IgnoreCommand},
    {"SystemIcon", IgnoreCommand},
    {"DemoEnd", IgnoreCommand},
    {"DemoRun", IgnoreCommand},
    {"RkoScope", IgnoreCommand},
    {"HistoryLine", IgnoreCommand},
    {"Face", IgnoreCommand},
    {"SaveRun", IgnoreCommand},
    {"WebJump", IgnoreCommand},
};
}  // namespace

const CommandFamily kSystemCommands = MakeFamily(kSystemEntries);
