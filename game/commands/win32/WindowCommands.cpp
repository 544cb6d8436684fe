// Script commands of message windows and text. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kWindowEntries[] = {
    {"WinCurrent", IgnoreCommand},
    {"WinType", IgnoreCommand},
    {"WinImage", IgnoreCommand},
    {"WinMsgLength", IgnoreCommand},
    {"WinDefFontColor", IgnoreCommand},
    {"WinDefFontSize", IgnoreCommand},
    {"WinFrame", IgnoreCommand},
    {"WinPos", IgnoreCommand},
    {"WinMsgHome", IgnoreCommand},
    {"WinClear", IgnoreCommand},
    {"WinFontColor", IgnoreCommand},
    {"/WinFontColor", IgnoreCommand},
    {"WinFontSize", IgnoreCommand},
    {"/WinFontSize", IgnoreCommand},
    {"WinNumber", IgnoreCommand},
    {"WinString", IgnoreCommand},
    {"WinRubi", IgnoreCommand},
    {"WinEmo", IgnoreCommand},
    {"WinAlign", IgnoreCommand},
    {"WinOn", IgnoreCommand},
    {"WinOff", IgnoreCommand},
    {"KW", IgnoreCommand},
    {"TW", IgnoreCommand},
};
}  // namespace

const CommandFamily kWindowCommands = MakeFamily(kWindowEntries);
