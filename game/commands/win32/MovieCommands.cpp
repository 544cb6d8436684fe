// Script commands of the story's movie: each keeps the story's MovieState, which save files
// store, up to date with what the movie player does.
#include <cstdio>
#include <cstring>

#include "game/app/win32/GameApp.h"
#include "game/commands/win32/CommandTable.h"
#include "game/lists/core/SjisCut.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/core/MoviePath.h"
#include "presentation/movie/win32/MovieDxShow.h"

namespace {

// Movies that a player may skip only once the variable records that the movie was seen.
struct LockedMovie {
    const char* title;
    const char* variable;
};
const LockedMovie kLockedMovies[] = {
    {"prologueskip", "g_prologueskip"}, {"zapopen", "g_zapopen"},  {"ed1", "g_endmovie1"},
    {"ed2", "g_endmovie2"},             {"ed3", "g_endmovie3"},    {"gameover", "g_gameover"},
};

int IsSkippable(CGameMain& game, const char* path) {
    char title[MAX_PATH];
    MoviePath::Split(path, title, sizeof title);
    for (const LockedMovie& m : kLockedMovies)
        if (CScriptParser::EqualsNoCase(title, m.title))
            return game.Vars()->GetValue(m.variable) != 0 ? 1 : 0;
    return 1;
}

// "ImageMovieLoad" name [, "Loop"] [, overlay picture]: the movie into the stage's movie frame.
// The story waits for it whether it plays or not; the wait ends at once when it does not.
int ImageMovieLoad(CGameMain& game, const CommandArgs& args) {
    CMovieDxShow* movie = GetGameApp()->GetMovie();
    char path[MoviePath::kFolderLength + CommandArgs::kSize];
    std::snprintf(path, sizeof path, "%s%s", MoviePath::kFolder, args.Get(0));
    MovieState& state = game.m_MovieState;
    state.Clear();
    CopySjisCut(state.file, sizeof state.file, path, sizeof state.file - 1);
    // Any other word ("スキップしない" among them) leaves the movie not looping.
    const int loop = CScriptParser::EqualsNoCase(args.Get(1), "Loop") ? 1 : 0;
    movie->SetLoop(loop);
    state.loop = loop;
    CopySjisCut(state.overlay, sizeof state.overlay, args.Get(2), sizeof state.overlay - 1);
    if (args.Get(2)[0]) movie->LoadOverlayImage(args.Get(2));
    if (movie->Play(path, 0, game.GetStageSurface(StageSurfaces::kMovieFrame))) {
        movie->Step();
        movie->SetSkippable(IsSkippable(game, path));
    }
    return CMD_MOVIE;
}

int ImageMovieStop(CGameMain& game, const CommandArgs&) {
    if (game.m_Flags.movieWait) {
        GetGameApp()->GetMovie()->Stop(0);
        game.m_MovieState.Clear();
    }
    return CMD_CONTINUE;
}

int ImageMoviePause(CGameMain& game, const CommandArgs& args) {
    if (!game.m_Flags.movieWait) return CMD_CONTINUE;
    CMovieDxShow* movie = GetGameApp()->GetMovie();
    if (CScriptParser::EqualsNoCase(args.Get(0), "ON")) {
        game.m_MovieState.paused = 1;
        movie->Pause();
    } else {
        game.m_MovieState.paused = 0;
        movie->Resume();
    }
    return CMD_CONTINUE;
}

// Recognised names that do nothing.
int NoEffect(CGameMain&, const CommandArgs&) { return CMD_CONTINUE; }

const CommandEntry kMovieEntries[] = {
    {"ImageMovieLoad", ImageMovieLoad},   {"ImageMovieStop", ImageMovieStop},
    {"ImageMoviePause", ImageMoviePause}, {"ImageMovieRun", NoEffect},
    {"ImageMovieLoop", NoEffect},
};

}  // namespace

const CommandFamily kMovieCommands = MakeFamily(kMovieEntries);
