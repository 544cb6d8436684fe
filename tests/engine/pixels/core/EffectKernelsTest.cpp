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
    // Every channel within the rounding of the samplers: three steps in 555, exact elsewhere.
    bool NearlyEqual(uint32_t a, uint32_t b) const {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(Channel(F(), a, c)) - int(Channel(F(), b, c))) >
                (F() == PIXEL_FORMAT_555 ? 3 : 0))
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
            uint32_t want = src.Get(x, y), got = dst.Get(x + 1, y + 1);
            for (int c = 0; c < 3; ++c) {
                int d = int(Channel(F(), got, c)) - int(Channel(F(), want, c));
                // 555 rounds down at each of the sampler's three steps and the blend's; 3
                // steps at the most. Every other format is exact.
                EXPECT_LE(std::abs(d), F() == PIXEL_FORMAT_555 ? 3 : 0) << x << "," << y;
            }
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
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c) {
                int d = int(Channel(F(), dst.Get(x, y), c)) -
                        int(Channel(F(), src.Get(4 + x, 1 + y), c));
                EXPECT_LE(std::abs(d), F() == PIXEL_FORMAT_555 ? 3 : 0);
            }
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
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c) {
                int d = int(Channel(F(), dst.Get(x, y), c)) - int(Channel(F(), src.Get(x, y), c));
                EXPECT_LE(std::abs(d), F() == PIXEL_FORMAT_555 ? 2 : 0);
            }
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
