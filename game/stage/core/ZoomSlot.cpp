/*
 * Turns a motion number into pointers to the two slot fields it changes, usable while the slot
 * stays in place.
 */
#include "game/stage/core/ZoomSlot.h"

ZoomSlot::Pair ZoomSlot::PairOf(int motionIndex) {
    switch (motionIndex) {
    case kSourcePosition:
        return {&srcX, &srcY};
    case kDestinationPosition:
        return {&dstX, &dstY};
    case kSourceSize:
        return {&srcW, &srcH};
    case kDestinationSize:
        return {&dstW, &dstH};
    default:
        return {nullptr, nullptr};
    }
}
