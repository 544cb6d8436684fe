// Script commands of movies. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kMovieEntries[] = {
    {"ImageMovieLoad", IgnoreCommand},
    {"ImageMovieStop", IgnoreCommand},
    {"ImageMoviePause", IgnoreCommand},
    {"ImageMovieRun", IgnoreCommand},
    {"ImageMovieLoop", IgnoreCommand},
};
}  // namespace

const CommandFamily kMovieCommands = MakeFamily(kMovieEntries);
