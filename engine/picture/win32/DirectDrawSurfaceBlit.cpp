// The copy, blend and effect operations of a surface: each locks what it touches, hands the
// memory to the pixel loop of the operation and unlocks again on every path. In format 0 each
// runs the picture's own form.
#include <windows.h>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/BlitKernels.h"
#include "engine/pixels/core/EffectKernels.h"
#include "engine/picture/win32/DirectDrawSurface.h"

namespace {

// One surface locked for one operation. A surface locked a second time within the same operation
// (a blit within one surface) reuses the first lock, which a video-memory surface needs.
class SurfaceLock {
public:
    // Passing an earlier lock as `same` lets this one borrow its memory when both name one
    // surface. A borrower may itself be passed on, since the address is copied and nothing more:
    // with one surface in all three roles of CrossBlend, f borrows from dst and s from f, on a
    // single Lock.
    explicit SurfaceLock(CDirectDrawSurface* surface, const SurfaceLock* same = nullptr)
        : m_pSurface(surface) {
        if (same && same->m_pSurface == surface) {
            // A failed first lock is copied too, so the borrower's Ok() is false as well.
            m_pBits = same->m_pBits;
            m_bOwner = false;
        } else {
            m_pBits = surface->Lock();
        }
    }
    ~SurfaceLock() {
        // A borrower must not unlock memory that the owner still uses. Locals are destroyed in
        // reverse order, so a lock declared after the one it borrows from is gone before the owner
        // unlocks.
        if (m_bOwner) m_pSurface->Unlock();
    }
    // A copy would unlock the surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool Ok() const { return m_pBits != nullptr; }
    // The view owns nothing: its address holds for as long as the lock lives, so it must not be
    // kept beyond the operation. Test Ok() first, because the address is passed on unchecked.
    PixelView View() const {
        PixelView v;
        v.bits = m_pBits;
        v.pitch = m_pSurface->GetPitch();
        v.width = m_pSurface->GetWidth();
        v.height = m_pSurface->GetHeight();
        v.format = m_pSurface->GetFormat();
        return v;
    }

private:
    CDirectDrawSurface* m_pSurface;
    // Null when Lock gave no memory; Ok() tests nothing else.
    uint8_t* m_pBits = nullptr;
    // False for a borrower, whose destructor then does nothing.
    bool m_bOwner = true;
};

// Turns a null plane into a default view, so that the loops can take a view by reference.
PlaneView ViewOf(const CAlphaMap* plane) { return plane ? plane->GetView() : PlaneView{}; }

// From origin and size to edges, right and bottom exclusive: x 10, w 30 gives left 10, right 40.
RECT ToRect(const BlitRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

// Mode 0 copies, mode 2 weighs each pixel by the source's alpha plane, and other modes skip source
// pixels in the key colour. Returns 3 without a surface or source, 1 when a lock fails or the
// clipping leaves nothing.
int CDirectDrawSurface::BitBlt(int x, int y, int w, int h, CDirectDrawSurface* source, int sx,
                               int sy, int mode) {
    if (m_Format == PIXEL_FORMAT_GDI) {
        CDIB::BitBlt(x, y, w, h, source, sx, sy, mode);
        return 0;
    }
    // Must come before the locks, which call into the surface as they are constructed.
    if (!m_pSurface || !source || !source->m_pSurface) return 3;
    SurfaceLock dst(this);
    // Sharing the lock also gives both views the same address. BitBltPixels compares the two
    // addresses to detect a blit within one surface and then picks the row and pixel order that
    // survives an overlap.
    SurfaceLock src(source, &dst);
    if (!dst.Ok() || !src.Ok()) return 1;
    BlitRect r;
    int result = BitBltPixels(dst.View(), src.View(), source->m_Alpha.GetView(), x, y, w, h, sx, sy,
                              mode, g_bMmx, &r);
    // On 1 the loop has left before filling r, so r may be read only after this test.
    if (result == 1) return 1;
    AddDirtyRect(r.x, r.y, r.x + r.w, r.y + r.h);
    return 0;
}

// Alpha blit in the form of BitBlt's mode 2, but without marking a dirty area. Returns 4 for a
// blit onto itself and 0 otherwise, whatever the locks and the loop report.
int CDirectDrawSurface::InnerAlphaBlt(int x, int y, int w, int h, CDirectDrawSurface* source,
                                      int sx, int sy) {
    // Refused before locking, so the two locks below are on different surfaces and need no
    // sharing.
    if (source == this) return 4;
    SurfaceLock dst(this);
    SurfaceLock src(source);
    if (dst.Ok() && src.Ok())
        BitBltPixels(dst.View(), src.View(), source->m_Alpha.GetView(), x, y, w, h, sx, sy, 2,
                     g_bMmx, nullptr);
    return 0;
}

// The loop clamps opacity to 0..255 and adds one to a nonzero value, so 255 becomes 256 and full
// opacity survives the shift by 8. Opacity 0 returns 0 and changes no pixel.
int CDirectDrawSurface::BitBltAlpha(int x, int y, int w, int h, CDirectDrawSurface* source, int sx,
                                    int sy, int opacity) {
    if (source == this) return 4;
    SurfaceLock dst(this);
    SurfaceLock src(source);
    if (!dst.Ok() || !src.Ok()) return 1;
    // Format 0 has no form of its own: the loop logs the format and draws nothing.
    return BitBltAlphaPixels(dst.View(), src.View(), source->m_Alpha.GetView(), x, y, w, h, sx, sy,
                             opacity, g_bMmx);
}

// Mixes second over first into this surface. First is read at the position being written, x and y,
// while sx and sy apply to second alone. Returns the blended area, or an empty rectangle when no
// blend took place.
RECT CDirectDrawSurface::CrossBlend(CDirectDrawSurface* first, int x, int y, int w, int h,
                                    CDirectDrawSurface* second, int sx, int sy, int weight) {
    RECT none = {0, 0, 0, 0};
    if (m_Format == PIXEL_FORMAT_GDI)
        return CDIB::CrossBlend(first, x, y, w, h, second, sx, sy, weight);
    if (weight <= 0) return none;
    // Full weight is a plain copy of second. It has to run before the locks below, because BitBlt
    // locks both surfaces itself; it also marks its own dirty area, which is why the rectangle
    // returned here is empty.
    if (weight >= 255) {
        BitBlt(x, y, w, h, second, sx, sy, 0);
        return none;
    }
    SurfaceLock dst(this);
    SurfaceLock f(first, &dst);
    // Two of the three surfaces may be the same in different pairings, so second is compared with
    // first if they match and with this surface otherwise.
    SurfaceLock s(second, second == first ? &f : &dst);
    if (!dst.Ok() || !f.Ok() || !s.Ok()) return none;
    BlitRect r;
    // CROSS_NOTHING comes back before r is filled. The weight is 1..254 by now, so the loop's own
    // copy branch is not taken.
    if (CrossBlendPixels(dst.View(), f.View(), s.View(), x, y, w, h, sx, sy, weight, g_bMmx, &r) ==
        CROSS_NOTHING)
        return none;
    AddDirtyRect(r.x, r.y, r.x + r.w, r.y + r.h);
    return ToRect(r);
}

// The mask supplies one weight per pixel: towards 0 first prevails, towards 255 second. The loop
// covers the smallest width and height among the three pictures and the mask.
int CDirectDrawSurface::MaskBlend(CDirectDrawSurface* first, CDirectDrawSurface* second,
                                  const CAlphaMap* mask) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::MaskBlend(first, second, mask);
    SurfaceLock dst(this);
    SurfaceLock f(first, &dst);
    SurfaceLock s(second, second == first ? &f : &dst);
    if (!dst.Ok() || !f.Ok() || !s.Ok()) return 1;
    // The whole surface is marked, even if a smaller mask or source limits what is blended.
    AddDirtyRect(0, 0, GetWidth(), GetHeight());
    return MaskBlendPixels(dst.View(), f.View(), s.View(), ViewOf(mask), g_bMmx);
}

// Colour parts outside 0..255 are clamped by the loop. Returns 3 without a surface, 1 when the
// lock fails, 2 when the rectangle lies wholly outside.
int CDirectDrawSurface::FillRect(int x, int y, int w, int h, int red, int green, int blue) {
    if (m_Format == PIXEL_FORMAT_GDI) {
        CDIB::FillRect(x, y, w, h, red, green, blue);
        return 0;
    }
    if (!m_pSurface) return 3;
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    BlitRect r;
    // A nonzero result means that the clipping left nothing and r is unset.
    if (FillRectPixels(dst.View(), x, y, w, h, red, green, blue, &r) != 0) return 2;
    AddDirtyRect(r.x, r.y, r.x + r.w, r.y + r.h);
    return 0;
}

// Going through FillRect brings the format test, the lock and the dirty area with it.
int CDirectDrawSurface::Fill(int red, int green, int blue) {
    return FillRect(0, 0, GetWidth(), GetHeight(), red, green, blue);
}

// Leaves the scaling to DirectDraw instead of a pixel loop. No SurfaceLock is taken, since Blt
// fails on a locked surface. The result is 1 or 2 from the clipping, or else a DirectDraw code.
int CDirectDrawSurface::StretchBlt(int dx, int dy, int dw, int dh, CDirectDrawSurface* source,
                                   int sx, int sy, int sw, int sh) {
    if (m_Format == PIXEL_FORMAT_GDI) {
        CDIB::StretchBlt(dx, dy, dw, dh, source, sx, sy, sw, sh);
        return 0;
    }
    int32_t d[4], s[4];
    // Cuts both rectangles in proportion, so clipping does not change the scale. With 50 source
    // pixels stretched to 100 and 90 of them left, the source width becomes (100 - 10) / 2 = 45.
    int clipped = StretchBltRects(dx, dy, dw, dh, GetWidth(), GetHeight(), source->GetWidth(),
                                  source->GetHeight(), sx, sy, sw, sh, d, s);
    if (clipped != 0) return clipped;
    // Without a source surface Blt would fill with a colour instead of copying.
    if (!m_pSurface || !source->m_pSurface) return DDERR_INVALIDPARAMS;
    RECT dr = {d[0], d[1], d[2], d[3]}, sr = {s[0], s[1], s[2], s[3]};
    // DDBLT_WAIT makes Blt wait for a busy blitter instead of returning at once with
    // DDERR_WASSTILLDRAWING.
    return m_pSurface->Blt(&dr, source->m_pSurface, &sr, DDBLT_WAIT, nullptr);
}

int CDirectDrawSurface::StretchAddBlt(int x, int y, int w, int h, CDirectDrawSurface* source) {
    return StretchAddBltMasked(x, y, w, h, source, nullptr);
}

// Adds the scaled source to the destination, each colour part stopping at its maximum. The mask is
// read at destination coordinates and also limits the area. Returns 1 or 2 when the destination or
// source lock fails, 3 when there is nothing to draw.
int CDirectDrawSurface::StretchAddBltMasked(int x, int y, int w, int h, CDirectDrawSurface* source,
                                            const CAlphaMap* mask) {
    // Format 0 draws without the mask.
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::StretchAddBlt(x, y, w, h, source);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    SurfaceLock src(source, &dst);
    if (!src.Ok()) return 2;
    PlaneView m = ViewOf(mask);
    // The loop tells "no mask" by a null pointer, so the view's address is passed only if there
    // was a plane.
    return StretchAddPixels(dst.View(), src.View(), x, y, w, h, mask ? &m : nullptr);
}

// Brightens by d + ((s * (255 - d)) >> 8) per byte, so 128 over 128 gives 128 + 63 = 191. Source
// pixels in the key colour are skipped.
int CDirectDrawSurface::ScreenBlt(int x, int y, int w, int h, CDirectDrawSurface* source, int sx,
                                  int sy) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::ScreenBlt(x, y, w, h, source, sx, sy);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    SurfaceLock src(source, &dst);
    if (!src.Ok()) return 2;
    return ScreenBlendPixels(dst.View(), src.View(), x, y, w, h, sx, sy);
}

// ToneRect over the whole surface, except that the loop's result is dropped and 0 returned.
int CDirectDrawSurface::Tone(int level, int red, int green, int blue) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::Tone(level, red, green, blue);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    TonePixels(dst.View(), 0, 0, GetWidth(), GetHeight(), level, red, green, blue);
    return 0;
}

int CDirectDrawSurface::ToneRect(int x, int y, int w, int h, int level, int red, int green,
                                 int blue) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::ToneRect(x, y, w, h, level, red, green, blue);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    return TonePixels(dst.View(), x, y, w, h, level, red, green, blue);
}

void CDirectDrawSurface::Negative() {
    if (m_Format == PIXEL_FORMAT_GDI) {
        CDIB::Negative();
        return;
    }
    SurfaceLock dst(this);
    // With no return value, a failed lock simply leaves the picture as it was.
    if (dst.Ok()) NegativePixels(dst.View());
}

int CDirectDrawSurface::Noise(int x, int y, int w, int h) {
    if (m_Format == PIXEL_FORMAT_GDI) return 0;
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    return NoisePixels(dst.View(), x, y, w, h);
}

int CDirectDrawSurface::DrawBrightLine(int x0, int y0, int x1, int y1, int level) {
    // The surface's own alpha plane serves as the mask.
    return DrawBrightLineMasked(x0, y0, x1, y1, level, &m_Alpha);
}

int CDirectDrawSurface::DrawBrightLineMasked(int x0, int y0, int x1, int y1, int level,
                                             const CAlphaMap* mask) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::DrawBrightLine(x0, y0, x1, y1, level, mask);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    return BrightLinePixels(dst.View(), x0, y0, x1, y1, level, ViewOf(mask));
}

int CDirectDrawSurface::ZoomBlt(int x, int y, CDirectDrawSurface* source, int scale) {
    if (m_Format == PIXEL_FORMAT_GDI) return CDIB::ZoomBlt(x, y, source, scale);
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    SurfaceLock src(source, &dst);
    if (!src.Ok()) return 2;
    // Both alpha planes go along with the pixels; the surface locks cover the pixels alone.
    return ZoomPixels(dst.View(), m_Alpha.GetView(), src.View(), source->m_Alpha.GetView(), x, y,
                      scale);
}

int CDirectDrawSurface::ZoomBltRect(int x, int y, CDirectDrawSurface* source, int sx, int sy,
                                    int sw, int sh, int scale, int opacity, int screen) {
    // Format 0 draws nothing here and still reports 0.
    if (m_Format == PIXEL_FORMAT_GDI) return 0;
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    SurfaceLock src(source, &dst);
    if (!src.Ok()) return 2;
    return ZoomRectPixels(dst.View(), src.View(), source->m_Alpha.GetView(), x, y, sx, sy, sw, sh,
                          scale, opacity, screen);
}

// The two unnamed parameters are the source origin; it is ignored, and just the source size
// reaches the loop.
int CDirectDrawSurface::StretchBltSmooth(int x, int y, int w, int h, CDirectDrawSurface* source,
                                         int, int, int sw, int sh) {
    if (m_Format == PIXEL_FORMAT_GDI) return 0;
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    SurfaceLock src(source, &dst);
    if (!src.Ok()) return 2;
    return StretchSmoothPixels(dst.View(), src.View(), x, y, w, h, sw, sh);
}

// The three rotations share RotatePixels and differ in the plane they pass and the mode. This one
// passes an empty plane and no pivot. A failed lock on either surface returns 2.
int CDirectDrawSurface::RotateBlt(int x, int y, CDirectDrawSurface* source, int sx, int sy, int sw,
                                  int sh, int angle, float scale) {
    if (m_Format == PIXEL_FORMAT_GDI)
        return CDIB::RotateBlt(x, y, source, sx, sy, sw, sh, angle, scale, nullptr);
    SurfaceLock dst(this);
    SurfaceLock src(source, &dst);
    if (!dst.Ok() || !src.Ok()) return 2;
    return RotatePixels(dst.View(), src.View(), PlaneView{}, x, y, sx, sy, sw, sh, angle, scale, 0,
                        0, ROTATE_KEYED);
}

int CDirectDrawSurface::RotateBltMasked(int x, int y, CDirectDrawSurface* source, int sx, int sy,
                                        int sw, int sh, int angle, float scale,
                                        const CAlphaMap* mask) {
    if (m_Format == PIXEL_FORMAT_GDI)
        return CDIB::RotateBlt(x, y, source, sx, sy, sw, sh, angle, scale, mask);
    SurfaceLock dst(this);
    SurfaceLock src(source, &dst);
    if (!dst.Ok() || !src.Ok()) return 2;
    // The caller's mask takes the place of the empty plane; the pivot stays 0, 0.
    return RotatePixels(dst.View(), src.View(), ViewOf(mask), x, y, sx, sy, sw, sh, angle, scale, 0,
                        0, ROTATE_MASKED);
}

int CDirectDrawSurface::RotateBltAlpha(int x, int y, CDirectDrawSurface* source, int sx, int sy,
                                       int sw, int sh, int angle, float scale, int pivotX,
                                       int pivotY) {
    // Written as a negation so that a NaN scale is refused too. It precedes the format test, so a
    // scale of 3.9 returns 1 in format 0 as well.
    if (!(scale >= 4.0f)) return 1;
    if (m_Format == PIXEL_FORMAT_GDI) return 2;
    SurfaceLock dst(this);
    SurfaceLock src(source, &dst);
    if (!dst.Ok() || !src.Ok()) return 2;
    // Weights come from the source's own plane, and this is the rotation that hands a pivot to the
    // loop.
    return RotatePixels(dst.View(), src.View(), source->m_Alpha.GetView(), x, y, sx, sy, sw, sh,
                        angle, scale, pivotX, pivotY, ROTATE_ALPHA);
}

int CDirectDrawSurface::DrawAlphaMap(int x, int y, int w, int h, const CAlphaMap* plane, int sx,
                                     int sy) {
    if (m_Format == PIXEL_FORMAT_GDI) return 0;
    SurfaceLock dst(this);
    if (!dst.Ok()) return 1;
    // sx and sy are positions in the plane, which takes the place of a source surface here.
    return DrawPlanePixels(dst.View(), ViewOf(plane), x, y, w, h, sx, sy);
}
