// The drawing operations of a CDIB: each hands its pixels, as seen by the format-0 loops, to the
// loop of the operation.
#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/BlitKernels.h"
#include "engine/pixels/core/EffectKernels.h"
#include "engine/pixels/core/PixelFormat.h"
#include "engine/picture/win32/DIB.h"

// The view carries the current pointer and sizes, so it must not be kept across Release. Each
// operation below makes a new one.
PixelView CDIB::GetPixelView() const {
    return {m_pBits, m_Stride, m_Width, m_Height, PIXEL_FORMAT_GDI};
}

// The alpha plane handed over is the source's; this picture's own plane takes no part in the call.
int CDIB::BitBlt(int x, int y, int w, int h, CDIB* source, int sx, int sy, int mode) {
    return BitBltPixels(GetPixelView(), source->GetPixelView(), source->m_Alpha.GetView(), x, y,
                        w, h, sx, sy, mode, g_bMmx, nullptr);
}

RECT CDIB::CrossBlend(CDIB* first, int x, int y, int w, int h, CDIB* second, int sx, int sy,
                      int weight) {
    BlitRect drawn;
    RECT r = {0, 0, 0, 0};
    // Turns position and size into edges: a drawn area at 10,20 of 100 x 50 becomes {10, 20, 110,
    // 70}. With CROSS_NOTHING the zero rectangle stays, so callers can test for an empty result.
    if (CrossBlendPixels(GetPixelView(), first->GetPixelView(), second->GetPixelView(), x, y, w,
                         h, sx, sy, weight, g_bMmx, &drawn) != CROSS_NOTHING)
        r = {drawn.x, drawn.y, drawn.x + drawn.w, drawn.y + drawn.h};
    return r;
}

// The mask is required here, as it is dereferenced without a test; the line and rotation calls
// below accept null.
int CDIB::MaskBlend(CDIB* first, CDIB* second, const CAlphaMap* mask) {
    return MaskBlendPixels(GetPixelView(), first->GetPixelView(), second->GetPixelView(),
                           mask->GetView(), g_bMmx);
}

int CDIB::FillRect(int x, int y, int w, int h, int red, int green, int blue) {
    return FillRectPixels(GetPixelView(), x, y, w, h, red, green, blue, nullptr);
}

int CDIB::StretchAddBlt(int x, int y, int w, int h, CDIB* source) {
    return StretchAddPixels(GetPixelView(), source->GetPixelView(), x, y, w, h, nullptr);
}

int CDIB::ScreenBlt(int x, int y, int w, int h, CDIB* source, int sx, int sy) {
    return ScreenBlendPixels(GetPixelView(), source->GetPixelView(), x, y, w, h, sx, sy);
}

// Covers the whole picture and drops the loop's result, so the return value is 0 in every case.
// ToneRect passes that result on.
int CDIB::Tone(int level, int red, int green, int blue) {
    TonePixels(GetPixelView(), 0, 0, m_Width, m_Height, level, red, green, blue);
    return 0;
}

int CDIB::ToneRect(int x, int y, int w, int h, int level, int red, int green, int blue) {
    return TonePixels(GetPixelView(), x, y, w, h, level, red, green, blue);
}

// With no mask given, the picture's own alpha plane decides which pixels are skipped.
int CDIB::DrawBrightLine(int x0, int y0, int x1, int y1, int level, const CAlphaMap* mask) {
    return BrightLinePixels(GetPixelView(), x0, y0, x1, y1, level,
                            (mask ? mask : &m_Alpha)->GetView());
}

// Both alpha planes go to the loop, this picture's as well as the source's, unlike the plain copy,
// which passes only the source's.
int CDIB::ZoomBlt(int x, int y, CDIB* source, int scale) {
    return ZoomPixels(GetPixelView(), m_Alpha.GetView(), source->GetPixelView(),
                      source->m_Alpha.GetView(), x, y, scale);
}

// The mask's presence picks the mode: with one the loop runs as ROTATE_MASKED, without one it gets
// an empty plane and runs as ROTATE_KEYED. The source's own alpha plane is not passed in either
// case.
int CDIB::RotateBlt(int x, int y, CDIB* source, int sx, int sy, int sw, int sh, int angle,
                    float scale, const CAlphaMap* mask) {
    return RotatePixels(GetPixelView(), source->GetPixelView(),
                        mask ? mask->GetView() : PlaneView{}, x, y, sx, sy, sw, sh, angle, scale,
                        0, 0, mask ? ROTATE_MASKED : ROTATE_KEYED);
}

void CDIB::Negative() { NegativePixels(GetPixelView()); }
