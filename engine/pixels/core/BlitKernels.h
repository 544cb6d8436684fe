#pragma once
// The copy and blend loops of the surfaces, one per pixel format, over plain memory: the plain,
// colour-keyed and alpha blits, the alpha blit with opacity, cross and mask blends, fills, the
// additive stretch and the screen blend. Format 0 (the 24-bit DIB) takes the DIB forms where they
// differ from 888. `mmx` chooses the MMX paths where the arithmetic has one.
#include <cstdint>

#include "engine/pixels/core/PixelClip.h"
#include "engine/pixels/core/PixelView.h"

// Mode 0 copies, mode 2 blends by the source's alpha plane, every other mode copies all but the
// colour key. Copies within one surface are safe when the areas overlap. 0 drawn; 1 nothing left
// after clipping (or an unknown format); 4 mode 2 within one surface, nothing drawn. In format 0 a
// blit of a picture onto itself does nothing and gives 0. `clipped` (optional) receives the area.
int BitBltPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha, int32_t x,
                 int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int mode, int mmx,
                 BlitRect* clipped);
// The alpha blit with an extra opacity (clamped to 0..255). 0 drawn (or an unknown format, which
// is logged); 1 nothing left after clipping; 4 within one surface.
int BitBltAlphaPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha,
                      int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                      int opacity, int mmx);

enum CrossBlendResult : int { CROSS_NOTHING = 0, CROSS_BLENDED = 1, CROSS_COPIED = 2 };
// dst := second over first with the weight (clamped to 0..255), first read at the destination
// position and clipped to its own size. Weight 0 draws nothing and weight 255 copies the second
// picture, except in format 0, which blends at every weight. `drawn` receives the area.
int CrossBlendPixels(const PixelView& dst, const PixelView& first, const PixelView& second,
                     int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int weight,
                     int mmx, BlitRect* drawn);
// dst := second over first weighted by the mask byte at each position, over the area the three
// surfaces and the mask have in common. 0; 1 an unknown format.
int MaskBlendPixels(const PixelView& dst, const PixelView& first, const PixelView& second,
                    const PlaneView& mask, int mmx);
// The colour (each channel clamped to 0..255) into the clipped rectangle. 0; 2 nothing left.
int FillRectPixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h, int red,
                   int green, int blue, BlitRect* clipped);
// The whole source stretched to w x h at (x, y), added with saturation. With a mask, destination
// pixels whose mask byte is 255 stay, and only the area inside the mask is drawn. 0; 3 nothing
// left (also for a size of 0 or an empty source).
int StretchAddPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                     int32_t h, const PlaneView* mask);
// Screen blend of every source pixel but the colour key. 0; 3 nothing left after clipping.
int ScreenBlendPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                      int32_t h, int32_t sx, int32_t sy);
// The rectangles (left, top, right, bottom) of a scaled copy of (sx, sy, sw, sh) to
// (dx, dy, dw, dh) clipped to the destination. 0; 1 a size below 1; 2 nothing left.
int StretchBltRects(int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t dstW, int32_t dstH,
                    int32_t srcW, int32_t srcH, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                    int32_t dstRect[4], int32_t srcRect[4]);
