/*
 * Works out the span a refill writes up to the play cursor, and counts the refills after a
 * stream's end.
 */
#include "engine/sound/core/StreamRefill.h"

#include "engine/sound/core/SoundResult.h"

RefillRegion ComputeRefillRegion(uint32_t ringSize, uint32_t writeOffset, uint32_t playCursor) {
    uint32_t s = ringSize;
    if (s == 0) return {0, 0, 0};
    uint32_t w = writeOffset >= s ? 0 : writeOffset;
    uint32_t p = playCursor % s;
    // With S 1000, W 800 and P 300, n is 200 + 300 = 500 and next is 1300 - 1000 = 300.
    uint32_t n = p > w ? p - w : s - w + p;
    uint32_t next = w + n;
    // A region that ends exactly at S leaves next at S, which the following call takes as 0.
    if (next > s) next -= s;
    return {w, n, next};
}

bool StreamPlayedOut(int result, uint32_t* endCounter) {
    if (result != SOUND_END) return false;
    if (*endCounter >= 2) return true;
    ++*endCounter;
    return false;
}
