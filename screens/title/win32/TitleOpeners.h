#pragma once
// The screens the title opens. Each opener returns 1 when its screen opened (the title then ends
// its task until the screen wakes it) and 0 when it did not, and the title menu goes on. The
// screens not part of the game yet refuse here, and only here.
class CTask;

struct TitleOpeners {
    // The save/load screen in load mode, and the save it chose once it has woken the title: 1 and
    // the file name, or 0 when the player left without choosing.
    static int OpenLoad(CTask* title);
    static int TakePendingLoad(char* file, int size);
    static int OpenConfig(CTask* title);
    // The picture gallery, the scene gallery and the music room, opened without owner or callback.
    static int OpenPictures();
    static int OpenScenes();
    static int OpenMusicRoom();
};
