#pragma once
// The per-pixel planes of the mask-driven transitions: each frame writes a plane whose bytes say
// how far each pixel has turned from the old picture (0) to the new one (255); the caller then
// mask-blends the two pictures with it. Every loop covers only the area the planes have in common.
#include <cstdint>

#include "engine/picture/core/AlphaMap.h"

// A mask picture made to cover width x height: one of another size becomes a plane of exactly that
// size with the picture at its top left and 0 elsewhere. 0; 2 the plane cannot be made.
int FitMaskPlane(CAlphaMap* mask, int32_t width, int32_t height);

// Image blind: a pixel turns once level + mask reaches 255 (hard), or ramps up over its last 20
// levels (soft: (11 e + 10) mod 256 for e = 236 .. 255); work bytes never decrease.
void StepImageBlindPlane(CAlphaMap* work, const CAlphaMap& mask, uint32_t level, int soft);

// Image cross over 512 levels: in the first half each pixel rises to its mask value, in the second
// from its mask value to 255. `mmx` picks the multiply form, else the blend tables (they differ by
// rounding).
void StepImageCrossPlane(CAlphaMap* work, const CAlphaMap& mask, uint32_t level, int mmx);

// Circle and wipe: every 4 x 4 block takes ramp[map value at its top-left pixel + level] with the
// sum clamped to 0 .. 1023. `map` has mapWidth x mapHeight entries; `ramp` 1024 rows of 1024.
void StepCirclePlane(CAlphaMap* work, const int16_t* map, int32_t mapWidth, int32_t mapHeight,
                     int32_t level, const uint8_t* ramp);

// The directional image cross: the mask, a width x height rectangle, slides in from a side by
// `offset` pixels (direction 0 left, 1 top, 2 right, 3 bottom); the plane holds the mask where it
// is on screen, 0 ahead of it and 255 behind it. 0; 1 a direction outside 0 .. 3.
int StepDirectionPlane(CAlphaMap* work, const CAlphaMap& mask, int direction, int32_t offset);
