// Stand-in until the save files are part of the game: the choice's automatic save is asked for
// and nothing is written.
#include "game/story/win32/GameMain.h"

int CGameMain::SaveGame(const char* name) {
    (void)name;
    return 0;
}
