// The stage: drawn from the image slots while something on it moves, else copied from the scene
// cache, so a still scene costs one copy a frame.
#include "game/app/win32/GameApp.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/win32/MovieDxShow.h"

int CGameMain::Draw() {
    const int movies = GetGameApp()->IsMovieEnabled();
    DrawScene(GetGameApp()->GetDraw()->GetBackBuffer(), movies, movies);
    return 0;
}

void CGameMain::DrawScene(CDirectDrawSurface* target, int moviesEnabled, int movieHighlight) {
    if (!target || !HasPixels(*target)) return;
    CDirectDrawSurface& cache = m_Surfaces.sceneCache;
    if (m_Flags.movieWait) {
        CMovieDxShow* movie = GetGameApp()->GetMovie();
        if (moviesEnabled) {
            if (HasPixels(cache)) target->BitBlt(0, 0, kStageWidth, kStageHeight, &cache, 0, 0, 0);
            // The player decodes in its own draw, after this one: the frame shown is the one
            // decoded in the previous frame.
            CDirectDrawSurface& frame = m_Surfaces.stage[StageSurfaces::kMovieFrame];
            movie->BlitFrame(&frame, 0, 0, kStageWidth, kStageHeight, 0, 0);
            if (HasPixels(frame)) target->BitBlt(0, 0, kStageWidth, kStageHeight, &frame, 0, 0, 0);
            // A movie that does not loop is the whole stage; a looping one lies under the slots.
            if (m_Flags.movieWait && !movie->IsLooping()) return;
        } else {
            // Movies switched off: the movie's still picture, or black. Its highlight overlay
            // comes with the highlight table.
            CDirectDrawSurface* overlay = movie->GetOverlaySurface();
            if (HasPixels(*overlay))
                target->BitBlt(0, 0, kStageWidth, kStageHeight, overlay, 0, 0, 0);
            else
                target->Fill(0, 0, 0);
        }
    } else if (!m_Flags.redraw && HasPixels(cache)) {
        target->BitBlt(0, 0, kStageWidth, kStageHeight, &cache, 0, 0, 0);
        DrawMouseMaskHover(target);
        return;
    }
    // The motions of this frame; once nothing moves any more the cache takes the still stage.
    if (StepStage() == 0 && HasPixels(cache)) {
        m_Flags.redraw = 0;
        DrawImageSlots(&cache);
    }
    DrawImageSlots(target);
    DrawMouseMaskHover(target);
}

void CGameMain::DrawMouseMaskHover(CDirectDrawSurface* target) {
    int x, y;
    GetMousePos(&x, &y);
    DrawMaskHover(target, x, y);
}

void CGameMain::DrawGameScreen(CDirectDrawSurface* target, int withWindows, int moviesEnabled) {
    DrawScene(target, moviesEnabled, 1);
    DrawZooms(target);
    if (withWindows == 1) {
        DrawWindows(target);
        GetGameApp()->GetSystemButtons()->Draw(target);
    }
}

void CGameMain::DrawGameScreenPlain(CDirectDrawSurface* target, int withWindows,
                                    int moviesEnabled) {
    DrawScene(target, moviesEnabled, 0);
    DrawZooms(target);
    if (withWindows == 1) {
        DrawWindows(target);
        GetGameApp()->GetSystemButtons()->Draw(target);
    }
}

void CGameMain::DrawSceneLayers(CDirectDrawSurface* target) {
    DrawScene(target, 1, 1);
    DrawZooms(target);
}
