/*
 * Checks the arithmetic that decides which part of a looping sound buffer to refill, and the count
 * of end results after which a stream stops. Both are plain functions, tested without a sound
 * device.
 */
#include "engine/sound/core/StreamRefill.h"

#include <gtest/gtest.h>

#include "engine/sound/core/SoundResult.h"

// The length is the distance from write to play around the ring: from 900 to 300 in 1000 it is 100
// + 300 = 400. The next offset may equal the ring size, which a later call accepts as 0.
TEST(StreamRefillTest, RegionRunsFromTheWriteOffsetToThePlayCursor) {
    struct Case {
        uint32_t ring, write, play;
        RefillRegion expected;
    } cases[] = {
        {1000, 0, 400, {0, 400, 400}},
        {1000, 400, 900, {400, 500, 900}},
        {1000, 900, 300, {900, 400, 300}},  // wraps
        {1000, 500, 500, {500, 1000, 500}}, // cursors meet: a whole ring
        {1000, 0, 0, {0, 1000, 1000}},
        {1000, 1000, 200, {0, 200, 200}},   // an offset at the end starts again at 0
        {1000, 1000, 0, {0, 1000, 1000}},
        {1000, 2000, 1500, {0, 500, 500}},  // out-of-range values are bounded
        {0, 10, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ring << " " << c.write << " " << c.play);
        RefillRegion r = ComputeRefillRegion(c.ring, c.write, c.play);
        EXPECT_EQ(r.offset, c.expected.offset);
        EXPECT_EQ(r.length, c.expected.length);
        EXPECT_EQ(r.nextOffset, c.expected.nextOffset);
        EXPECT_LE(uint64_t(r.offset) + r.length, uint64_t(c.ring) * 2);
    }
}

// The caller owns the counter and passes it each time. Two ends are tolerated and the third
// returns true.
TEST(StreamRefillTest, StopsAtTheThirdEndSinceTheLastStop) {
    uint32_t counter = 0;
    EXPECT_FALSE(StreamPlayedOut(SOUND_OK, &counter));
    EXPECT_FALSE(StreamPlayedOut(SOUND_END, &counter));
    EXPECT_FALSE(StreamPlayedOut(1, &counter));  // other results do not count
    EXPECT_FALSE(StreamPlayedOut(SOUND_END, &counter));
    EXPECT_EQ(counter, 2u);
    EXPECT_TRUE(StreamPlayedOut(SOUND_END, &counter));
}
