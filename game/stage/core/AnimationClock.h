#pragma once
// The frames of an animated image object and the one frame clock that every animated object
// shares: a tick and a frame index kept once for the whole program, advanced by each object as it
// is drawn, in drawing order.
#include <cstdint>

#include "game/stage/core/SlotRecords.h"

enum AnimFrameKind : int32_t {
    ANIM_FRAME_OWN = 0,     // a picture file loaded into the frame's own surface
    ANIM_FRAME_CACHED = 1,  // a named surface of the image cache
};

struct AnimFrame {
    static constexpr int kNameSize = 260;
    EffectBlock effects;
    int32_t duration = 0;  // draws
    int32_t kind = ANIM_FRAME_OWN;
    char picture[kNameSize] = {};
    int32_t cacheIndex = -1;
};

// What one draw of an animated object shows.
struct AnimationPick {
    int32_t frame;  // own frames: the frame surface; cached frames: the frame record; -1 nothing
    int32_t kind;
};

struct AnimationClock {
    int32_t tick = 0;
    int32_t index = 0;

    // One draw of an object with count frames. The record at the shared index is taken and its
    // tick counted; once its duration is reached the index moves on (wrapping at count). An own
    // frame is drawn at the index as it then stands, a cached frame by the record taken, so a
    // cached frame changes one draw later. An index beyond this object's frames (left by an
    // object with more) draws nothing and restarts the clock.
    AnimationPick Next(const AnimFrame* frames, int32_t count);
};
