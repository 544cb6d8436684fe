#pragma once
// The player of animation clips. It has no state of its own: everything lives in the caller's
// AnimeClip record and surface.
#include <windows.h>

#include "game/stage/core/AnimeClip.h"

class CDirectDrawSurface;

class CAnimePlayer {
public:
    // Reads the clip file from the data archive and its picture into surface: 1 when the file was
    // read (the clip plays only when its picture loaded too), 0 when it was not (clip cleared).
    int Load(AnimeClip* clip, CDirectDrawSurface* surface, const char* name);
    // Draws the current frame at (x, y) of the target (screen blend or alpha blit by the clip's
    // flag), then advances when asked: 1 drawn, 0 inactive, no picture or no target.
    int Draw(AnimeClip* clip, CDirectDrawSurface* target, int x, int y, int advance);
    int Advance(AnimeClip* clip);
    void Reset(AnimeClip* clip);
    // Clears the clip and releases its picture; 0.
    int Clear(AnimeClip* clip, CDirectDrawSurface* surface);
};
