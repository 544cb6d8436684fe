#pragma once
// The pixel work of an outlined glyph once GDI has drawn the character at twice its size: the
// 2 x 2 reduction to a coverage map, the outline strength of every pixel's neighbourhood, and the
// two passes into a surface of the display's format and its alpha plane (the edge colour over the
// whole box with the strength added to the alpha, then the text colour blended in by coverage).
#include <cstdint>

#include "engine/pixels/core/PixelView.h"

struct OutlineColor {
    int32_t r, g, b;
};

// The planes of one glyph, each of kOutlinePlaneWidth x kOutlinePlaneHeight bytes with that row
// length, allocated once by the owner.
struct OutlinePlanes {
    uint8_t* mask;      // the double-size drawing: one byte per pixel, set where GDI put ink
    uint8_t* coverage;  // T, (s + 1) x (s + 1), zero around it
    uint8_t* edge;      // E, (s + 2) x (s + 2), zero around it
};

constexpr int32_t kOutlinePlaneWidth = 800;
constexpr int32_t kOutlinePlaneHeight = 600;
// The work image takes the double-size square of 2s + 4 pixels; larger sizes draw nothing.
constexpr int32_t kOutlineMaxSize = (kOutlinePlaneHeight - 4) / 2;

inline bool IsOutlineSize(int32_t size) { return size > 0 && size <= kOutlineMaxSize; }

// From the mask (read over (2s + 4) x (2s + 4)) to the coverage T and the edge strength E.
void BuildOutlinePlanes(const OutlinePlanes& planes, int32_t size);

// The edge pass over the (s + 4)-square box at (x, y): every pixel inside the target takes the
// edge colour, and its alpha gains E, up to 255. Format 0 draws nothing.
void OutlineEdgePass(const PixelView& target, const PlaneView& alpha, const OutlinePlanes& planes,
                     int32_t size, int32_t x, int32_t y, OutlineColor edge);
// The text pass over the s-square box at (x, y): each channel moves toward the text colour by T.
// The alpha plane is left as it is.
void OutlineTextPass(const PixelView& target, const OutlinePlanes& planes, int32_t size, int32_t x,
                     int32_t y, OutlineColor text);
