/*
 * Hands each draw a frame from the shared clock and counts that draw as one tick.
 */
#include "game/stage/core/AnimationClock.h"

AnimationPick AnimationClock::Next(const AnimFrame* frames, int32_t count) {
    if (!frames || count <= 0) return {-1, ANIM_FRAME_OWN};
    if (index < 0 || index >= count) {
        index = 0;
        tick = 0;
        return {-1, ANIM_FRAME_OWN};
    }
    const int32_t taken = index;
    const AnimFrame& record = frames[taken];
    // With duration 3 the third draw moves the index on; durations 0 and 1 move it at every draw.
    if (++tick >= record.duration) {
        index = index + 1 >= count ? 0 : index + 1;
        tick = 0;
    }
    if (record.kind == ANIM_FRAME_CACHED) return {taken, ANIM_FRAME_CACHED};
    return {index, ANIM_FRAME_OWN};
}
