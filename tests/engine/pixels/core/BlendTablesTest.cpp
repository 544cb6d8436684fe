/*
 * Checks the shared lookup tables behind the byte blends, first their entries and then TableBlend,
 * which relies on the two alpha tables complementing each other.
 */
#include "engine/pixels/core/BlendTables.h"

#include <gtest/gtest.h>

namespace {

class BlendTablesTest : public ::testing::Test {
protected:
    // The tables are globals, so building them once before the first test serves the whole suite.
    static void SetUpTestSuite() { BuildBlendTables(); }
};

// The pair must share out v without rounding loss: if 200 at weight 128 gives 100, its complement
// must be exactly 100.
TEST_F(BlendTablesTest, MulAndInvSumToTheValueEverywhere) {
    for (int v = 0; v < 256; ++v)
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(g_AlphaMulTable[v * 256 + a] + g_AlphaInvTable[v * 256 + a], v)
                << "v " << v << " a " << a;
}

TEST_F(BlendTablesTest, EndWeightsAndProductLayout) {
    EXPECT_EQ(g_AlphaMulTable[200 * 256 + 0], 0);
    EXPECT_EQ(g_AlphaInvTable[200 * 256 + 0], 200);
    EXPECT_EQ(g_AlphaMulTable[200 * 256 + 255], 200);
    EXPECT_EQ(g_AlphaInvTable[200 * 256 + 255], 0);
    // Row 255 of the value-major table is the weight itself (the brightening routines use it).
    for (int a = 0; a < 256; ++a) EXPECT_EQ(g_AlphaMulTable[255 * 256 + a], a);
    // The product table is weight-major: [a][v].
    EXPECT_EQ(g_ProductTable[10 * 256 + 200], 10 * 200 / 255);
    // Integer division drops the fraction: 2000 / 255 gives 7, and 12800 / 255 below gives 50.
    EXPECT_EQ(g_ProductTable[200 * 256 + 10], 10 * 200 / 255);
    EXPECT_EQ(g_ProductTable[128 * 256 + 100], 128 * 100 / 255);
}

TEST_F(BlendTablesTest, TableBlendKeepsEqualValuesAndNeverOverflows) {
    for (int s = 0; s < 256; s += 5)
        for (int d = 0; d < 256; d += 7)
            for (int w = 0; w < 256; w += 3) {
                int r = TableBlend(s, d, w);
                ASSERT_GE(r, std::min(s, d));
                ASSERT_LE(r, std::max(s, d));
            }
    // Blending a value with itself must return it at every weight, or flat areas would darken.
    for (int v = 0; v < 256; ++v)
        for (int w = 0; w < 256; ++w) ASSERT_EQ(TableBlend(v, v, w), v);
}

}  // namespace
