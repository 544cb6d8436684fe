// Drawing an image object: one routine for the main surface, a layer or an animation frame, at
// the object's scale and an opacity, with scrolling tiles at the natural size.
#include "game/app/win32/GameApp.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/StageSurfaces.h"

namespace {

// The area drawn, for the presentation: the zooms and blends leave that to their callers.
void AddDrawn(CDirectDrawSurface* target, int x, int y, int w, int h) {
    if (w > 0 && h > 0) target->AddDirtyRect(x, y, x + w, y + h);
}

int BlitMode(const CDirectDrawSurface& source) { return source.HasAlpha() ? 2 : 0; }

}  // namespace

int CObjectSurface::Draw(CDirectDrawSurface* target, int x, int y, int opacity) {
    return DrawSurface(target, &m_Main, x, y, opacity);
}

int CObjectSurface::DrawLayer(CDirectDrawSurface* target, int x, int y, int layer, int opacity) {
    return DrawSurface(target, GetLayerSurface(layer), x, y, opacity);
}

int CObjectSurface::DrawAnimation(CDirectDrawSurface* target, int x, int y, int opacity) {
    if (!m_bFrames) return 0;
    const AnimationPick pick = SharedClock().Next(m_Frames.get(), m_FrameCount);
    if (pick.frame < 0) return 0;
    CDirectDrawSurface* source =
        pick.kind == ANIM_FRAME_CACHED
            ? GetGameApp()->GetImageCache()->Get(m_Frames[size_t(pick.frame)].cacheIndex)
            : GetFrameSurface(pick.frame);
    return DrawSurface(target, source, x, y, opacity);
}

int CObjectSurface::DrawSurface(CDirectDrawSurface* target, CDirectDrawSurface* source, int x,
                                int y, int opacity) {
    const int32_t c = m_Files.scale;
    if (!target || !source || !HasPixels(*target) || !HasPixels(*source) || c == 0) return 0;
    const int w = source->GetWidth(), h = source->GetHeight();
    const int s = int(int64_t(c) * 1024 / 100);
    if (c == 100) {
        if (m_Scroll.on) return DrawScrolled(target, source, x, y, opacity);
        if (opacity >= 255) {
            target->BitBlt(x, y, w, h, source, 0, 0, BlitMode(*source));
        } else if (source->GetAlphaMap()->IsCreated() && source->GetAlphaMap()->GetData()[0]) {
            // An opaque picture (its corner is) fades as a whole, its alpha plane ignored.
            target->CrossBlend(target, x, y, w, h, source, 0, 0, opacity);
        } else {
            target->ZoomBltRect(x, y, source, 0, 0, w, h, 1024, opacity, 0);
            AddDrawn(target, x, y, w, h);
        }
        return 1;
    }
    if (opacity >= 255 && source->HasAlpha()) {
        target->ZoomBlt(x, y, source, s);
        target->AddDirtyRect(0, 0, 1024, 768);
    } else if (opacity >= 255) {
        target->StretchBlt(x, y, int(int64_t(c) * w / 100), int(int64_t(c) * h / 100), source, 0,
                           0, w, h);
        AddDrawn(target, x, y, int(int64_t(c) * w / 100), int(int64_t(c) * h / 100));
    } else {
        target->ZoomBltRect(x, y, source, 0, 0, w, h, s, opacity, 0);
        AddDrawn(target, x, y, int(int64_t(w) * s / 1024), int(int64_t(h) * s / 1024));
    }
    return 1;
}

int CObjectSurface::DrawScrolled(CDirectDrawSurface* target, CDirectDrawSurface* source, int x,
                                 int y, int opacity) {
    const int w = source->GetWidth(), h = source->GetHeight();
    m_Scroll.Step(w, h);
    const int tx = x + int(m_Scroll.x), ty = y + int(m_Scroll.y);
    if (opacity < 255) {
        target->ZoomBltRect(tx, ty, source, 0, 0, w, h, 1024, opacity, 0);
        AddDrawn(target, tx, ty, w, h);
        return 1;
    }
    // The copies beside and below the first one tile the picture without a seam.
    const int mode = BlitMode(*source);
    const bool across = tx != 0, down = ty != 0;
    const int ax = tx < 0 ? tx + w : tx - w, ay = ty < 0 ? ty + h : ty - h;
    target->BitBlt(tx, ty, w, h, source, 0, 0, mode);
    if (across) target->BitBlt(ax, ty, w, h, source, 0, 0, mode);
    if (down) target->BitBlt(tx, ay, w, h, source, 0, 0, mode);
    if (across && down) target->BitBlt(ax, ay, w, h, source, 0, 0, mode);
    return 1;
}
