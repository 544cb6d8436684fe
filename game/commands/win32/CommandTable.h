#pragma once
// The script's commands as one table of names and handlers, family by family in the language's
// order: images, weather, movie, sound, zoom, sound fade, "Update", variables and "If", flow,
// choices, zap panel, cards, windows and text, system. Each family's handlers live in their own
// source file.
#include "game/commands/core/CommandArgs.h"
#include "game/commands/core/CommandResult.h"

class CGameMain;

// Runs one command and returns its CommandResult.
using CommandHandler = int (*)(CGameMain& game, const CommandArgs& args);

struct CommandEntry {
    const char* name;
    CommandHandler run;
};

struct CommandFamily {
    const CommandEntry* entries;
    int count;
};

template <int N>
constexpr CommandFamily MakeFamily(const CommandEntry (&entries)[N]) {
    return {entries, N};
}

// The handler of a family that is not part of the game yet: it does what an unknown name does.
int IgnoreCommand(CGameMain& game, const CommandArgs& args);

extern const CommandFamily kImageCommands;
extern const CommandFamily kWeatherCommands;
extern const CommandFamily kMovieCommands;
extern const CommandFamily kSoundCommands;
extern const CommandFamily kZoomCommands;
extern const CommandFamily kSoundFadeCommands;
extern const CommandFamily kTransitionCommands;
extern const CommandFamily kVariableCommands;
extern const CommandFamily kFlowCommands;
extern const CommandFamily kChoiceCommands;
extern const CommandFamily kZapCommands;
extern const CommandFamily kCardCommands;
extern const CommandFamily kWindowCommands;
extern const CommandFamily kSystemCommands;

// The whole table, in order.
int GetCommandCount();
const CommandEntry& GetCommand(int i);
// The entry of a command name (ASCII case ignored), or -1.
int FindCommand(const char* name);

// Finds the tag's command and runs it; a name that matches no command does nothing (0).
int RunScriptCommand(CGameMain& game, const CommandArgs& args);
