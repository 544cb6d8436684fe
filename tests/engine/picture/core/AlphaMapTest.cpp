/*
 * Checks CAlphaMap, a plane of one byte per pixel, from creation and filling to copying and adding
 * between planes, along with the word-wise AddSaturateBytes. The planes are a few pixels wide, so
 * whole rows can be compared through Row. Refused calls are checked by their result codes, and
 * several tests then look at the rows again to see that nothing else changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/picture/core/AlphaMap.h"

namespace {

// Copies exactly one row. GetRow gives null without a plane or below the last row, so y has to be
// valid here.
std::vector<uint8_t> Row(const CAlphaMap& m, int y) {
    const uint8_t* r = m.GetRow(y);
    return std::vector<uint8_t>(r, r + m.GetWidth());
}

TEST(AlphaMap, CreateZeroesAlignsAndRefusesASecondCreate) {
    CAlphaMap m;
    EXPECT_EQ(m.GetRow(0), nullptr);
    ASSERT_EQ(m.Create(4, 2), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m.GetData()) % 8, 0u);
    EXPECT_EQ(Row(m, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A value other than the initial zero, so that the refused second Create is seen to leave the
    // contents alone.
    m.Fill(7);
    EXPECT_EQ(m.Create(4, 2), 1);
    EXPECT_EQ(Row(m, 0), (std::vector<uint8_t>{7, 7, 7, 7}));
    EXPECT_EQ(m.GetRow(2), nullptr);
    // The two spare rows below the plane are readable (samplers read one row further down).
    EXPECT_EQ(m.GetData()[4 * 2 + 4 * 2 - 1], 0);
    EXPECT_EQ(m.Destroy(), 0);
    EXPECT_EQ(m.GetRow(0), nullptr);
    // Destroying an empty map is no error and also gives 0.
    EXPECT_EQ(m.Destroy(), 0);
    // A side of zero or less gives 2, which keeps it apart from 1 for a map that already has a
    // plane.
    EXPECT_EQ(m.Create(0, 3), 2);
    EXPECT_EQ(m.Create(3, -1), 2);
}

TEST(AlphaMap, CreateFlippedAndFromRgb) {
    const uint8_t src[] = {1, 2, 3, 4};
    CAlphaMap m;
    ASSERT_EQ(m.CreateFlipped(2, 2, src), 0);
    EXPECT_EQ(Row(m, 0), (std::vector<uint8_t>{3, 4}));
    EXPECT_EQ(Row(m, 1), (std::vector<uint8_t>{1, 2}));

    // Two rows of a 3-pixel picture with a stride of 12: the blue byte of each pixel.
    const uint8_t rgb[24] = {10, 0, 0, 11, 0, 0, 12, 0, 0, 99, 99, 99,
                             20, 1, 1, 21, 1, 1, 22, 1, 1, 99, 99, 99};
    CAlphaMap g;
    // Three pixels take 9 bytes and the stride is 12, so each row ends in three bytes of 99 that
    // must not reach the plane. The rows keep their order, unlike with CreateFlipped.
    ASSERT_EQ(g.CreateFromRGB(rgb, 12, 3, 2), 0);
    EXPECT_EQ(Row(g, 0), (std::vector<uint8_t>{10, 11, 12}));
    EXPECT_EQ(Row(g, 1), (std::vector<uint8_t>{20, 21, 22}));
    EXPECT_EQ(g.CreateFromRGB(rgb, 12, 3, 2), 1);
}

TEST(AlphaMap, SetDataChecksSizeAndEmptiness) {
    CAlphaMap m;
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(m.SetData(bytes, 6), 1);
    ASSERT_EQ(m.Create(3, 2), 0);
    // The count must match width times height, 3*2 = 6; one byte less is refused.
    EXPECT_EQ(m.SetData(bytes, 5), 2);
    EXPECT_EQ(m.SetData(bytes, 6), 0);
    EXPECT_EQ(Row(m, 1), (std::vector<uint8_t>{4, 5, 6}));
}

TEST(AlphaMap, FillRectClipsToThePlane) {
    CAlphaMap m;
    ASSERT_EQ(m.Create(4, 3), 0);
    // Columns -2 to 1 are cut to 0 and 1, and rows 1 to 10 to 1 and 2.
    EXPECT_EQ(m.FillRect(-2, 1, 4, 10, 9), 0);
    EXPECT_EQ(Row(m, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Row(m, 1), (std::vector<uint8_t>{9, 9, 0, 0}));
    EXPECT_EQ(Row(m, 2), (std::vector<uint8_t>{9, 9, 0, 0}));
    // Starting at column 4 of a plane 4 wide leaves nothing to fill, which gives 1, as does a
    // width of 0.
    EXPECT_EQ(m.FillRect(4, 0, 2, 2, 1), 1);
    EXPECT_EQ(m.FillRect(0, 0, 0, 2, 1), 1);
}

TEST(AlphaMap, AddSaturatesPerByteWithoutCarries) {
    struct Case {
        uint8_t a, b, sum;
    } cases[] = {{200, 56, 255}, {100, 100, 200}, {255, 255, 255}, {0, 0, 0},
                 {128, 128, 255}, {127, 128, 255}, {127, 127, 254}, {1, 254, 255}};
    for (const Case& c : cases) {
        // Each case in every byte lane, its neighbours at values that would carry into it.
        for (int lane = 0; lane < 4; ++lane) {
            // The other three bytes are 0xFF in both words, so each of them overflows. For lane 1
            // both start as 0xFFFF00FF, and the carry out of lane 0 must not raise the sum in lane
            // 1.
            uint32_t a = 0xFFFFFFFFu & ~(0xFFu << (lane * 8)), b = a;
            a |= static_cast<uint32_t>(c.a) << (lane * 8);
            b |= static_cast<uint32_t>(c.b) << (lane * 8);
            uint32_t r = AddSaturateBytes(a, b);
            EXPECT_EQ((r >> (lane * 8)) & 0xFF, c.sum) << int(c.a) << "+" << int(c.b);
        }
    }
    EXPECT_EQ(AddSaturateBytes(0x01020304u, 0x10203040u), 0x11223344u);
}

TEST(AlphaMap, BltCopiesAddsAndReportsItsCodes) {
    CAlphaMap d, s, empty;
    ASSERT_EQ(d.Create(6, 2), 0);
    ASSERT_EQ(s.Create(6, 2), 0);
    const uint8_t src[12] = {200, 100, 200, 1, 2, 200, 5, 5, 5, 5, 5, 5};
    const uint8_t dst[12] = {56, 100, 56, 0, 0, 56, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(s.SetData(src, 12), 0);
    ASSERT_EQ(d.SetData(dst, 12), 0);
    // Five bytes wide: one word and one left-over byte, both saturating.
    EXPECT_EQ(d.Blt(1, 0, 5, 1, &s, 1, 0, 1), 0);
    // Column 0 is outside the copy and keeps 56. Then 100+100 = 200, 56+200 = 256 is held at 255,
    // 0+1 and 0+2 follow, and the left-over byte 56+200 is held at 255 too.
    EXPECT_EQ(Row(d, 0), (std::vector<uint8_t>{56, 200, 255, 1, 2, 255}));

    EXPECT_EQ(d.Blt(0, 1, 3, 1, &s, 0, 0, 0), 0);
    EXPECT_EQ(Row(d, 1), (std::vector<uint8_t>{200, 100, 200, 0, 0, 0}));

    // The codes are 2 for an empty destination, 3 for an empty source, 4 when clipping leaves
    // nothing and 1 for an unknown mode. The last call breaks two rules and gets 4, so clipping is
    // judged before the mode.
    EXPECT_EQ(empty.Blt(0, 0, 1, 1, &s, 0, 0, 0), 2);
    EXPECT_EQ(d.Blt(0, 0, 1, 1, &empty, 0, 0, 0), 3);
    EXPECT_EQ(d.Blt(6, 0, 2, 2, &s, 0, 0, 0), 4);
    EXPECT_EQ(d.Blt(0, 0, 2, 2, &s, -2, 0, 0), 4);
    EXPECT_EQ(d.Blt(0, 0, 2, 2, &s, 0, 0, 2), 1);
    EXPECT_EQ(d.Blt(9, 9, 2, 2, &s, 0, 0, 2), 4);
}

TEST(AlphaMap, BltClipsAgainstBothPlanesKeepingThemAligned) {
    CAlphaMap d, s;
    ASSERT_EQ(d.Create(4, 4), 0);
    ASSERT_EQ(s.Create(2, 2), 0);
    const uint8_t src[4] = {1, 2, 3, 4};
    ASSERT_EQ(s.SetData(src, 4), 0);
    // Destination starts left of the plane and the source above its top: one pixel survives.
    EXPECT_EQ(d.Blt(-1, 2, 3, 3, &s, 0, -1, 0), 0);
    EXPECT_EQ(Row(d, 2), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Cutting column -1 moves the source to column 1, and cutting source row -1 moves the
    // destination to row 3. One column of the source and one row of the destination remain, so
    // source pixel (1, 0), value 2, lands at (0, 3).
    EXPECT_EQ(Row(d, 3), (std::vector<uint8_t>{2, 0, 0, 0}));
}

}  // namespace
