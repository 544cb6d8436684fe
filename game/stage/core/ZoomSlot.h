#pragma once
// One zoom slot: a rectangle of the drawn stage scaled into another rectangle of the screen,
// through an image object of its own that holds the scaled picture.
#include <cstdint>

#include "game/stage/core/SlotRecords.h"

class CObjectSurface;

struct ZoomSlot {
    // The motions by what they move.
    enum Motion : int {
        kSourcePosition = 0,
        kDestinationPosition = 1,
        kSourceSize = 2,
        kDestinationSize = 3,
        kFade = 4,
        kMotions = 5,
    };
    // What a new zoom slot shows: the whole stage in the lower right corner.
    static constexpr int32_t kNewDestination[4] = {580, 430, 200, 150};
    static constexpr int32_t kNewSource[4] = {0, 0, 800, 600};
    // The size of the zoom's own picture.
    static constexpr int32_t kSurfaceWidth = 1280;
    static constexpr int32_t kSurfaceHeight = 720;

    int32_t exists = 0;
    int32_t visible = 0;
    int32_t reserved = 0;
    int32_t dstX = 0;
    int32_t dstY = 0;
    int32_t dstW = 0;
    int32_t dstH = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcW = 0;
    int32_t srcH = 0;
    int32_t alpha = 0;  // opacity while the fade runs
    CObjectSurface* object = nullptr;
    EffectBlock effects;
    SlotMotion motion[kMotions];

    void SetDestination(int32_t x, int32_t y, int32_t w, int32_t h) {
        dstX = x, dstY = y, dstW = w, dstH = h;
    }
    void SetSource(int32_t x, int32_t y, int32_t w, int32_t h) {
        srcX = x, srcY = y, srcW = w, srcH = h;
    }
    // The two values a motion moves: a position or a size, of the source or the destination.
    struct Pair {
        int32_t* a;
        int32_t* b;
    };
    // Both null for the fade and any other index.
    Pair PairOf(int motionIndex);
};
