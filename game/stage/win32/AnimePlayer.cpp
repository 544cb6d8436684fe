/*
 * Loads a clip with its picture, draws the current frame and steps it, keeping all state in the
 * clip and surface passed in. Load links the surface and marks the clip active once the picture
 * has pixels, and Draw refuses a clip lacking either.
 */
#include "game/stage/win32/AnimePlayer.h"

#include "game/app/win32/DataFile.h"
#include "game/story/win32/StageSurfaces.h"

int CAnimePlayer::Load(AnimeClip* clip, CDirectDrawSurface* surface, const char* name) {
    clip->Clear();
    if (!ParseDataFile(name, [&](const char* data, uint32_t length) {
            clip->SetData(reinterpret_cast<const uint8_t*>(data), length);
        }))
        return 0;
    char picture[AnimeClip::kPictureSize + 1];
    clip->PictureName(picture, sizeof picture);
    if (!surface) return 1;
    GetGameApp()->LoadImage(picture, surface);
    if (HasPixels(*surface)) {
        // The clip only borrows the surface, which must stay alive for as long as the clip is
        // drawn.
        clip->surface = surface;
        clip->active = 1;
    }
    return 1;
}

int CAnimePlayer::Draw(AnimeClip* clip, CDirectDrawSurface* target, int x, int y, int advance) {
    if (!clip->active || !clip->surface || !target) return 0;
    const AnimeClipFrame f = clip->Frame(clip->frame);
    if (clip->IsScreenBlend()) {
        target->ScreenBlt(x, y, f.width, f.height, clip->surface, f.sx, f.sy);
        // The screen blend leaves the presenting to its caller.
        if (f.width > 0 && f.height > 0) target->AddDirtyRect(x, y, x + f.width, y + f.height);
    } else {
        target->BitBlt(x, y, f.width, f.height, clip->surface, f.sx, f.sy, 2);
    }
    // The frame was fetched before this step, so the new frame first shows at the next call.
    if (advance == 1) Advance(clip);
    return 1;
}

int CAnimePlayer::Advance(AnimeClip* clip) {
    clip->Advance();
    return 1;
}

void CAnimePlayer::Reset(AnimeClip* clip) { clip->Reset(); }

int CAnimePlayer::Clear(AnimeClip* clip, CDirectDrawSurface* surface) {
    clip->Clear();
    if (surface) surface->Release();
    return 0;
}
