// The stage: drawn from the image slots while something on it moves, else copied from the scene
// cache, so a still scene costs one copy a frame.
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"

int CGameMain::Draw() {
    const int movies = GetGameApp()->IsMovieEnabled();
    DrawScene(GetGameApp()->GetDraw()->GetBackBuffer(), movies, movies);
    return 0;
}

void CGameMain::DrawScene(CDirectDrawSurface* target, int moviesEnabled, int movieHighlight) {
    if (!target || !HasPixels(*target)) return;
    CDirectDrawSurface& cache = m_Surfaces.sceneCache;
    if (m_Flags.movieWait) {
        if (moviesEnabled && HasPixels(cache)) {
            target->BitBlt(0, 0, kStageWidth, kStageHeight, &cache, 0, 0, 0);
        } else if (!moviesEnabled) {
            target->Fill(0, 0, 0);
        }
    } else if (!m_Flags.redraw && HasPixels(cache)) {
        target->BitBlt(0, 0, kStageWidth, kStageHeight, &cache, 0, 0, 0);
        return;
    }
    // The motions of this frame; once nothing moves any more the cache takes the still stage.
    if (StepStage() == 0 && HasPixels(cache)) {
        m_Flags.redraw = 0;
        DrawImageSlots(&cache);
    }
    DrawImageSlots(target);
}

void CGameMain::DrawGameScreen(CDirectDrawSurface* target, int withWindows, int moviesEnabled) {
    DrawScene(target, moviesEnabled, 1);
    DrawZooms(target);
    if (withWindows == 1) DrawWindows(target);
}

void CGameMain::DrawGameScreenPlain(CDirectDrawSurface* target, int withWindows,
                                    int moviesEnabled) {
    DrawScene(target, moviesEnabled, 0);
    DrawZooms(target);
    if (withWindows == 1) DrawWindows(target);
}

void CGameMain::DrawSceneLayers(CDirectDrawSurface* target) {
    DrawScene(target, 1, 1);
    DrawZooms(target);
}
