#include "engine/pixels/core/EffectKernels.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/EffectTable.h"
#include "engine/app/core/ErrorLog.h"
#include "tests/engine/pixels/core/PixelTestSupport.h"

using namespace pixel_test;

namespace {

class EffectTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { BuildBlendTables(); }
    int F() const { return GetParam(); }
    uint32_t Rgb(int r, int g, int b) const { return PackColour(F(), r, g, b); }
    bool Is16() const { return BytesPerPixel(F()) == 2; }
    bool IsDirectDraw() const { return F() != PIXEL_FORMAT_GDI; }
    // How far a channel (0 red, 1 green, 2 blue) of a sampled pixel may lie from the source at a
    // whole-pixel position: 555 rounds down at the sampler's steps (two steps at the most) and at
    // the blend's (one more); 565 rounds at the field's position, which costs red and green one
    // step; the byte formats are exact.
    int Slack(int c, bool blended) const {
        if (F() == PIXEL_FORMAT_555) return blended ? 3 : 2;
        if (F() == PIXEL_FORMAT_565) return c < 2 ? 1 : 0;
        return 0;
    }
    bool NearlyEqual(uint32_t a, uint32_t b, bool blended = true) const {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(Channel(F(), a, c)) - int(Channel(F(), b, c))) > Slack(c, blended))
                return false;
        return true;
    }
};

TEST(BilinearSampleTest, CornersAndMidpoints) {
    BuildBlendTables();
    EXPECT_EQ(BilinearSample(200, 10, 30, 40, 0, 0), 200);
    EXPECT_EQ(BilinearSample(200, 10, 30, 40, 255, 0), 10);
    EXPECT_EQ(BilinearSample(200, 10, 30, 40, 0, 255), 30);
    EXPECT_EQ(BilinearSample(200, 10, 30, 40, 255, 255), 40);
    EXPECT_EQ(BilinearSample(255, 255, 255, 255, 128, 77), 255);
    // Half-way between 0 and 255: floor(255 * 127 / 255) + floor(255 * 128 / 255).
    EXPECT_EQ(BilinearSample(0, 255, 0, 255, 128, 0), 128);
}

// ---- tone ---------------------------------------------------------------------------------------

TEST_P(EffectTest, ToneLevelZeroKeepsAndFullReachesTheColour) {
    Surface s(F(), 7, 3);
    s.Random(81);
    Surface before = s;
    ASSERT_EQ(TonePixels(s.View(), 0, 0, 7, 3, 0, 10, 200, 90), 0);
    if (!Is16()) {
        EXPECT_EQ(s.bytes, before.bytes);
    }
    ASSERT_EQ(TonePixels(s.View(), 0, 0, 7, 3, 255, 10, 200, 90), 0);
    uint32_t want = Rgb(10, 200, 90);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            uint32_t p = s.Get(x, y);
            for (int c = 0; c < 3; ++c) {
                int got = static_cast<int>(Channel(F(), p, c)),
                    w = static_cast<int>(Channel(F(), want, c));
                // The 16-bit forms divide by 256: one step short at the most.
                EXPECT_LE(std::abs(got - w), Is16() ? 1 : 0) << x << "," << y << " c" << c;
            }
        }
}

// Level 100 toward red 0, green 255, blue 128. Bytes (red 200, green 100, blue 40): the table
// blend, e.g. blue floor(155 x 40 / 255) + 1 + floor(100 x 128 / 255) = 25 + 50 = 75. Fields
// (25, 25, 5): (f x 156 + t x 100) >> 8 with t = 0, 31 (555) or 63 (565), 16.
TEST_P(EffectTest, ToneAtAMiddleLevelWorkedByHand) {
    Surface s(F(), 3, 1);
    s.Fill(Is16() ? Fields(F(), 25, 25, 5) : Fields(F(), 200, 100, 40));
    ASSERT_EQ(TonePixels(s.View(), 0, 0, 3, 1, 100, 0, 255, 128), 0);
    uint32_t want = F() == PIXEL_FORMAT_555   ? Fields(F(), 15, 27, 9)
                    : F() == PIXEL_FORMAT_565 ? Fields(F(), 15, 39, 9)
                                              : Fields(F(), 122, 161, 75);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Get(x, 0), want) << x;
}

TEST_P(EffectTest, ToneRectClipsAndClampsLevelAndColour) {
    Surface a(F(), 4, 4), b(F(), 4, 4);
    a.Random(82);
    b = a;
    Surface before = a;
    ASSERT_EQ(TonePixels(a.View(), 2, -1, 9, 2, 999, 300, -20, 128), 0);
    ASSERT_EQ(TonePixels(b.View(), 2, 0, 2, 1, 255, 255, 0, 128), 0);
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_EQ(a.Get(1, 0), before.Get(1, 0));
    EXPECT_EQ(a.Get(2, 1), before.Get(2, 1));
    EXPECT_EQ(TonePixels(a.View(), 4, 0, 2, 2, 100, 0, 0, 0), 1);
    EXPECT_TRUE(a.PaddingIntact());
}

// ---- negative -----------------------------------------------------------------------------------

TEST_P(EffectTest, NegativeTwiceRestores) {
    Surface s(F(), 5, 3);
    s.Random(83);
    if (F() == PIXEL_FORMAT_555) s.Set(0, 0, 0x8000 | 0x1234);
    if (F() == PIXEL_FORMAT_8888) s.Set(0, 0, 0xAB123456u);
    Surface before = s;
    NegativePixels(s.View());
    EXPECT_EQ(Channel(F(), s.Get(1, 1), 0), ChannelMax(F(), 0) - Channel(F(), before.Get(1, 1), 0));
    NegativePixels(s.View());
    if (F() == PIXEL_FORMAT_555) {
        EXPECT_EQ(s.Get(0, 0), 0x1234u);  // bit 15 ends cleared
        s.Set(0, 0, before.Get(0, 0));
    }
    if (F() == PIXEL_FORMAT_8888) {
        EXPECT_EQ(s.Get(0, 0), 0x123456u);  // the top byte too
        s.Set(0, 0, before.Get(0, 0));
    }
    EXPECT_EQ(s.bytes, before.bytes);
}

// ---- noise --------------------------------------------------------------------------------------

TEST_P(EffectTest, NoiseFillsPairsFromTheSharedGenerator) {
    Surface s(F(), 5, 2);
    s.FillRgb(1, 2, 3);
    g_NoiseState = 1;
    ASSERT_EQ(NoisePixels(s.View(), 0, 0, 5, 2), 0);
    if (!IsDirectDraw()) {
        EXPECT_EQ(s.Get(0, 0), Rgb(1, 2, 3));
        EXPECT_EQ(g_NoiseState, 1u);
        return;
    }
    // 1 * 1103515245 + 12345 = 0x41C6CFA6: the first grey is 0xC6.
    EXPECT_EQ(s.Get(0, 0), Rgb(0xC6, 0xC6, 0xC6));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(s.Get(0, y), s.Get(1, y));
        EXPECT_EQ(s.Get(2, y), s.Get(3, y));
        EXPECT_EQ(s.Get(4, y), Rgb(1, 2, 3)) << "odd last pixel stays";
    }
    // The second row goes on with the generator.
    EXPECT_NE(s.Get(0, 1), s.Get(0, 0));
    uint32_t first = s.Get(0, 0);
    NoisePixels(s.View(), 0, 0, 4, 1);
    EXPECT_NE(s.Get(0, 0), first);
    uint32_t state = g_NoiseState;
    Surface narrow = s;
    NoisePixels(narrow.View(), 1, 1, 1, 1);
    EXPECT_EQ(narrow.bytes, s.bytes);
    EXPECT_EQ(g_NoiseState, state);
    EXPECT_TRUE(s.PaddingIntact());
}

TEST(NoiseFormatTest, UnknownFormatIsLogged) {
    Surface s(PIXEL_FORMAT_8888, 2, 1);
    PixelView v = s.View();
    v.format = 16;
    EXPECT_EQ(NoisePixels(v, 0, 0, 2, 1), 0);
    EXPECT_NE(g_ErrorLog.GetLast().find("16"), std::string::npos);
}

// ---- bright lines -------------------------------------------------------------------------------

TEST_P(EffectTest, BrightLineLightsOnlyTheClippedPart) {
    Surface s(F(), 5, 10);
    ASSERT_EQ(BrightLinePixels(s.View(), -10, 5, 10, 5, 128, PlaneView()), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Get(x, y) != 0, y == 5) << x << "," << y;
    Surface before = s;
    EXPECT_EQ(BrightLinePixels(s.View(), 0, -5, 4, -1, 255, PlaneView()), 0);
    EXPECT_EQ(s.bytes, before.bytes);
    EXPECT_TRUE(s.PaddingIntact());
}

TEST_P(EffectTest, BrightLineMovesTowardWhitePerFormat) {
    Surface s(F(), 1, 1);
    BrightLinePixels(s.View(), 0, 0, 0, 0, 128, PlaneView());
    uint32_t p = s.Get(0, 0);
    if (F() == PIXEL_FORMAT_565) {
        // The grey (16, 32, 16) added with saturation.
        EXPECT_EQ(p, (16u << 11) | (32u << 5) | 16u);
    } else if (F() == PIXEL_FORMAT_555) {
        EXPECT_EQ(Channel(F(), p, 0), (31u * 128) >> 8);
    } else {
        // level + AlphaInv[0][level]: 128 in every byte, the 8888 top byte too.
        for (int k = 0; k < s.bpp; ++k) EXPECT_EQ(s.At(0, 0)[k], 128);
    }
    Surface w(F(), 1, 1);
    w.FillRgb(255, 255, 255);
    uint32_t white = w.Get(0, 0);
    BrightLinePixels(w.View(), 0, 0, 0, 0, 200, PlaneView());
    EXPECT_EQ(w.Get(0, 0) & 0xFFFFFF, white & 0xFFFFFF);
}

TEST_P(EffectTest, BrightLineMaskSkipsPerFormRule) {
    Surface s(F(), 4, 1);
    Plane mask(4, 1, 0);
    mask.At(1, 0) = 1;
    mask.At(2, 0) = 255;
    BrightLinePixels(s.View(), 0, 0, 3, 0, 255, mask.View());
    EXPECT_NE(s.Get(0, 0), 0u);
    // DirectDraw formats skip every non-zero mask byte, the DIB only 255.
    EXPECT_EQ(s.Get(1, 0) != 0, !IsDirectDraw());
    EXPECT_EQ(s.Get(2, 0), 0u);
    EXPECT_NE(s.Get(3, 0), 0u);
    // A mask smaller than the surface limits the line to its area.
    Surface t(F(), 4, 2);
    Plane small(2, 1, 0);
    BrightLinePixels(t.View(), 0, 0, 3, 0, 255, small.View());
    EXPECT_NE(t.Get(1, 0), 0u);
    EXPECT_EQ(t.Get(2, 0), 0u);
}

TEST_P(EffectTest, BrightLineVisitsEveryStepOfASteepLine) {
    Surface s(F(), 4, 9);
    BrightLinePixels(s.View(), 0, 0, 3, 8, 255, PlaneView());
    for (int y = 0; y < 9; ++y) {
        int lit = 0;
        for (int x = 0; x < 4; ++x) lit += s.Get(x, y) != 0;
        EXPECT_EQ(lit, 1) << "row " << y;
    }
    EXPECT_NE(s.Get(0, 0), 0u);
    EXPECT_NE(s.Get(3, 8), 0u);
}

// ---- zoom ---------------------------------------------------------------------------------------

TEST_P(EffectTest, ZoomAtFullSizeCopiesAndRaisesThePlane) {
    Surface src(F(), 7, 3), dst(F(), 9, 5);
    src.Random(91);
    Plane alpha(7, 3, 255), dstAlpha(9, 5, 10);
    ASSERT_EQ(ZoomPixels(dst.View(), dstAlpha.View(), src.View(), alpha.View(), 1, 1, 1024), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            EXPECT_TRUE(NearlyEqual(dst.Get(x + 1, y + 1), src.Get(x, y))) << x << "," << y;
            EXPECT_EQ(dstAlpha.At(x + 1, y + 1), 255);
        }
    EXPECT_EQ(dst.Get(0, 0), 0u);
    EXPECT_EQ(dstAlpha.At(0, 0), 10);
    EXPECT_TRUE(dst.PaddingIntact());
}

TEST_P(EffectTest, ZoomResults) {
    Surface src(F(), 4, 4), dst(F(), 8, 8);
    Plane alpha(4, 4, 255);
    EXPECT_EQ(ZoomPixels(dst.View(), PlaneView(), src.View(), alpha.View(), 0, 0, 0), 1);
    Surface flat(F(), 200, 1);
    Plane flatAlpha(200, 1, 255);
    // 10 * 200 / 1024 = 1 column but no row.
    EXPECT_EQ(ZoomPixels(dst.View(), PlaneView(), flat.View(), flatAlpha.View(), 0, 0, 10), 2);
    EXPECT_EQ(ZoomPixels(dst.View(), PlaneView(), src.View(), alpha.View(), 8, 0, 1024), 3);
    Plane small(2, 2, 255);
    EXPECT_EQ(ZoomPixels(dst.View(), PlaneView(), src.View(), small.View(), 0, 0, 1024), 2);
    // Pictures without pixels: the destination gives 1, the source 2.
    PixelView none;
    none.format = F();
    EXPECT_EQ(ZoomPixels(none, PlaneView(), src.View(), alpha.View(), 0, 0, 1024), 1);
    EXPECT_EQ(ZoomPixels(dst.View(), PlaneView(), none, PlaneView(), 0, 0, 1024), 2);
}

TEST_P(EffectTest, ZoomSkipsClearPixelsAndDoublesSmoothly) {
    Surface src(F(), 2, 1), dst(F(), 4, 2);
    src.Set(0, 0, Rgb(255, 255, 255));
    src.Set(1, 0, Rgb(255, 255, 255));
    Plane alpha(2, 1, 255);
    alpha.At(1, 0) = 0;
    dst.FillRgb(0, 0, 255);
    ASSERT_EQ(ZoomPixels(dst.View(), PlaneView(), src.View(), alpha.View(), 0, 0, 2048), 0);
    EXPECT_TRUE(NearlyEqual(dst.Get(0, 0), Rgb(255, 255, 255)));
    // Column 1 samples half-way toward the clear pixel: some blue still shows.
    EXPECT_NE(dst.Get(1, 0), Rgb(255, 255, 255));
    EXPECT_NE(dst.Get(1, 0), Rgb(0, 0, 255));
    // Columns 2 and 3 start on the clear pixel: skipped (565 only where all four are clear).
    EXPECT_EQ(dst.Get(3, 0), Rgb(0, 0, 255));
}

// The samplers and blends worked by hand on a white pixel over a destination of fields (4, 8, 20)
// or bytes (red 200, green 100, blue 40), at the source pixel's own position.
// - White sampled where it lies: 555 floors each step, (31 x 255) >> 8 = 30 twice for blue, and
//   for red and green the fields in place lose one step: (30, 30, 29). 565 rounds at the field's
//   position: red (63488 x 255 + 255) >> 8 = 63240, then 62993, cut to 30; green likewise 62;
//   blue (31 x 255 + 255) >> 8 = 31: (30, 62, 31). Bytes stay 255.
// - Zoom with alpha 128: 555 (c x 128 + d x 127) >> 8 = (16, 18, 24); 565
//   (d x 255 + (c - d) x 128 + 255) >> 8 = (17, 35, 26); the table 128 + floor(127 x d / 255)
//   (+1 where the pair would fall short) = blue 148, green 178, red 228. The destination plane
//   gains 128.
// - The zoomed rectangle at opacity 127 of alpha 255: k = (128 x 256) >> 8 = 128, the same blend.
// - Its screen form: c := (128 x c) >> 8, then d + (((max - d) x c) >> n): 555 (16, 18, 24);
//   565 4 + ((27 x 15) >> 5) = 16, 8 + ((55 x 31) >> 6) = 34, 20 + ((11 x 15) >> 5) = 25;
//   bytes c = 127: blue 40 + ((215 x 127) >> 8) = 146, green 176, red 227.
TEST_P(EffectTest, ZoomFormsWorkedByHand) {
    struct Want {
        uint32_t zoom, rect, screen;
    };
    Want want = F() == PIXEL_FORMAT_555
                    ? Want{Fields(F(), 16, 18, 24), Fields(F(), 16, 18, 24),
                           Fields(F(), 16, 18, 24)}
                : F() == PIXEL_FORMAT_565
                    ? Want{Fields(F(), 17, 35, 26), Fields(F(), 17, 35, 26),
                           Fields(F(), 16, 34, 25)}
                    : Want{Fields(F(), 228, 178, 148), Fields(F(), 228, 178, 148),
                           Fields(F(), 227, 176, 146)};
    uint32_t background = Is16() ? Fields(F(), 4, 8, 20) : Fields(F(), 200, 100, 40);
    Surface src(F(), 1, 1);
    src.FillRgb(255, 255, 255);
    Surface zoomed(F(), 1, 1);
    zoomed.Fill(background);
    Plane half(1, 1, 128), opaque(1, 1, 255), plane(1, 1, 10);
    ASSERT_EQ(ZoomPixels(zoomed.View(), plane.View(), src.View(), half.View(), 0, 0, 1024), 0);
    EXPECT_EQ(zoomed.Get(0, 0), want.zoom);
    EXPECT_EQ(plane.At(0, 0), 138);
    for (int screen : {0, 1}) {
        Surface d(F(), 1, 1);
        d.Fill(background);
        ASSERT_EQ(ZoomRectPixels(d.View(), src.View(), opaque.View(), 0, 0, 0, 0, 1, 1, 1024, 127,
                                 screen),
                  0);
        uint32_t expected = !IsDirectDraw() ? background : screen ? want.screen : want.rect;
        EXPECT_EQ(d.Get(0, 0), expected) << "screen " << screen;
    }
}

// White beside black stretched to twice the width: the columns sample at fractions 0, 128 and 0.
// At 128: 555 red (31744 x 127) >> 8 = 15748, then (15748 x 255) >> 8 = 15686, cut to 15; green
// 15; blue (31 x 127) >> 8 = 15, then 14. 565 red (63488 x 127 + 255) >> 8 = 31496, then 31373,
// cut to 15; green (2016 x 127 + 255) >> 8 = 1001, then 998, cut to 31; blue 16. Bytes
// floor(255 x 127 / 255) + 0 = 127. At 0 the white as it is sampled in place (see above).
TEST_P(EffectTest, StretchSmoothSamplesWorkedByHand) {
    Surface src(F(), 2, 1), dst(F(), 3, 1);
    src.Set(0, 0, PackColour(F(), 255, 255, 255));
    dst.Fill(Fields(F(), 1, 2, 3));
    ASSERT_EQ(StretchSmoothPixels(dst.View(), src.View(), 0, 0, 4, 1, 2, 1), 0);
    uint32_t want[3];
    if (F() == PIXEL_FORMAT_555) {
        want[0] = Fields(F(), 30, 30, 29);
        want[1] = Fields(F(), 15, 15, 14);
    } else if (F() == PIXEL_FORMAT_565) {
        want[0] = Fields(F(), 30, 62, 31);
        want[1] = Fields(F(), 15, 31, 16);
    } else {
        want[0] = Fields(F(), 255, 255, 255);
        want[1] = Fields(F(), 127, 127, 127);
    }
    want[2] = 0;
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(dst.Get(x, 0), IsDirectDraw() ? want[x] : Fields(F(), 1, 2, 3)) << x;
}

TEST_P(EffectTest, ZoomRectOpacityOutsideTheRangeDrawsNothing) {
    Surface src(F(), 4, 4), dst(F(), 4, 4);
    src.FillRgb(255, 255, 255);
    Plane alpha(4, 4, 255);
    for (int opacity : {0, 256}) {
        EXPECT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 4, 4, 1024,
                                 opacity, 0),
                  0);
        EXPECT_EQ(dst.Get(1, 1), 0u);
    }
    ASSERT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 4, 4, 1024, 255, 0),
              0);
    if (IsDirectDraw()) {
        EXPECT_TRUE(NearlyEqual(dst.Get(1, 1), Rgb(255, 255, 255)));
    } else {
        EXPECT_EQ(dst.Get(1, 1), 0u);
    }
}

TEST_P(EffectTest, ZoomRectTakesTheSourceRectangleAndCutsIt) {
    if (!IsDirectDraw()) GTEST_SKIP() << "no DIB form";
    Surface src(F(), 6, 4), dst(F(), 8, 8);
    src.Random(92);
    Plane alpha(6, 4, 255);
    // The rectangle (4, 1, 5, 5) reaches beyond the source: cut to 2 x 3.
    ASSERT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 4, 1, 5, 5, 1024, 255, 0),
              0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_TRUE(NearlyEqual(dst.Get(x, y), src.Get(4 + x, 1 + y)));
    EXPECT_EQ(dst.Get(2, 0), 0u);
    EXPECT_EQ(dst.Get(0, 3), 0u);
    EXPECT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 6, 4, 0, 255, 0), 1);
    EXPECT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 8, 0, 0, 0, 6, 4, 1024, 255, 0),
              3);
    EXPECT_TRUE(dst.PaddingIntact());
}

// A sampling step that does not match the scale (a one-pixel rectangle shown at 1.5 times) would
// walk off the source; positions beyond it are not sampled.
TEST_P(EffectTest, ZoomRectNeverSamplesBeyondTheSource) {
    if (!IsDirectDraw()) GTEST_SKIP();
    Surface src(F(), 3, 3), dst(F(), 8, 8);
    src.FillRgb(255, 255, 255);
    Plane alpha(3, 3, 255);
    ASSERT_EQ(ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 2, 2, 1, 1, 1536, 255, 0),
              0);
    EXPECT_TRUE(dst.PaddingIntact());
}

TEST_P(EffectTest, ZoomRectScreenBrightens) {
    if (!IsDirectDraw()) GTEST_SKIP();
    Surface src(F(), 2, 2), dst(F(), 2, 2);
    src.FillRgb(255, 255, 255);
    dst.FillRgb(128, 128, 128);
    uint32_t grey = dst.Get(0, 0);
    Plane alpha(2, 2, 255);
    ZoomRectPixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 2, 2, 1024, 255, 1);
    for (int c = 0; c < 3; ++c) EXPECT_GT(Channel(F(), dst.Get(0, 0), c), Channel(F(), grey, c));
}

// ---- smooth stretch -----------------------------------------------------------------------------

TEST_P(EffectTest, StretchSmoothOneToOneCopiesAndResults) {
    Surface src(F(), 5, 3), dst(F(), 5, 3);
    src.Random(93);
    ASSERT_EQ(StretchSmoothPixels(dst.View(), src.View(), 0, 0, 5, 3, 5, 3), 0);
    if (!IsDirectDraw()) {
        EXPECT_EQ(dst.Get(2, 2), 0u);
        return;
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_TRUE(NearlyEqual(dst.Get(x, y), src.Get(x, y), false));
    EXPECT_EQ(StretchSmoothPixels(dst.View(), src.View(), 0, 0, 0, 3, 5, 3), 1);
    EXPECT_EQ(StretchSmoothPixels(dst.View(), src.View(), 0, 0, 5, 0, 5, 3), 2);
    EXPECT_EQ(StretchSmoothPixels(dst.View(), src.View(), 5, 0, 5, 3, 5, 3), 3);
    // A region larger than the source is read only as far as the source goes.
    EXPECT_EQ(StretchSmoothPixels(dst.View(), src.View(), 0, 0, 5, 3, 50, 30), 0);
    EXPECT_TRUE(dst.PaddingIntact());
}

// ---- rotations ----------------------------------------------------------------------------------

TEST_P(EffectTest, RotateAtAngleZeroDrawsTheRectangleWithItsKey) {
    Surface src(F(), 6, 5), dst(F(), 12, 10);
    src.Random(94);
    src.Set(2, 1, ColourKeyOf(F()));
    dst.FillRgb(0, 0, 255);
    for (int angle : {0, 1024, -1024}) {
        Surface d = dst;
        ASSERT_EQ(RotatePixels(d.View(), src.View(), PlaneView(), 3, 2, 1, 1, 4, 3, angle, 1024.0f,
                               0, 0, ROTATE_KEYED),
                  0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
                uint32_t want = inside ? src.Get(1 + x - 3, 1 + y - 2) : dst.Get(x, y);
                if (inside && (want == ColourKeyOf(F()) ||
                               (F() == PIXEL_FORMAT_8888 && (want & 0xFFFFFF) == 0xFF00)))
                    want = dst.Get(x, y);
                ASSERT_EQ(d.Get(x, y), want) << angle << " at " << x << "," << y;
            }
    }
}

TEST_P(EffectTest, RotateResults) {
    Surface src(F(), 4, 4), dst(F(), 8, 8);
    Plane alpha(4, 4, 255);
    EXPECT_EQ(RotatePixels(dst.View(), src.View(), PlaneView(), 0, 0, 0, 0, 4, 4, 0, 3.0f, 0, 0,
                           ROTATE_KEYED),
              1);
    EXPECT_EQ(RotatePixels(dst.View(), src.View(), PlaneView(), 100, 0, 0, 0, 4, 4, 0, 1024.0f, 0,
                           0, ROTATE_KEYED),
              2);
    EXPECT_EQ(RotatePixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 4, 4, 0, 1024.0f,
                           -1024, -1024, ROTATE_ALPHA),
              IsDirectDraw() ? 0 : 2);
}

// A quarter turn of a 3 x 1 bar about its centre stands it up.
TEST_P(EffectTest, RotateQuarterTurn) {
    Surface src(F(), 3, 1), dst(F(), 7, 7);
    src.Set(0, 0, Rgb(255, 0, 0));
    src.Set(1, 0, Rgb(0, 0, 255));
    src.Set(2, 0, Rgb(255, 255, 255));
    ASSERT_EQ(RotatePixels(dst.View(), src.View(), PlaneView(), 2, 3, 0, 0, 3, 1, 256, 1024.0f, 0,
                           0, ROTATE_KEYED),
              0);
    int lit = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) lit += dst.Get(x, y) != 0;
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(dst.Get(3, 3), Rgb(0, 0, 255));
    EXPECT_NE(dst.Get(3, 2), 0u);
    EXPECT_NE(dst.Get(3, 4), 0u);
}

TEST_P(EffectTest, RotateMaskedSkipsOpaqueMaskPixels) {
    Surface src(F(), 3, 3), dst(F(), 3, 3);
    src.FillRgb(255, 255, 255);
    Plane mask(3, 3, 0);
    mask.At(1, 1) = 255;
    mask.At(0, 0) = 254;
    ASSERT_EQ(RotatePixels(dst.View(), src.View(), mask.View(), 0, 0, 0, 0, 3, 3, 0, 1024.0f, 0, 0,
                           ROTATE_MASKED),
              0);
    EXPECT_EQ(dst.Get(1, 1), 0u);
    EXPECT_EQ(dst.Get(0, 0), Rgb(255, 255, 255));
    // A mask smaller than the destination limits the square to its own area.
    Surface d2(F(), 3, 3);
    Plane small(2, 2, 0);
    RotatePixels(d2.View(), src.View(), small.View(), 0, 0, 0, 0, 3, 3, 0, 1024.0f, 0, 0,
                 ROTATE_MASKED);
    EXPECT_NE(d2.Get(1, 1), 0u);
    EXPECT_EQ(d2.Get(2, 1), 0u);
}

TEST_P(EffectTest, RotateAlphaBlendsByTheSourcePlane) {
    if (!IsDirectDraw()) GTEST_SKIP();
    Surface src(F(), 2, 1), dst(F(), 2, 1);
    src.FillRgb(255, 255, 255);
    Plane alpha(2, 1, 0);
    alpha.At(1, 0) = 128;
    ASSERT_EQ(RotatePixels(dst.View(), src.View(), alpha.View(), 0, 0, 0, 0, 2, 1, 0, 1024.0f,
                           -1024, -1024, ROTATE_ALPHA),
              0);
    EXPECT_EQ(dst.Get(0, 0), 0u);
    EXPECT_EQ(Channel(F(), dst.Get(1, 0), 0), Is16() ? (31u * 129) >> 8 : 128u);
}

// Source rectangles that reach past any side of the source picture draw what lies inside it and
// read nothing outside (the sanitizers watch the reads).
TEST_P(EffectTest, RotateSourceRectangleIsClippedOnAllSides) {
    Surface src(F(), 4, 4), dst(F(), 48, 48);
    src.FillRgb(255, 255, 255);
    Plane alpha(4, 4, 255);
    const int rects[][4] = {
        {-3, 0, 6, 4}, {0, -3, 4, 6}, {2, 0, 6, 4}, {0, 2, 4, 6}, {-8, -8, 30, 30}};
    for (auto& r : rects) {
        for (int kind : {ROTATE_KEYED, ROTATE_ALPHA}) {
            if (kind == ROTATE_ALPHA && !IsDirectDraw()) continue;
            Surface d = dst;
            RotatePixels(d.View(), src.View(), kind == ROTATE_ALPHA ? alpha.View() : PlaneView(),
                         10, 10, r[0], r[1], r[2], r[3], 100, 1024.0f, -1024, -1024, kind);
            int lit = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) lit += d.Get(x, y) != 0;
            EXPECT_GT(lit, 0);
            EXPECT_LE(lit, 4 * 4 + 8);  // about the source's area, never the whole rectangle
            EXPECT_TRUE(d.PaddingIntact());
        }
    }
}

// ---- alpha plane as grey ------------------------------------------------------------------------

TEST_P(EffectTest, DrawPlaneAsGrey) {
    Surface s(F(), 4, 2);
    Plane plane(3, 3, 0);
    plane.At(1, 1) = 200;
    int got = DrawPlanePixels(s.View(), plane.View(), 0, 0, 4, 2, 1, 1);
    if (!IsDirectDraw()) {
        EXPECT_EQ(got, 0);
        EXPECT_EQ(s.Get(0, 0), 0u);
        return;
    }
    ASSERT_EQ(got, 0);
    EXPECT_EQ(s.Get(0, 0), Rgb(200, 200, 200));
    EXPECT_EQ(s.Get(1, 0), 0u);
    EXPECT_EQ(s.Get(2, 0), 0u) << "beyond the plane";
    EXPECT_EQ(DrawPlanePixels(s.View(), plane.View(), 4, 0, 2, 2, 0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, EffectTest, ::testing::ValuesIn(kAllFormats),
                         [](const auto& i) { return std::string(FormatName(i.param)); });

}  // namespace
