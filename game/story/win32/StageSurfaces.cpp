/*
 * Releases the story's surfaces in one go and creates blank black ones in system memory.
 */
#include "game/story/win32/StageSurfaces.h"

void StageSurfaces::ReleaseAll() {
    for (int i = 0; i < StoryWindows::kCount; ++i) {
        windowFrame[i].Release();
        windowGlyphs[i].Release();
    }
    choiceGlyphs.Release();
    for (CDirectDrawSurface& s : stage) s.Release();
    for (CDirectDrawSurface& s : maskHover) s.Release();
    maskHit.Release();
    sceneCache.Release();
    fadeSource.Release();
}

// Releases the old surface first, so repeated calls can change the size; a failed creation skips
// the fill and is not reported.
void CreateBlack(CDirectDrawSurface* surface, int width, int height) {
    surface->Release();
    if (surface->CreateSurface(width, height, CDirectDrawSurface::kCapsSystemMemory) == 0)
        surface->Fill(0, 0, 0);
}
