/*
 * Changes and draws image and zoom slots, storing plain values in the slot and passing picture
 * work to the slot's image object. An image slot is loaded, may have its effects baked into a
 * layer of that object, and is then drawn by DrawSlot according to its draw type and fade. A zoom
 * needs its surface first, then its rectangles and visibility. PrepareZoom has to run before
 * DrawZoom, which only copies the picture prepared there.
 */
#include "game/stage/win32/ObjectSlotManager.h"

#include <cmath>
#include <cstring>

#include "game/lists/core/SjisCut.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/StageSurfaces.h"

int CObjectSlotManager::ClearSlot(ImageSlot* slot) {
    if (!slot) return 0;
    if (slot->object) slot->object->Clear();
    slot->state = slot->visible = slot->drawType = 0;
    slot->x = slot->y = 0;
    EffectBlock& e = slot->effects;
    e.tintLevel = e.tintRed = e.tintGreen = e.tintBlue = 0;
    if (slot->object) slot->object->SetScale(100);
    std::memset(e.parts, 0, sizeof e.parts);
    // The negative and mono values are not reset above. If they keep the block from being empty, a
    // layer is allocated here, but it gets no pixels because the main picture is already gone.
    ApplyEffects(slot);
    ClearEyeBlink(slot);
    return 1;
}

int CObjectSlotManager::LoadImage(ImageSlot* slot, const char* file) {
    if (!slot) return 0;
    ClearSlot(slot);
    if (slot->object) slot->object->LoadImage(file);
    // The object's load has freed its layers, so the flag must be 0 for DrawSlot to show the new
    // picture; the effects need another ApplyEffects.
    slot->layerFlag = 0;
    return 1;
}

// ClearSlot puts the draw type back to 0, so a type chosen before the load is lost and has to be
// set after it.
int CObjectSlotManager::LoadAnimation(ImageSlot* slot, const char* file) {
    if (!slot) return 0;
    ClearSlot(slot);
    if (slot->object) slot->object->LoadAnimation(file);
    return 1;
}

int CObjectSlotManager::ApplyEffects(ImageSlot* slot, const EffectBlock& block, int layer) {
    if (!slot) return 0;
    if (block.IsEmpty() || !slot->object) {
        slot->layerFlag = 0;
        return 0;
    }
    // Earlier layers are dropped and one is made anew, so the effects are baked from the untouched
    // main picture and do not pile up over repeated calls.
    slot->object->AllocLayers(1);
    slot->object->BuildLayer(layer, block);
    slot->layerFlag = 1;
    return 1;
}

int CObjectSlotManager::ApplyEffects(ImageSlot* slot) {
    return slot ? ApplyEffects(slot, slot->effects, 0) : 0;
}

int CObjectSlotManager::SetVisible(ImageSlot* slot, int visible) {
    if (!slot) return 0;
    slot->visible = visible;
    return 1;
}

int CObjectSlotManager::SetVisible(ZoomSlot* zoom, int visible) {
    if (!zoom) return 0;
    zoom->visible = visible;
    return 1;
}

int CObjectSlotManager::SetPos(ImageSlot* slot, int32_t x, int32_t y) {
    if (!slot) return 0;
    slot->x = x;
    slot->y = y;
    return 1;
}

// The sums are made unsigned so that an overflow wraps: 2147483647 plus a shake of 1 gives
// -2147483648. Both output pointers must be valid even when the slot is null.
int CObjectSlotManager::GetDrawPos(const ImageSlot* slot, int32_t* x, int32_t* y) const {
    if (!slot) {
        *x = *y = 0;
        return 0;
    }
    *x = int32_t(uint32_t(slot->x) + uint32_t(slot->shakeX));
    *y = int32_t(uint32_t(slot->y) + uint32_t(slot->shakeY));
    return 1;
}

int CObjectSlotManager::SetDrawType(ImageSlot* slot, int32_t type) {
    if (!slot) return 0;
    slot->drawType = type;
    return 1;
}

int CObjectSlotManager::SetDrawPositionRaw(ImageSlot* slot, int32_t position) {
    if (!slot) return 0;
    slot->drawPosition = position;
    return 1;
}

int CObjectSlotManager::SetScale(ImageSlot* slot, int32_t percent) {
    if (!slot || !slot->object) return 0;
    slot->object->SetScale(percent);
    return 1;
}

int32_t CObjectSlotManager::GetScale(ImageSlot* slot) const {
    return slot && slot->object ? slot->object->GetScale() : 0;
}

// Each value keeps its low 8 bits: 255 stays 255, 256 becomes 0 and -1 becomes 255. The tint is
// only stored here; unlike SetParts, this does not bake it, so ApplyEffects must follow.
int CObjectSlotManager::SetTint(ImageSlot* slot, int32_t red, int32_t green, int32_t blue,
                                int32_t level) {
    if (!slot) return 0;
    slot->effects.tintLevel = uint8_t(level);
    slot->effects.tintRed = uint8_t(red);
    slot->effects.tintGreen = uint8_t(green);
    slot->effects.tintBlue = uint8_t(blue);
    return 1;
}

int CObjectSlotManager::SetParts(ImageSlot* slot, const char* file, int32_t x, int32_t y) {
    if (!slot) return 0;
    CopySjisCut(slot->effects.parts, sizeof slot->effects.parts, file,
                sizeof slot->effects.parts - 1);
    slot->effects.partsX = x;
    slot->effects.partsY = y;
    ApplyEffects(slot);
    return 1;
}

int CObjectSlotManager::ClearParts(ImageSlot* slot) {
    if (!slot) return 0;
    std::memset(slot->effects.parts, 0, sizeof slot->effects.parts);
    slot->effects.partsX = slot->effects.partsY = 0;
    ApplyEffects(slot);
    return 1;
}

int CObjectSlotManager::LoadEyeBlink(ImageSlot* slot, const char* clip, int32_t dx, int32_t dy) {
    if (!slot || !slot->object) return 0;
    return slot->object->LoadEyeBlink(clip, dx, dy);
}

int CObjectSlotManager::ClearEyeBlink(ImageSlot* slot) {
    if (!slot || !slot->object) return 0;
    slot->object->ClearEyeBlink();
    return 1;
}

int CObjectSlotManager::SetRotation(ImageSlot* slot, int32_t mode, double speed,
                                    int32_t amplitude, int32_t pivotX, int32_t pivotY,
                                    int reset) {
    if (!slot || !std::isfinite(speed)) return 0;
    RotationState& r = slot->rotation;
    r.mode = mode;
    r.speed = speed;
    r.amplitude = amplitude;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    // A pendulum starts at 0, while another mode starts at the amplitude, so 90 begins at 90.0.
    // Without a reset, phase and angle carry on from where they were.
    if (reset == 1) r.phase = r.angle = mode == ROTATION_PENDULUM ? 0.0 : double(amplitude);
    // The mode also picks how DrawSlot draws, so ROTATION_NONE returns the slot to plain drawing
    // and replaces an animation draw type too.
    slot->drawType = mode != ROTATION_NONE ? SLOT_DRAW_ROTATION : SLOT_DRAW_PLAIN;
    return 1;
}

int CObjectSlotManager::StepRotation(ImageSlot* slot) {
    if (!slot) return 0;
    slot->rotation.Step();
    return 1;
}

int CObjectSlotManager::DrawSlot(ImageSlot* slot, CDirectDrawSurface* target) {
    if (!slot) return 0;
    int32_t x, y;
    GetDrawPos(slot, &x, &y);
    int opacity;
    // An active fade wins over the visible flag: a hidden slot is still drawn while it fades, with
    // the fade's opacity.
    if (slot->fade.active)
        opacity = slot->alpha;
    else if (!slot->visible)
        return 0;
    else
        opacity = 255;
    CObjectSurface* object = slot->object;
    if (!object || !target) return 1;
    switch (slot->drawType) {
    case SLOT_DRAW_ANIMATION:
        object->DrawAnimation(target, x, y, opacity);
        break;
    case SLOT_DRAW_ROTATION: {
        // The angle moves once per draw call, so the turning speed depends on how often the slot
        // is drawn.
        StepRotation(slot);
        CDirectDrawSurface* main = object->GetMainSurface();
        if (HasPixels(*main)) {
            // The opacity of a fade does not reach a turning picture.
            target->RotateBltAlpha(x, y, main, 0, 0, main->GetWidth(), main->GetHeight(),
                                   slot->rotation.AngleSteps(), 1024.0f, slot->rotation.pivotX,
                                   slot->rotation.pivotY);
            // The whole target is marked because a turned picture can reach outside its upright
            // rectangle.
            target->AddDirtyRect(0, 0, target->GetWidth(), target->GetHeight());
        }
        break;
    }
    default:
        if (slot->layerFlag == 1)
            object->DrawLayer(target, x, y, 0, opacity);
        else
            object->Draw(target, x, y, opacity);
        break;
    }
    return 1;
}

// The blink gets the same shaken position as the picture, so the two move together. Visibility and
// fade are not looked at here, which leaves that choice to the caller.
int CObjectSlotManager::DrawEyeBlink(ImageSlot* slot, CDirectDrawSurface* target) {
    if (!slot || !slot->object) return 0;
    int32_t x, y;
    GetDrawPos(slot, &x, &y);
    slot->object->DrawEyeBlink(target, x, y);
    return 1;
}

int CObjectSlotManager::InitZoom(ZoomSlot* zoom) {
    if (!zoom) return 0;
    zoom->effects = EffectBlock();
    zoom->SetDestination(0, 0, 0, 0);
    zoom->SetSource(0, 0, 0, 0);
    zoom->visible = 0;
    zoom->reserved = 0;
    zoom->exists = 1;
    return 1;
}

int CObjectSlotManager::SetZoomDst(ZoomSlot* zoom, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!zoom) return 0;
    zoom->SetDestination(x, y, w, h);
    return 1;
}

int CObjectSlotManager::SetZoomSrc(ZoomSlot* zoom, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!zoom) return 0;
    zoom->SetSource(x, y, w, h);
    return 1;
}

int CObjectSlotManager::CreateZoomSurface(ZoomSlot* zoom) {
    if (!zoom) return 0;
    // The slot holds the object by plain pointer and does not free it. An existing object is
    // reused, and CreateBlank empties it first.
    if (!zoom->object) zoom->object = new CObjectSurface;
    zoom->object->CreateBlank(ZoomSlot::kSurfaceWidth, ZoomSlot::kSurfaceHeight);
    zoom->effects = EffectBlock();
    zoom->SetDestination(0, 0, 0, 0);
    zoom->SetSource(0, 0, 0, 0);
    zoom->exists = 1;
    zoom->visible = 0;
    return 1;
}

int CObjectSlotManager::PrepareZoom(ZoomSlot* zoom, CDirectDrawSurface* source) {
    if (!zoom || !zoom->object || !source) return 0;
    // A hidden zoom is not refreshed, so a fade that DrawZoom runs on it shows the picture last
    // prepared.
    if (!zoom->exists || !zoom->visible) return 1;
    CDirectDrawSurface* picture = zoom->object->GetMainSurface();
    if (!HasPixels(*picture) || !HasPixels(*source)) return 1;
    // The scaling is done here, into the picture's top left corner. Source 0, 0, 800, 600 with
    // destination 580, 430, 200, 150 fills 200 x 150 pixels at 0, 0, and DrawZoom then copies them
    // unscaled to 580, 430. Stretching first also gives the effects below fresh pixels each time.
    picture->StretchBlt(0, 0, zoom->dstW, zoom->dstH, source, zoom->srcX, zoom->srcY, zoom->srcW,
                        zoom->srcH);
    // Mono and the parts picture do not reach a zoom.
    if (zoom->effects.negative == 1) picture->Negative();
    if (zoom->effects.HasTint())
        picture->Tone(zoom->effects.tintLevel, zoom->effects.tintRed, zoom->effects.tintGreen,
                      zoom->effects.tintBlue);
    return 1;
}

int CObjectSlotManager::DrawZoom(ZoomSlot* zoom, CDirectDrawSurface* target) {
    if (!zoom || !zoom->object || !target) return 0;
    const bool fading = zoom->motion[ZoomSlot::kFade].active != 0;
    if (!fading && !(zoom->exists && zoom->visible)) return 1;
    CDirectDrawSurface* picture = zoom->object->GetMainSurface();
    if (!HasPixels(*picture)) return 1;
    if (fading) {
        target->ZoomBltRect(zoom->dstX, zoom->dstY, picture, 0, 0, zoom->dstW, zoom->dstH, 1024,
                            zoom->alpha, 0);
        // With the destination 580, 430, 200, 150 the marked rectangle is 580, 430 to 780, 580; a
        // size of zero or less marks nothing.
        if (zoom->dstW > 0 && zoom->dstH > 0)
            target->AddDirtyRect(zoom->dstX, zoom->dstY, zoom->dstX + zoom->dstW,
                                 zoom->dstY + zoom->dstH);
    } else {
        target->BitBlt(zoom->dstX, zoom->dstY, zoom->dstW, zoom->dstH, picture, 0, 0, 0);
    }
    return 1;
}
