/*
 * Joins the command families into one table and runs a script tag by looking its name up there and
 * calling the handler found. All access goes through TheTable, which builds the table once and
 * then only reads it.
 */
#include "game/commands/win32/CommandTable.h"

#include <vector>

#include "game/commands/core/CommandLookup.h"

int IgnoreCommand(CGameMain&, const CommandArgs&) { return CMD_CONTINUE; }

namespace {

struct Table {
    std::vector<CommandEntry> entries;
    CCommandLookup lookup;

    Table() {
        // Built on first use, after every family's entries are initialised.
        const CommandFamily* families[] = {
            &kImageCommands,      &kWeatherCommands,    &kMovieCommands, &kSoundCommands,
            &kZoomCommands,       &kSoundFadeCommands,  &kTransitionCommands,
            &kVariableCommands,   &kFlowCommands,       &kChoiceCommands, &kZapCommands,
            &kCardCommands,       &kWindowCommands,     &kSystemCommands,
        };
        for (const CommandFamily* f : families)
            entries.insert(entries.end(), f->entries, f->entries + f->count);
        // Names go in entry order, so an index from Find is valid for entries too. The lookup
        // keeps folded copies, so this list may go.
        std::vector<const char*> names;
        for (const CommandEntry& e : entries) names.push_back(e.name);
        lookup.Build(names.data(), int(names.size()));
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

int GetCommandCount() { return int(TheTable().entries.size()); }

// There is no range check: i must lie from 0 to GetCommandCount() - 1.
const CommandEntry& GetCommand(int i) { return TheTable().entries[size_t(i)]; }

int FindCommand(const char* name) { return TheTable().lookup.Find(name); }

int RunScriptCommand(CGameMain& game, const CommandArgs& args) {
    const int i = FindCommand(args.name);
    return i < 0 ? CMD_CONTINUE : GetCommand(i).run(game, args);
}
