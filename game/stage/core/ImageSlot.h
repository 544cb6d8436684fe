#pragma once
// One image slot of the stage: where its picture stands, whether and how it is drawn, its effects
// and its motions. The picture itself is the slot's image object, owned by the slot and made and
// freed by the in-game state object.
#include <cstdint>

#include "game/stage/core/SlotRecords.h"

class CObjectSurface;

enum SlotDrawType : int32_t {
    SLOT_DRAW_PLAIN = 0,
    SLOT_DRAW_ANIMATION = 1,
    SLOT_DRAW_ROTATION = 2,
};

struct ImageSlot {
    int32_t state = 0;      // always 0; stored in save files
    int32_t visible = 0;
    int32_t layerFlag = 0;  // drawn through effect layer 0
    int32_t x = 0;
    int32_t y = 0;
    int32_t shakeX = 0;
    int32_t shakeY = 0;
    int32_t alpha = 0;      // opacity while a fade runs
    int32_t drawPosition = 0;
    int32_t drawType = SLOT_DRAW_PLAIN;
    CObjectSurface* object = nullptr;
    EffectBlock effects;
    SlotMotion move;
    SlotMotion fade;
    SlotMotion shake;
    SlotMotion scale;
    RotationState rotation;
};

// The stage's bottom edge, and the centres of the standing keywords "左", "右" and "中".
constexpr int32_t kStageBottom = 600;
// 1 and the centre x of a standing keyword (ASCII case ignored), 0 for any other text.
int StandingCentre(const char* keyword, int32_t* centre);
