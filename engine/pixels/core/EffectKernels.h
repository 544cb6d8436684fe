#pragma once
// The effect loops of the surfaces over plain memory, one per pixel format: tone, negative,
// noise, bright lines, smooth zoom and stretch, rotations and the grey drawing of a plane. They
// read the blend tables and the effect tables; none adds to a dirty rectangle.
#include <cstdint>

#include "engine/pixels/core/PixelView.h"

// The bilinear mix of one channel of four corners, fractions 0..255, through g_ProductTable.
uint8_t BilinearSample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx,
                       uint32_t fy);

// Moves the pixels of the rectangle (cut to the surface) toward the colour by level; level and
// colour are clamped to 0..255. 0; 1 nothing left.
int TonePixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h, int level, int red,
               int green, int blue);
void NegativePixels(const PixelView& dst);

// The noise generator's state, shared by every surface; 1 at program start.
extern uint32_t g_NoiseState;
// Grey noise in pairs of pixels; format 0 draws nothing. Always 0.
int NoisePixels(const PixelView& dst, int32_t x, int32_t y, int32_t w, int32_t h);

// Brightens the pixels of the line by level (clamped to 0..255), skipping those whose mask byte
// is not 0 (in format 0 only those whose mask byte is 255). A non-empty mask limits the line to its
// area. Always 0.
int BrightLinePixels(const PixelView& dst, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     int level, const PlaneView& mask);

// Smooth zoom of the whole source with its alpha, scale 1024 = 100 %; the destination plane (when
// there is one) gains the drawn alpha. 0; 1 zero width or no destination pixels; 2 zero height, no
// source pixels or a source plane smaller than its picture; 3 clipped away.
int ZoomPixels(const PixelView& dst, const PlaneView& dstAlpha, const PixelView& src,
               const PlaneView& srcAlpha, int32_t x, int32_t y, int32_t scale);
// Smooth zoom of part of the source with opacity 1..255, blended or (screen 1) screen-blended.
// 0 (also format 0 or another opacity: nothing drawn); 1 zero width; 2 zero height; 3 clipped away.
int ZoomRectPixels(const PixelView& dst, const PixelView& src, const PlaneView& srcAlpha, int32_t x,
                   int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t scale,
                   int opacity, int screen);
// Bilinear stretch of the source's region (0, 0, sw, sh) to (x, y, w, h). 0 (also format 0);
// 1 w below 1; 2 h below 1; 3 clipped away or nothing to sample.
int StretchSmoothPixels(const PixelView& dst, const PixelView& src, int32_t x, int32_t y, int32_t w,
                        int32_t h, int32_t sw, int32_t sh);

enum RotateKind : int { ROTATE_KEYED = 0, ROTATE_MASKED = 1, ROTATE_ALPHA = 2 };
// Rotation of the source rectangle by angle (1024 steps a turn, taken & 1023) and scale
// (1024 = 100 %) about its centre, or for ROTATE_ALPHA about the pivot (-1024: the centre).
// `plane` is the destination mask (masked) or the source alpha (alpha). Source pixels outside the
// source surface are never read. 0; 1 scale below 4; 2 nothing of the square on the surface (and
// ROTATE_ALPHA in format 0).
int RotatePixels(const PixelView& dst, const PixelView& src, const PlaneView& plane, int32_t x,
                 int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int angle, float scale,
                 int32_t pivotX, int32_t pivotY, int kind);
// The plane's bytes as grey pixels. 0 (also format 0); 1 clipped away.
int DrawPlanePixels(const PixelView& dst, const PlaneView& plane, int32_t x, int32_t y, int32_t w,
                    int32_t h, int32_t sx, int32_t sy);
