#include "engine/sound/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(MemoryStreamTest, ReadsWholeBytesAndReportsWholeItems) {
    const char data[] = "0123456789";
    CMemoryStream s;
    s.Attach(data, 10);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, 4, 2), 2u);
    EXPECT_EQ(s.Tell(), 8);
    // 2 bytes left: copied, but not a whole item of 4.
    EXPECT_EQ(s.Read(buf, 4, 1), 0u);
    EXPECT_EQ(s.Tell(), 10);
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(s.Read(buf, 1, 5), 0u);
    s.Seek(0, SEEK_SET);
    EXPECT_EQ(s.Read(buf, 0, 5), 0u);
    EXPECT_EQ(s.Read(buf, 1, 0), 0u);
    // A count whose product with the size would overflow is bounded by the bytes left.
    EXPECT_EQ(s.Read(buf, 1, SIZE_MAX), 10u);
}

TEST(MemoryStreamTest, SeeksFromEachOrigin) {
    const char data[] = "0123456789";
    struct Case {
        long start;
        int64_t offset;
        int origin;
        int result;
        long position;
    } cases[] = {
        {5, 3, SEEK_SET, 0, 3},  {5, 2, SEEK_CUR, 0, 7},   {5, -2, SEEK_END, 0, 8},
        {5, -1, SEEK_SET, -1, 5}, {5, -6, SEEK_CUR, -1, 5}, {5, -11, SEEK_END, -1, 5},
        {5, 0, SEEK_END, 0, 10}, {5, 4, 7, 0, 0},
        // Only the low 32 bits of the offset count.
        {5, (int64_t(1) << 32) + 2, SEEK_SET, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        CMemoryStream s;
        s.Attach(data, 10);
        ASSERT_EQ(s.Seek(c.start, SEEK_SET), 0);
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.result);
        EXPECT_EQ(s.Tell(), c.position);
    }
}
