#pragma once
// The glyph blitters of the text renderer: GDI draws one character as a mask into the glyph image
// (colour 1, 1, 1 on black), and these turn the mask into target pixels and alpha by the style's
// rule, for each pixel format. The box of a glyph is 2w pixels wide and h rows high at (x, y);
// the double-size styles sample the mask drawn at twice the size.
#include <cstdint>

#include "engine/pixels/core/PixelView.h"
#include "presentation/text/core/OutlineKernels.h"

enum TextStyle : int32_t {
    TEXT_STYLE_HARD = 0,              // every inked pixel takes the colour at full opacity
    TEXT_STYLE_BLANK = 1,             // draws nothing
    TEXT_STYLE_SMOOTH = 2,            // anti-aliased at double size, composited
    TEXT_STYLE_OUTLINED = 3,          // text colour, grey outline, black outer line, opaque
    TEXT_STYLE_OUTLINED_SMOOTH = 4,   // the same shape anti-aliased and composited
    TEXT_STYLE_SOFT = 5,              // thickened and soft, composited
    TEXT_STYLE_BLANK_TOO = 6,         // draws nothing
};

constexpr int32_t kGlyphImageWidth = 640;
constexpr int32_t kGlyphImageHeight = 480;
constexpr int32_t kGlyphImagePitch = kGlyphImageWidth * 3;

// The work images every blitter shares; nothing in them lasts from one glyph to the next.
struct GlyphImages {
    uint8_t* glyph = nullptr;   // 24-bit rows of kGlyphImagePitch; ink where the first byte is set
    uint8_t* marker = nullptr;  // the same layout; the first byte of each pixel is a 0/1 flag
    PixelView intermediate;     // kGlyphImageWidth x kGlyphImageHeight in the target's format
};

// Where and how large GDI draws the mask of one glyph for a style.
struct GlyphLayout {
    bool draws = false;     // false: the style draws nothing, or the glyph does not fit the images
    bool doubled = false;
    int32_t fontWidth = 0;  // the renderer's width and height while the font is made
    int32_t fontHeight = 0;
    int32_t clearWidth = 0;  // pixels of each cleared row
    int32_t clearRows = 0;
    int32_t originX = 0;    // where TextOutA draws the mask
    int32_t originY = 0;
};

// The escapement (tenths of a degree) of vertical writing: the mask is drawn further right by the
// glyph's height so that the rotated character falls inside the box.
constexpr int32_t kVerticalEscapement = 2700;

GlyphLayout LayoutGlyph(int32_t style, int32_t format, int32_t w, int32_t h, int32_t escapement);
// Clears the part of the glyph image (and for the marker styles of the marker image) the glyph
// can touch.
void ClearGlyphImages(const GlyphImages& images, const GlyphLayout& layout, int32_t style);
// Turns the mask into the target's pixels and alpha by the style's rule. Box pixels outside the
// target are skipped. The alpha plane may be empty: the target then counts as opaque.
void BlitGlyph(int32_t style, const GlyphImages& images, const PixelView& target,
               const PlaneView& alpha, int32_t x, int32_t y, int32_t w, int32_t h,
               OutlineColor colour);
