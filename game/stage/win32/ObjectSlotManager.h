#pragma once
// The operations of image and zoom slots, gathered in one object without state. Every operation
// takes the slot (null for a slot number outside the created ones) and returns 0 for a missing
// slot, else 1, unless it says otherwise.
#include <windows.h>

#include <cstdint>

#include "game/stage/core/ImageSlot.h"
#include "game/stage/core/ZoomSlot.h"

class CDirectDrawSurface;
class CObjectSurface;

class CObjectSlotManager {
public:
    CObjectSurface* GetObject(ImageSlot* slot) const { return slot ? slot->object : nullptr; }
    int Exists(const ImageSlot* slot) const { return slot ? 1 : 0; }

    // Picture, placement, tint, parts and eye blink gone, scale 100, the effects re-applied; the
    // draw position, shake offsets, alpha, flags and motions stay.
    int ClearSlot(ImageSlot* slot);
    int LoadImage(ImageSlot* slot, const char* file);
    int LoadAnimation(ImageSlot* slot, const char* file);
    // The block baked into effect layer `layer` (the slot is then drawn through it); an empty
    // block draws the slot plainly again and gives 0.
    int ApplyEffects(ImageSlot* slot, const EffectBlock& block, int layer);
    // The slot's own block into layer 0.
    int ApplyEffects(ImageSlot* slot);
    int SetVisible(ImageSlot* slot, int visible);
    int SetVisible(ZoomSlot* zoom, int visible);
    int SetPos(ImageSlot* slot, int32_t x, int32_t y);
    // Where the slot is drawn: its position plus the shake offsets; (0, 0) without a slot.
    int GetDrawPos(const ImageSlot* slot, int32_t* x, int32_t* y) const;
    int SetDrawType(ImageSlot* slot, int32_t type);
    int SetDrawPositionRaw(ImageSlot* slot, int32_t position);
    int SetScale(ImageSlot* slot, int32_t percent);
    // The object's scale percent; 0 without a slot.
    int32_t GetScale(ImageSlot* slot) const;
    int SetTint(ImageSlot* slot, int32_t red, int32_t green, int32_t blue, int32_t level);
    int SetParts(ImageSlot* slot, const char* file, int32_t x, int32_t y);
    int ClearParts(ImageSlot* slot);
    int LoadEyeBlink(ImageSlot* slot, const char* clip, int32_t dx, int32_t dy);
    int ClearEyeBlink(ImageSlot* slot);
    // 0 and nothing changed for a speed that is not finite.
    int SetRotation(ImageSlot* slot, int32_t mode, double speed, int32_t amplitude, int32_t pivotX,
                    int32_t pivotY, int reset);
    int StepRotation(ImageSlot* slot);
    // 1 for a slot drawn (or visible with nothing to draw), 0 for a hidden or missing slot.
    int DrawSlot(ImageSlot* slot, CDirectDrawSurface* target);
    int DrawEyeBlink(ImageSlot* slot, CDirectDrawSurface* target);

    int InitZoom(ZoomSlot* zoom);
    int SetZoomDst(ZoomSlot* zoom, int32_t x, int32_t y, int32_t w, int32_t h);
    int SetZoomSrc(ZoomSlot* zoom, int32_t x, int32_t y, int32_t w, int32_t h);
    // The zoom's object with a 1280 x 720 opaque surface, cleared, hidden; the object is made when
    // missing.
    int CreateZoomSurface(ZoomSlot* zoom);
    // A visible zoom scales its source rectangle of source into its own picture.
    int PrepareZoom(ZoomSlot* zoom, CDirectDrawSurface* source);
    int DrawZoom(ZoomSlot* zoom, CDirectDrawSurface* target);
};
