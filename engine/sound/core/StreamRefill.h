#pragma once
// The bookkeeping of a streaming buffer's refills: which part of the ring a refill writes, and
// when a stream that reached its end has played out.
#include <cstdint>

struct RefillRegion {
    uint32_t offset;      // where the refill starts
    uint32_t length;      // bytes up to the play cursor (a whole ring when they meet)
    uint32_t nextOffset;  // the write offset after the refill
};

// ringSize S, write offset W, play cursor P.
RefillRegion ComputeRefillRegion(uint32_t ringSize, uint32_t writeOffset, uint32_t playCursor);

// After a refill with result `result`: true when the stream is to stop now (the third refill
// since its end); else the timer re-arms. `endCounter` counts the refills that ended in 99.
bool StreamPlayedOut(int result, uint32_t* endCounter);
