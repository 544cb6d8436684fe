#include "engine/pixels/core/BlitKernels.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/pixels/core/BlendTables.h"
#include "engine/app/core/ErrorLog.h"
#include "tests/engine/pixels/core/PixelTestSupport.h"

using namespace pixel_test;

namespace {

class BlitTest : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { BuildBlendTables(); }
    void SetUp() override { UsePixelKernels(GetParam().isa); }
    void TearDown() override { UsePixelKernels(DetectPixelIsa()); }
    int F() const { return GetParam().format; }
    int Mmx() const { return GetParam().mmx; }
    uint32_t Rgb(int r, int g, int b) const { return PackColour(F(), r, g, b); }
    bool Is16() const { return BytesPerPixel(F()) == 2; }
    // White with, in 8888, the top byte set too: every byte the blends touch is 255.
    uint32_t AllOnes() const { return F() == PIXEL_FORMAT_8888 ? 0xFFFFFFFFu : Rgb(255, 255, 255); }
};

// ---- plain and colour-keyed copies --------------------------------------------------------------

TEST_P(BlitTest, CopyClipsAtTheCorners) {
    Surface src(F(), 10, 10), dst(F(), 20, 16);
    src.Random(7);
    PlaneView none;
    BlitRect r;
    ASSERT_EQ(BitBltPixels(dst.View(), src.View(), none, -5, -5, 10, 10, 0, 0, 0, Mmx(), &r), 0);
    EXPECT_EQ(r.w, 5);
    EXPECT_EQ(r.h, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(dst.Get(x, y), src.Get(x + 5, y + 5));
    EXPECT_EQ(dst.Get(5, 0), 0u);
    ASSERT_EQ(BitBltPixels(dst.View(), src.View(), none, 15, 11, 10, 10, 0, 0, 0, Mmx(), &r), 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(dst.Get(15 + x, 11 + y), src.Get(x, y));
    EXPECT_EQ(BitBltPixels(dst.View(), src.View(), none, 20, 0, 10, 10, 0, 0, 0, Mmx(), &r), 1);
    EXPECT_EQ(BitBltPixels(dst.View(), src.View(), none, 0, 0, 0, 10, 0, 0, 1, Mmx(), &r), 1);
    EXPECT_TRUE(dst.PaddingIntact());
}

TEST_P(BlitTest, KeyedCopySkipsPureGreenOnly) {
    Surface src(F(), 3, 1), dst(F(), 3, 1);
    dst.FillRgb(10, 20, 30);
    src.Set(0, 0, ColourKeyOf(F()));
    src.Set(1, 0, Rgb(200, 100, 50));
    // Green with one bit more of blue is an ordinary colour.
    src.Set(2, 0, ColourKeyOf(F()) | 1);
    ASSERT_EQ(
        BitBltPixels(dst.View(), src.View(), PlaneView(), 0, 0, 3, 1, 0, 0, 1, Mmx(), nullptr), 0);
    EXPECT_EQ(dst.Get(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(dst.Get(1, 0), Rgb(200, 100, 50));
    EXPECT_EQ(dst.Get(2, 0), ColourKeyOf(F()) | 1);
    // Every mode but 0 and 2 is the keyed copy.
    dst.FillRgb(10, 20, 30);
    BitBltPixels(dst.View(), src.View(), PlaneView(), 0, 0, 3, 1, 0, 0, 7, Mmx(), nullptr);
    EXPECT_EQ(dst.Get(0, 0), Rgb(10, 20, 30));
}

TEST(BlitKeyTest, Key8888IgnoresTheTopByte) {
    Surface src(PIXEL_FORMAT_8888, 2, 1), dst(PIXEL_FORMAT_8888, 2, 1);
    dst.Fill(0x123456);
    src.Set(0, 0, 0xFF00FF00u);
    src.Set(1, 0, 0xFF00FF01u);
    BitBltPixels(dst.View(), src.View(), PlaneView(), 0, 0, 2, 1, 0, 0, 1, 0, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 0x123456u);
    EXPECT_EQ(dst.Get(1, 0), 0xFF00FF01u);
}

// Copies within one surface in every direction give what a copy through a spare buffer gives.
TEST_P(BlitTest, OverlappingCopiesWithinOneSurface) {
    if (F() == PIXEL_FORMAT_GDI) GTEST_SKIP() << "a picture blitted onto itself does nothing";
    const int moves[][2] = {{2, 1}, {-2, -1}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}, {1, -1}};
    for (int mode : {0, 1}) {
        for (auto& m : moves) {
            Surface s(F(), 12, 8);
            s.Random(11);
            Surface before = s;
            BitBltPixels(s.View(), s.View(), PlaneView(), 3 + m[0], 2 + m[1], 5, 4, 3, 2, mode,
                         Mmx(), nullptr);
            Surface want = before;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x) {
                    uint32_t v = before.Get(3 + x, 2 + y);
                    if (mode == 1 && v == ColourKeyOf(F())) continue;
                    if (mode == 1 && F() == PIXEL_FORMAT_8888 && (v & 0xFFFFFF) == 0xFF00) continue;
                    want.Set(3 + m[0] + x, 2 + m[1] + y, v);
                }
            ASSERT_EQ(s.bytes, want.bytes) << "mode " << mode << " move " << m[0] << "," << m[1];
        }
    }
}

// A surface whose rows follow one another with no padding (pitch = width x bytes per pixel), as
// a DirectDraw surface of a width that fills its pitch: whole rows copy and fill as one block.
Surface PackedSurface(int format, int w, int h, uint32_t seed) {
    Surface s(format, w, h);
    s.pitch = w * s.bpp;
    s.bytes.assign(size_t(s.pitch) * (h + 2), kSentinel);
    s.Random(seed);
    return s;
}

TEST_P(BlitTest, WholeRowsWithoutPaddingCopyAndFillAsTheRowsWould) {
    if (F() == PIXEL_FORMAT_GDI) GTEST_SKIP() << "the DIB's rows are padded to four bytes";
    // An odd width (16-bit rows start mid-way in a 32-bit word), and a block of several pieces.
    for (int size : {7, 301}) {
        const int w = size, h = size == 7 ? 6 : 120, rows = h - 3;
        Surface src = PackedSurface(F(), w, h, 3);
        for (int move : {0, 1, -1}) {
            // From another surface (move 0), or within one surface a row down or up.
            Surface dst = PackedSurface(F(), w, h, 4);
            Surface want = dst;
            Surface& from = move == 0 ? src : dst;
            Surface source = from;
            ASSERT_EQ(BitBltPixels(dst.View(), from.View(), PlaneView(), 0, 1 + move, w, rows, 0, 1,
                                   0, Mmx(), nullptr),
                      0);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < w; ++x) want.Set(x, 1 + move + y, source.Get(x, 1 + y));
            ASSERT_EQ(dst.bytes, want.bytes) << "width " << w << " move " << move;
        }
    }
    const int w = 7, h = 6;
    Surface dst = PackedSurface(F(), w, h, 5);
    Surface want = dst;
    ASSERT_EQ(FillRectPixels(dst.View(), -1, 1, w + 3, 3, 200, 100, 50, nullptr), 0);
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < w; ++x) want.Set(x, y, Rgb(200, 100, 50));
    EXPECT_EQ(dst.bytes, want.bytes);
}

TEST(BlitDibTest, APictureBlittedOntoItselfDoesNothing) {
    Surface s(PIXEL_FORMAT_GDI, 5, 5);
    s.Random(3);
    Surface before = s;
    EXPECT_EQ(BitBltPixels(s.View(), s.View(), PlaneView(), 1, 1, 3, 3, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(s.bytes, before.bytes);
}

// ---- alpha blit (mode 2) ------------------------------------------------------------------------

TEST_P(BlitTest, AlphaZeroKeepsAndFullCopiesAtEveryWidth) {
    for (int w : {1, 3, 7, 9}) {
        Surface src(F(), w, 2), dst(F(), w, 2);
        src.Random(5);
        dst.Random(6);
        Surface before = dst;
        Plane clear(w, 2, 0), opaque(w, 2, 255);
        BitBltPixels(dst.View(), src.View(), clear.View(), 0, 0, w, 2, 0, 0, 2, Mmx(), nullptr);
        ASSERT_EQ(dst.bytes, before.bytes) << w;
        BitBltPixels(dst.View(), src.View(), opaque.View(), 0, 0, w, 2, 0, 0, 2, Mmx(), nullptr);
        for (int x = 0; x < w; ++x) ASSERT_EQ(dst.Get(x, 1), src.Get(x, 1)) << w << " " << x;
    }
}

// White over black at alpha 128, per format and path: the 16-bit lerp with weight 129, the table
// blend (128) or the MMX byte blend (127) in the byte formats, and the DIB's rounded form (128).
TEST_P(BlitTest, AlphaHalfOverBlack) {
    const int w = 7;  // MMX groups and leftovers in every format
    Surface src(F(), w, 1), dst(F(), w, 1);
    src.Fill(AllOnes());
    Plane half(w, 1, 128);
    BitBltPixels(dst.View(), src.View(), half.View(), 0, 0, w, 1, 0, 0, 2, Mmx(), nullptr);
    for (int x = 0; x < w; ++x) {
        uint32_t p = dst.Get(x, 0);
        if (Is16()) {
            // (31 * 129) >> 8 = 15 and, for the 6-bit green, (63 * 129) >> 8 = 31.
            EXPECT_EQ(Channel(F(), p, 0), 15u);
            EXPECT_EQ(Channel(F(), p, 1), F() == PIXEL_FORMAT_565 ? 31u : 15u);
        } else if (F() == PIXEL_FORMAT_GDI || !Mmx()) {
            EXPECT_EQ(Channel(F(), p, 0), 128u) << x;
        } else {
            // The bytes of whole 8-byte groups by MMX, the rest of the row by the table.
            int bpp = BytesPerPixel(F());
            for (int k = 0; k < bpp; ++k) {
                int byte = x * bpp + k;
                uint8_t v = dst.At(x, 0)[k];
                EXPECT_EQ(v, byte < (w * bpp & ~7) ? 127 : 128) << "byte " << byte;
            }
        }
    }
}

TEST_P(BlitTest, AlphaMmxAndPlainAgreeWhereTheirArithmeticIsTheSame) {
    if (!Is16() && F() != PIXEL_FORMAT_GDI) GTEST_SKIP() << "byte formats differ by design";
    for (int w : {1, 3, 7, 33}) {
        Surface src(F(), w, 3), a(F(), w, 3);
        src.Random(21);
        a.Random(22);
        Surface b = a;
        Plane alpha(w, 3);
        alpha.Random(23);
        BitBltPixels(a.View(), src.View(), alpha.View(), 0, 0, w, 3, 0, 0, 2, 0, nullptr);
        BitBltPixels(b.View(), src.View(), alpha.View(), 0, 0, w, 3, 0, 0, 2, 1, nullptr);
        ASSERT_EQ(a.bytes, b.bytes) << w;
    }
}

TEST_P(BlitTest, AlphaWithinOneSurfaceIsRefused) {
    if (F() == PIXEL_FORMAT_GDI) GTEST_SKIP();
    Surface s(F(), 4, 4);
    s.Random(1);
    Surface before = s;
    Plane opaque(4, 4, 255);
    BlitRect r;
    EXPECT_EQ(BitBltPixels(s.View(), s.View(), opaque.View(), 1, 0, 3, 3, 0, 0, 2, Mmx(), &r), 4);
    EXPECT_EQ(s.bytes, before.bytes);
}

// The weights come from the source plane: a plane smaller than its picture cuts the blit instead
// of being read beyond its end.
TEST_P(BlitTest, AlphaPlaneSmallerThanThePictureLimitsTheBlit) {
    Surface src(F(), 6, 6), dst(F(), 6, 6);
    src.FillRgb(255, 255, 255);
    Plane small(3, 2, 255);
    BlitRect r;
    ASSERT_EQ(BitBltPixels(dst.View(), src.View(), small.View(), 0, 0, 6, 6, 0, 0, 2, Mmx(), &r),
              0);
    EXPECT_EQ(r.w, 3);
    EXPECT_EQ(r.h, 2);
    EXPECT_EQ(dst.Get(2, 1), Rgb(255, 255, 255));
    EXPECT_EQ(dst.Get(3, 1), 0u);
    EXPECT_EQ(dst.Get(0, 2), 0u);
}

// ---- alpha blit with opacity --------------------------------------------------------------------

TEST_P(BlitTest, OpacityZeroChangesNothing) {
    Surface src(F(), 7, 2), dst(F(), 7, 2);
    src.Random(2);
    dst.Random(3);
    Surface before = dst;
    Plane opaque(7, 2, 255);
    BitBltAlphaPixels(dst.View(), src.View(), opaque.View(), 0, 0, 7, 2, 0, 0, 0, Mmx());
    EXPECT_EQ(dst.bytes, before.bytes);
}

TEST_P(BlitTest, OpacityFullAgainstModeTwo) {
    if (F() == PIXEL_FORMAT_GDI) GTEST_SKIP() << "no DIB form";
    const int w = 7;
    Surface src(F(), w, 4), a(F(), w, 4);
    src.Random(31);
    a.Random(32);
    Surface b = a;
    Plane alpha(w, 4);
    alpha.Random(33);
    BitBltPixels(a.View(), src.View(), alpha.View(), 0, 0, w, 4, 0, 0, 2, Mmx(), nullptr);
    BitBltAlphaPixels(b.View(), src.View(), alpha.View(), 0, 0, w, 4, 0, 0, 255, Mmx());
    if (Is16()) {
        EXPECT_EQ(a.bytes, b.bytes);
        return;
    }
    // 888 and 8888: one weight step more for alpha 1..254; so a white over black pixel of alpha 128
    // reaches 129 by the table.
    Surface white(F(), 1, 1), black(F(), 1, 1);
    white.FillRgb(255, 255, 255);
    Plane half(1, 1, 128);
    BitBltAlphaPixels(black.View(), white.View(), half.View(), 0, 0, 1, 1, 0, 0, 255, 0);
    EXPECT_EQ(Channel(F(), black.Get(0, 0), 0), 129u);
}

TEST_P(BlitTest, OpacityIsClampedAndWeighsTheAlpha) {
    if (F() == PIXEL_FORMAT_GDI) GTEST_SKIP();
    Surface src(F(), 3, 1), a(F(), 3, 1), b(F(), 3, 1);
    src.FillRgb(255, 255, 255);
    Plane opaque(3, 1, 255);
    // 1000 acts as 255, -4 as 0.
    BitBltAlphaPixels(a.View(), src.View(), opaque.View(), 0, 0, 3, 1, 0, 0, 1000, Mmx());
    BitBltAlphaPixels(b.View(), src.View(), opaque.View(), 0, 0, 3, 1, 0, 0, 255, Mmx());
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_EQ(a.Get(1, 0), Rgb(255, 255, 255));
    Surface c(F(), 3, 1);
    BitBltAlphaPixels(c.View(), src.View(), opaque.View(), 0, 0, 3, 1, 0, 0, -4, Mmx());
    EXPECT_EQ(c.Get(0, 0), 0u);
    // Opacity 128 with alpha 255: weight (129 * 256) >> 8 = 129.
    Surface d(F(), 1, 1);
    BitBltAlphaPixels(d.View(), src.View(), opaque.View(), 0, 0, 1, 1, 0, 0, 128, 0);
    EXPECT_EQ(Channel(F(), d.Get(0, 0), 0), Is16() ? (31u * 129) >> 8 : 129u);
}

TEST(BlitAlphaFormatTest, UnknownFormatDrawsNothingAndLogs) {
    BuildBlendTables();
    Surface src(PIXEL_FORMAT_GDI, 2, 1), dst(PIXEL_FORMAT_GDI, 2, 1);
    src.Fill(0xFFFFFF);
    Plane opaque(2, 1, 255);
    EXPECT_EQ(BitBltAlphaPixels(dst.View(), src.View(), opaque.View(), 0, 0, 2, 1, 0, 0, 255, 0),
              0);
    EXPECT_EQ(dst.Get(0, 0), 0u);
    EXPECT_NE(g_ErrorLog.GetLast().find("BitBltAlpha(MMX off)"), std::string::npos);
    BitBltAlphaPixels(dst.View(), src.View(), opaque.View(), 0, 0, 2, 1, 0, 0, 255, 1);
    EXPECT_NE(g_ErrorLog.GetLast().find("InnerAlphaBlt(MMX on)"), std::string::npos);
}

// ---- cross blend --------------------------------------------------------------------------------

TEST_P(BlitTest, CrossWeightZeroAndFull) {
    Surface first(F(), 5, 3), second(F(), 5, 3), dst(F(), 5, 3);
    first.Random(41);
    second.Random(42);
    dst.Random(43);
    Surface before = dst;
    BlitRect r;
    int got =
        CrossBlendPixels(dst.View(), first.View(), second.View(), 0, 0, 5, 3, 0, 0, 0, Mmx(), &r);
    if (F() == PIXEL_FORMAT_GDI) {
        // The DIB blends at every weight: 0 writes the first picture by the table, and with MMX
        // leaves the destination as it is.
        EXPECT_EQ(got, CROSS_BLENDED);
        EXPECT_EQ(dst.bytes, Mmx() ? before.bytes : first.bytes);
        return;
    }
    EXPECT_EQ(got, CROSS_NOTHING);
    EXPECT_EQ(dst.bytes, before.bytes);
    EXPECT_EQ(
        CrossBlendPixels(dst.View(), first.View(), second.View(), 1, 0, 5, 3, 0, 0, 255, Mmx(), &r),
        CROSS_COPIED);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(dst.Get(1, 0), second.Get(0, 0));
    EXPECT_EQ(dst.Get(0, 0), before.Get(0, 0));
}

// White over white at weight 128 shows each format's arithmetic: 555 without MMX loses one step
// ((31 * 127 + 31 * 128) >> 8 = 30), 565 without MMX and the 16-bit MMX form keep 31; the byte
// formats keep 255 by the table and give 254 by the MMX byte blend. With MMX the pixels or bytes
// after the last whole 8-byte group take the plain form: width 7 shows it in every format.
TEST_P(BlitTest, CrossHalfOfEqualPicturesPerPath) {
    const int w = 7;
    Surface first(F(), w, 1), second(F(), w, 1), dst(F(), w, 1);
    first.Fill(AllOnes());
    second.Fill(AllOnes());
    BlitRect r;
    ASSERT_EQ(
        CrossBlendPixels(dst.View(), first.View(), second.View(), 0, 0, w, 1, 0, 0, 128, Mmx(), &r),
        CROSS_BLENDED);
    EXPECT_EQ(r.w, w);
    int bpp = BytesPerPixel(F());
    for (int x = 0; x < w; ++x) {
        if (Is16()) {
            bool mmxPixel = Mmx() && x < 4;
            uint32_t want = (mmxPixel || F() == PIXEL_FORMAT_565) ? 31 : 30;
            EXPECT_EQ(Channel(F(), dst.Get(x, 0), 0), want) << x;
            EXPECT_EQ(Channel(F(), dst.Get(x, 0), 2), want) << x;
        } else {
            for (int k = 0; k < bpp; ++k) {
                bool mmxByte = Mmx() && x * bpp + k < (w * bpp & ~7);
                EXPECT_EQ(dst.At(x, 0)[k], mmxByte ? 254 : 255) << x << ":" << k;
            }
        }
    }
}

// The first picture is read where the destination is written: when it is smaller than the
// destination the blend stops at its edge instead of reading past it.
TEST_P(BlitTest, CrossClipsToTheFirstPicture) {
    Surface first(F(), 4, 3), second(F(), 10, 10), dst(F(), 10, 10);
    first.FillRgb(255, 255, 255);
    second.FillRgb(255, 255, 255);
    BlitRect r;
    ASSERT_EQ(
        CrossBlendPixels(dst.View(), first.View(), second.View(), 2, 1, 8, 8, 0, 0, 100, Mmx(), &r),
        CROSS_BLENDED);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.w, 2);
    EXPECT_EQ(r.h, 2);
    EXPECT_NE(dst.Get(3, 2), 0u);
    EXPECT_EQ(dst.Get(4, 2), 0u);
    EXPECT_EQ(dst.Get(3, 3), 0u);
    EXPECT_TRUE(dst.PaddingIntact());
}

TEST_P(BlitTest, CrossClippedAwayDrawsNothing) {
    Surface first(F(), 4, 4), second(F(), 4, 4), dst(F(), 4, 4);
    BlitRect r;
    EXPECT_EQ(
        CrossBlendPixels(dst.View(), first.View(), second.View(), 4, 0, 4, 4, 0, 0, 100, Mmx(), &r),
        CROSS_NOTHING);
}

// ---- mask blend ---------------------------------------------------------------------------------

TEST_P(BlitTest, MaskZeroShowsFirstAndFullShowsSecond) {
    if (!Is16() && Mmx()) GTEST_SKIP() << "the MMX byte blend divides by 256 (checked below)";
    const int w = 7;
    Surface first(F(), w, 2), second(F(), w, 2), dst(F(), w, 2);
    first.Random(51);
    second.Random(52);
    Plane mask(w, 2, 0);
    for (int x = 0; x < w; ++x) mask.At(x, 1) = 255;
    ASSERT_EQ(MaskBlendPixels(dst.View(), first.View(), second.View(), mask.View(), Mmx()), 0);
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(dst.Get(x, 0), first.Get(x, 0)) << x;
        EXPECT_EQ(dst.Get(x, 1), second.Get(x, 1)) << x;
    }
}

TEST_P(BlitTest, MaskMmxByteBlendAndTableRemainder) {
    if (Is16() || !Mmx()) GTEST_SKIP();
    const int w = 7;
    Surface first(F(), w, 1), second(F(), w, 1), dst(F(), w, 1);
    second.Fill(AllOnes());
    Plane mask(w, 1, 255);
    MaskBlendPixels(dst.View(), first.View(), second.View(), mask.View(), 1);
    int bpp = BytesPerPixel(F());
    for (int k = 0; k < w * bpp; ++k) EXPECT_EQ(dst.bytes[k], k < (w * bpp & ~7) ? 254 : 255) << k;
}

// A mask of another size than the pictures blends only the area they all have.
TEST_P(BlitTest, MaskOfAnotherSizeIsClipped) {
    Surface first(F(), 6, 6), second(F(), 6, 6), dst(F(), 6, 6);
    second.FillRgb(255, 255, 255);
    dst.FillRgb(0, 0, 255);
    Plane mask(3, 2, 255);
    ASSERT_EQ(MaskBlendPixels(dst.View(), first.View(), second.View(), mask.View(), 0), 0);
    EXPECT_EQ(dst.Get(2, 1), Rgb(255, 255, 255));
    EXPECT_EQ(dst.Get(3, 1), Rgb(0, 0, 255));
    EXPECT_EQ(dst.Get(0, 2), Rgb(0, 0, 255));
    Plane empty(0, 0);
    EXPECT_EQ(MaskBlendPixels(dst.View(), first.View(), second.View(), empty.View(), 0), 0);
    EXPECT_EQ(dst.Get(0, 2), Rgb(0, 0, 255));
}

TEST(MaskFormatTest, UnknownFormatFails) {
    Surface a(PIXEL_FORMAT_GDI, 2, 2);
    PixelView v = a.View();
    v.format = 1234;
    Plane mask(2, 2, 255);
    EXPECT_EQ(MaskBlendPixels(v, v, v, mask.View(), 0), 1);
}

// ---- blends at a middle weight, worked by hand --------------------------------------------------

// White over black through the weighted blends, at weights that tell the forms apart: the 16-bit
// lerp (d x (256 - w') + s x w') >> 8 (the cross blend without MMX by its own formulas), the
// table blend floor(s x w / 255) + the table's complement, and the MMX byte blend
// (d x (255 - w) + s x w) >> 8 on whole 8-byte groups, the row's remaining bytes by the table.
TEST_P(BlitTest, BlendsAtAMiddleWeightPerForm) {
    const int w = 7;
    struct Case {
        const char* what;
        bool dibForm;
        uint32_t field;     // 16-bit red and blue (and 555 green)
        uint32_t green565;  // the 6-bit green
        uint32_t table;     // bytes by the table
        uint32_t mmx;       // bytes by the MMX byte blend
        std::function<void(Surface&, Surface&, Surface&)> run;  // destination, black, white
    } cases[] = {
        // Opacity 128 of alpha 255: W = (129 x 256) >> 8 = 129. 16-bit: (31 x 129) >> 8 = 15,
        // (63 x 129) >> 8 = 31; table: 129; MMX: (255 x 129) >> 8 = 128.
        {"opacity", false, 15, 31, 129, 128,
         [&](Surface& d, Surface&, Surface& white) {
             Plane opaque(w, 1, 255);
             BitBltAlphaPixels(d.View(), white.View(), opaque.View(), 0, 0, w, 1, 0, 0, 128, Mmx());
         }},
        // Weight 100: 555 (31 x 100) >> 8 = 12; 565 (31 x 101) >> 8 = 12, (63 x 101) >> 8 = 24;
        // with MMX (31 x 100) >> 8 = 12, (63 x 100) >> 8 = 24; table 100; MMX
        // (255 x 100) >> 8 = 99.
        {"cross", true, 12, 24, 100, 99,
         [&](Surface& d, Surface& black, Surface& white) {
             CrossBlendPixels(d.View(), black.View(), white.View(), 0, 0, w, 1, 0, 0, 100, Mmx(),
                              nullptr);
         }},
        // Mask 100: w' = 101: (31 x 101) >> 8 = 12, (63 x 101) >> 8 = 24; table 100; MMX 99.
        {"mask", true, 12, 24, 100, 99,
         [&](Surface& d, Surface& black, Surface& white) {
             Plane mask(w, 1, 100);
             MaskBlendPixels(d.View(), black.View(), white.View(), mask.View(), Mmx());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (F() == PIXEL_FORMAT_GDI && !c.dibForm) continue;
        Surface dst(F(), w, 1), black(F(), w, 1), white(F(), w, 1);
        white.Fill(AllOnes());
        c.run(dst, black, white);
        int bpp = BytesPerPixel(F());
        for (int x = 0; x < w; ++x) {
            if (Is16()) {
                uint32_t green = F() == PIXEL_FORMAT_565 ? c.green565 : c.field;
                EXPECT_EQ(dst.Get(x, 0), Fields(F(), c.field, green, c.field)) << x;
                continue;
            }
            for (int k = 0; k < bpp; ++k) {
                bool mmxByte = Mmx() && x * bpp + k < (w * bpp & ~7);
                EXPECT_EQ(dst.At(x, 0)[k], mmxByte ? c.mmx : c.table) << x << ":" << k;
            }
        }
    }
}

// ---- fills --------------------------------------------------------------------------------------

TEST_P(BlitTest, FillRectClipsAndPacksTheColour) {
    for (int w : {1, 3, 7}) {
        Surface s(F(), 8, 4);
        BlitRect r;
        ASSERT_EQ(FillRectPixels(s.View(), 8 - w, -1, w + 5, 3, 255, 128, 7, &r), 0);
        EXPECT_EQ(r.x, 8 - w);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.w, w);
        EXPECT_EQ(r.h, 2);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(s.Get(x, 1), x >= 8 - w ? Rgb(255, 128, 7) : 0u) << w << " " << x;
            EXPECT_EQ(s.Get(x, 2), 0u);
        }
        EXPECT_TRUE(s.PaddingIntact());
    }
    Surface s(F(), 4, 4);
    EXPECT_EQ(FillRectPixels(s.View(), 0, 0, 0, 5, 1, 2, 3, nullptr), 2);
    EXPECT_EQ(FillRectPixels(s.View(), 4, 0, 5, 5, 1, 2, 3, nullptr), 2);
}

TEST_P(BlitTest, FillColoursAreClamped) {
    Surface s(F(), 2, 1);
    FillRectPixels(s.View(), 0, 0, 2, 1, 300, -5, 255, nullptr);
    EXPECT_EQ(s.Get(1, 0), Rgb(255, 0, 255));
}

TEST(FillTest, The8888TopByteIsZero) {
    Surface s(PIXEL_FORMAT_8888, 1, 1);
    s.Fill(0xFFFFFFFFu);
    FillRectPixels(s.View(), 0, 0, 1, 1, 1, 2, 3, nullptr);
    EXPECT_EQ(s.Get(0, 0), 0x010203u);
}

// ---- additive stretch ---------------------------------------------------------------------------

TEST_P(BlitTest, StretchAddWhiteSaturatesAndBlackKeeps) {
    Surface white(F(), 2, 2), black(F(), 3, 3), dst(F(), 9, 5);
    white.FillRgb(255, 255, 255);
    dst.Random(61);
    // Keep the colour key out: the additive stretch has none, but it makes the test clearer.
    Surface before = dst;
    ASSERT_EQ(StretchAddPixels(dst.View(), black.View(), -1, -1, 20, 20, nullptr), 0);
    EXPECT_EQ(dst.bytes, before.bytes);
    ASSERT_EQ(StretchAddPixels(dst.View(), white.View(), 2, 1, 5, 3, nullptr), 0);
    uint32_t whitePixel = white.Get(0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) {
            bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
            uint32_t got = dst.Get(x, y);
            if (F() == PIXEL_FORMAT_8888 && inside)
                EXPECT_EQ(got & 0xFFFFFF, 0xFFFFFFu);
            else
                EXPECT_EQ(got, inside ? whitePixel : before.Get(x, y)) << x << "," << y;
        }
}

TEST_P(BlitTest, StretchAddSaturatesEachChannelAlone) {
    Surface src(F(), 1, 1), dst(F(), 1, 1);
    dst.FillRgb(200, 40, 8);
    src.FillRgb(100, 40, 255);
    StretchAddPixels(dst.View(), src.View(), 0, 0, 1, 1, nullptr);
    uint32_t p = dst.Get(0, 0);
    uint32_t d = PackColour(F(), 200, 40, 8), s = PackColour(F(), 100, 40, 255);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Channel(F(), p, c),
                  std::min(ChannelMax(F(), c), Channel(F(), d, c) + Channel(F(), s, c)));
}

// The whole source is stretched: a 2 x 1 source over 4 x 2 repeats each column twice; the first
// clipped-off columns advance the source position.
TEST_P(BlitTest, StretchAddStepsThroughTheSource) {
    Surface src(F(), 2, 1), dst(F(), 4, 2);
    src.Set(0, 0, Rgb(8, 16, 24));
    src.Set(1, 0, Rgb(64, 128, 192));
    ASSERT_EQ(StretchAddPixels(dst.View(), src.View(), -1, 0, 5, 2, nullptr), 0);
    // Steps of 2 * 65536 / 5: destination columns 0..3 are offsets 1..4: source 0, 0, 1, 1.
    EXPECT_EQ(dst.Get(0, 1), src.Get(0, 0));
    EXPECT_EQ(dst.Get(1, 1), src.Get(0, 0));
    EXPECT_EQ(dst.Get(2, 1), src.Get(1, 0));
    EXPECT_EQ(dst.Get(3, 0), src.Get(1, 0));
}

TEST_P(BlitTest, StretchAddZeroSizesFailWithoutDividing) {
    Surface src(F(), 2, 2), dst(F(), 4, 4), empty(F(), 0, 0);
    EXPECT_EQ(StretchAddPixels(dst.View(), src.View(), 0, 0, 0, 4, nullptr), 3);
    EXPECT_EQ(StretchAddPixels(dst.View(), src.View(), 0, 0, 4, 0, nullptr), 3);
    EXPECT_EQ(StretchAddPixels(dst.View(), empty.View(), 0, 0, 4, 4, nullptr), 3);
    EXPECT_EQ(StretchAddPixels(dst.View(), src.View(), 4, 0, 4, 4, nullptr), 3);
}

TEST_P(BlitTest, StretchAddMaskedKeepsOpaqueMaskPixels) {
    Surface src(F(), 1, 1), dst(F(), 4, 2);
    src.FillRgb(255, 255, 255);
    Plane mask(4, 1, 0);  // one row: the second destination row lies outside the mask
    mask.At(1, 0) = 255;
    mask.At(2, 0) = 254;
    PlaneView m = mask.View();
    ASSERT_EQ(StretchAddPixels(dst.View(), src.View(), 0, 0, 4, 2, &m), 0);
    uint32_t white = src.Get(0, 0);
    if (F() == PIXEL_FORMAT_GDI) {
        // The DIB form never uses the mask.
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Get(x, 1), white);
        return;
    }
    EXPECT_EQ(dst.Get(0, 0), white);
    EXPECT_EQ(dst.Get(1, 0), 0u);
    EXPECT_EQ(dst.Get(2, 0), white);
    EXPECT_EQ(dst.Get(0, 1), 0u);
}

// ---- screen blend -------------------------------------------------------------------------------

TEST_P(BlitTest, ScreenBlendSkipsTheKeyAndMovesTowardWhite) {
    Surface src(F(), 3, 1), dst(F(), 3, 1);
    dst.Random(71);
    src.Fill(ColourKeyOf(F()));
    Surface before = dst;
    ASSERT_EQ(ScreenBlendPixels(dst.View(), src.View(), 0, 0, 3, 1, 0, 0), 0);
    EXPECT_EQ(dst.bytes, before.bytes);
    Surface black(F(), 1, 1);
    src.FillRgb(255, 255, 255);
    ScreenBlendPixels(black.View(), src.View(), 0, 0, 1, 1, 0, 0);
    // 0 + ((max * max) >> n): 30 of 31, 62 of 63, 254 of 255.
    uint32_t p = black.Get(0, 0);
    for (int c = 0; c < 3; ++c) {
        uint32_t max = ChannelMax(F(), c);
        int n = max == 31 ? 5 : max == 63 ? 6 : 8;
        EXPECT_EQ(Channel(F(), p, c), (max * max) >> n);
    }
    EXPECT_EQ(ScreenBlendPixels(dst.View(), src.View(), 3, 0, 3, 1, 0, 0), 3);
    // Grey 128 over fields (4, 8, 20): 565 4 + ((16 x 27) >> 5) = 17, 8 + ((32 x 55) >> 6) = 35,
    // 20 + ((16 x 11) >> 5) = 25; the 555 green 8 + ((16 x 23) >> 5) = 19. Over bytes (red 200,
    // green 100, blue 40): 200 + ((128 x 55) >> 8) = 227, 177, 147.
    Surface grey(F(), 1, 1), d(F(), 1, 1);
    grey.FillRgb(128, 128, 128);
    d.Fill(Is16() ? Fields(F(), 4, 8, 20) : Fields(F(), 200, 100, 40));
    ScreenBlendPixels(d.View(), grey.View(), 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(d.Get(0, 0), F() == PIXEL_FORMAT_565   ? Fields(F(), 17, 35, 25)
                           : F() == PIXEL_FORMAT_555 ? Fields(F(), 17, 19, 25)
                                                     : Fields(F(), 227, 177, 147));
}

INSTANTIATE_TEST_SUITE_P(Formats, BlitTest, ::testing::ValuesIn(FormatsAndPaths()),
                         [](const auto& i) { return ParamName(i.param); });

// ---- DirectDraw stretch rectangles --------------------------------------------------------------

TEST(StretchBltRectsTest, ScalesAndClips) {
    int32_t d[4], s[4];
    ASSERT_EQ(StretchBltRects(0, 0, 200, 100, 800, 600, 100, 50, 0, 0, 100, 50, d, s), 0);
    EXPECT_EQ(d[2], 200);
    EXPECT_EQ(d[3], 100);
    EXPECT_EQ(s[2], 100);
    EXPECT_EQ(s[3], 50);
    // Half of it hangs off the left: the source starts half-way.
    ASSERT_EQ(StretchBltRects(-100, 0, 200, 100, 800, 600, 100, 50, 0, 0, 100, 50, d, s), 0);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[2], 100);
    EXPECT_EQ(s[0], 50);
    EXPECT_EQ(s[2], 100);
    EXPECT_EQ(StretchBltRects(0, 0, 0, 10, 800, 600, 10, 10, 0, 0, 10, 10, d, s), 1);
    EXPECT_EQ(StretchBltRects(900, 0, 10, 10, 800, 600, 10, 10, 0, 0, 10, 10, d, s), 2);
}

TEST(StretchBltRectsTest, ZeroSourceSizeFailsInsteadOfDividing) {
    int32_t d[4], s[4];
    EXPECT_EQ(StretchBltRects(0, 0, 10, 10, 800, 600, 10, 10, 0, 0, 0, 10, d, s), 1);
    EXPECT_EQ(StretchBltRects(0, 0, 10, 10, 800, 600, 10, 10, 0, 0, 10, 0, d, s), 1);
}

}  // namespace
