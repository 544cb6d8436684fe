/*
 * Draws on small one-colour pictures and checks the result codes, the clipped areas and the
 * pixels, once with the plain loops and once with the MMX ones. The path hangs on the global
 * g_bMmx, which making a picture sets anew, so UsePath has to follow the pictures whose drawing is
 * checked. Most pixels are read back through GDI, which gives red first, whereas the pictures are
 * filled blue first.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "engine/pixels/core/BlendTables.h"
#include "engine/picture/win32/DIB.h"

namespace {

// A picture of w x h in one colour (blue, green, red) with its alpha plane at `alpha`.
void Make(CDIB& dib, int w, int h, uint8_t b, uint8_t g, uint8_t r, uint8_t alpha = 255) {
    ASSERT_EQ(dib.Create(w, h, 1, 24), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.GetPixel(x, y);
            p[0] = b, p[1] = g, p[2] = r;
        }
    dib.GetAlphaMap()->Fill(alpha);
}

// Through GDI, so that a loop writing beside the DIB section would show.
COLORREF Gdi(const CDIB& dib, int x, int y) {
    // GDI may hold calls back in a batch; the flush finishes them before the section is looked at.
    GdiFlush();
    return ::GetPixel(dib.GetDC(), x, y);
}

// Every operation runs with and without the MMX paths. Each new CDIB sets the flag from the CPU,
// so the tests choose the path after making their pictures.
class DIBDrawTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        CDIB::BuildBlendTables();
        // The plain run needs no MMX and goes ahead on any processor; only the MMX run can be
        // skipped.
        if (GetParam() && !CDIB::DetectMmx()) GTEST_SKIP() << "no MMX";
    }
    // The flag is global, so the processor's own value is put back for whatever test runs next.
    void TearDown() override { g_bMmx = CDIB::DetectMmx(); }
    void UsePath() { g_bMmx = GetParam(); }
};

TEST_P(DIBDrawTest, FillsReachThePaddedSectionRowsAndClip) {
    CDIB dib;
    Make(dib, 5, 3, 0, 0, 0);
    // 5 pixels x 3 bytes = 15, rounded up to a multiple of 4, gives 16 and leaves one padding byte
    // per row.
    ASSERT_EQ(dib.GetStride(), 16);
    UsePath();
    // The 10 x 10 rectangle is cut to columns 1 to 4 and rows 1 to 2. A fill that starts at column
    // 5 has nothing left and gives 2.
    EXPECT_EQ(dib.FillRect(1, 1, 10, 10, 10, 20, 30), 0);
    EXPECT_EQ(Gdi(dib, 4, 2), RGB(10, 20, 30));
    EXPECT_EQ(Gdi(dib, 1, 1), RGB(10, 20, 30));
    EXPECT_EQ(Gdi(dib, 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(Gdi(dib, 4, 0), RGB(0, 0, 0));
    EXPECT_EQ(dib.GetRow(2)[15], 0);  // the row's padding
    EXPECT_EQ(dib.FillRect(5, 0, 2, 2, 1, 1, 1), 2);
}

// Mode 0 copies, mode 1 leaves out pure green source pixels and mode 2 blends by the source's
// alpha plane. For alpha 128: (100 x 128 + 100 x 255 + 255) >> 8 = 38555 >> 8 = 150.
TEST_P(DIBDrawTest, BlitsCopyKeyAndBlendByTheSourcesAlpha) {
    // Each byte of the blend: ((s - d) x a + d x 255 + 255) >> 8.
    struct Case {
        int mode;
        uint8_t alpha;
        bool keyed;
        COLORREF expected;
    } cases[] = {
        {0, 0, false, RGB(200, 200, 200)},  {1, 0, false, RGB(200, 200, 200)},
        {1, 0, true, RGB(100, 100, 100)},   {2, 0, false, RGB(100, 100, 100)},
        {2, 128, false, RGB(150, 150, 150)}, {2, 255, false, RGB(200, 200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " alpha " << int(c.alpha)
                                        << (c.keyed ? " keyed" : ""));
        CDIB dst, src;
        Make(dst, 9, 4, 100, 100, 100);
        if (c.keyed)
            Make(src, 9, 4, 0, 255, 0, c.alpha);
        else
            Make(src, 9, 4, 200, 200, 200, c.alpha);
        UsePath();
        // The 20 x 20 request is cut to 7 x 3 pixels, columns 2 to 8 and rows 1 to 3. The two
        // checks after the loop look just left of that area and just above it.
        EXPECT_EQ(dst.BitBlt(2, 1, 20, 20, &src, 0, 0, c.mode), 0);
        for (int x = 2; x < 9; ++x) EXPECT_EQ(Gdi(dst, x, 3), c.expected) << x;
        EXPECT_EQ(Gdi(dst, 1, 3), RGB(100, 100, 100));
        EXPECT_EQ(Gdi(dst, 8, 0), RGB(100, 100, 100));
    }
    CDIB self;
    Make(self, 4, 4, 1, 2, 3);
    self.GetPixel(0, 0)[0] = 9;
    UsePath();
    EXPECT_EQ(self.BitBlt(1, 0, 3, 4, &self, 0, 0, 0), 0);  // onto itself: nothing
    // The source pixel (0, 0) has blue 9, so a copy one column to the right would show here as 9.
    EXPECT_EQ(self.GetPixel(1, 0)[0], 1);
}

TEST_P(DIBDrawTest, CrossBlendReturnsTheAreaDrawn) {
    CDIB dst, first, second;
    Make(dst, 8, 6, 0, 0, 0);
    Make(first, 8, 6, 0, 0, 0);
    Make(second, 8, 6, 255, 255, 255);
    UsePath();
    // 10 x 10 at (5, 4) is cut to the 8 x 6 picture, and the returned rectangle holds the cut
    // edges, right and bottom exclusive. With nothing left to draw, all four are 0.
    RECT r = dst.CrossBlend(&first, 5, 4, 10, 10, &second, 0, 0, 128);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 8);
    EXPECT_EQ(r.bottom, 6);
    // 128 by the tables, 127 by the MMX groups.
    EXPECT_NEAR(GetBValue(Gdi(dst, 7, 5)), 128, 1);
    EXPECT_NEAR(GetRValue(Gdi(dst, 5, 4)), 128, 1);
    EXPECT_EQ(Gdi(dst, 4, 5), RGB(0, 0, 0));
    EXPECT_EQ(Gdi(dst, 5, 3), RGB(0, 0, 0));
    r = dst.CrossBlend(&first, 8, 0, 4, 4, &second, 0, 0, 128);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
}

// Mask 0 shows the first picture and 255 the second. The area drawn is the overlap of all the
// sizes: 5 columns from the second picture and 2 rows from the mask.
TEST_P(DIBDrawTest, MaskBlendWeighsByTheMaskOverTheCommonArea) {
    CDIB dst, first, second;
    Make(dst, 6, 3, 9, 9, 9);
    Make(first, 6, 3, 0, 0, 0);
    Make(second, 5, 3, 200, 200, 200);
    CAlphaMap mask;
    ASSERT_EQ(mask.Create(6, 2), 0);
    mask.Fill(255);
    mask.GetRow(0)[0] = 0;
    UsePath();
    EXPECT_EQ(dst.MaskBlend(&first, &second, &mask), 0);
    EXPECT_EQ(Gdi(dst, 0, 0), RGB(0, 0, 0));
    EXPECT_NEAR(GetGValue(Gdi(dst, 4, 1)), 200, 1);  // 199 by the MMX groups
    EXPECT_EQ(Gdi(dst, 5, 1), RGB(9, 9, 9));         // beyond the second picture
    EXPECT_EQ(Gdi(dst, 2, 2), RGB(9, 9, 9));         // beyond the mask
    CDIB src;
    Make(src, 2, 2, 1, 1, 1);
    // Making src has set the flag again, so the path is chosen a second time.
    UsePath();
    EXPECT_EQ(dst.ScreenBlt(6, 0, 2, 2, &src, 0, 0), 3);
    EXPECT_EQ(dst.RotateBlt(0, 0, &src, 0, 0, 2, 2, 0, 3.0f), 1);
}

TEST_P(DIBDrawTest, BrightLinesSkipWhereTheirPlaneIs255) {
    CDIB dib;
    Make(dib, 6, 2, 0, 0, 0, 0);
    dib.GetAlphaMap()->GetRow(0)[1] = 255;
    // 254 does not protect a pixel; the line passes over only the byte 255.
    dib.GetAlphaMap()->GetRow(0)[2] = 254;
    UsePath();
    EXPECT_EQ(dib.DrawBrightLine(0, 0, 5, 0, 255), 0);
    EXPECT_EQ(Gdi(dib, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(Gdi(dib, 1, 0), RGB(0, 0, 0));  // its own plane keeps it
    EXPECT_EQ(Gdi(dib, 2, 0), RGB(255, 255, 255));
    CAlphaMap mask;
    ASSERT_EQ(mask.Create(6, 2), 0);
    mask.GetRow(1)[3] = 255;
    EXPECT_EQ(dib.DrawBrightLine(0, 1, 5, 1, 255, &mask), 0);
    EXPECT_EQ(Gdi(dib, 3, 1), RGB(0, 0, 0));
    EXPECT_EQ(Gdi(dib, 1, 1), RGB(255, 255, 255));  // the given plane, not its own
}

TEST_P(DIBDrawTest, ZoomRaisesTheDestinationPlane) {
    CDIB dst, src;
    Make(dst, 8, 8, 0, 0, 0, 0);
    Make(src, 4, 4, 60, 70, 80, 255);
    UsePath();
    // The source is drawn from (2, 2), so (3, 3) takes both its colour and its alpha 255, while
    // (1, 1) keeps colour and plane at 0.
    EXPECT_EQ(dst.ZoomBlt(2, 2, &src, 1024), 0);
    EXPECT_EQ(Gdi(dst, 3, 3), RGB(80, 70, 60));
    EXPECT_EQ(dst.GetAlphaMap()->GetRow(3)[3], 255);
    EXPECT_EQ(dst.GetAlphaMap()->GetRow(1)[1], 0);
    EXPECT_EQ(Gdi(dst, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dst.ZoomBlt(0, 0, &src, 0), 1);
    // A picture without pixels: 1 as the destination, 2 as the source.
    CDIB empty;
    EXPECT_EQ(empty.ZoomBlt(0, 0, &src, 1024), 1);
    EXPECT_EQ(dst.ZoomBlt(0, 0, &empty, 1024), 2);
}

TEST_P(DIBDrawTest, WholePictureEffects) {
    CDIB dib;
    Make(dib, 3, 2, 10, 20, 30);
    UsePath();
    dib.Negative();
    // Make was given blue 10, green 20, red 30, so the inverse read red first is 225, 235, 245.
    EXPECT_EQ(Gdi(dib, 2, 1), RGB(225, 235, 245));
    // Strength 255 replaces the old colour completely.
    EXPECT_EQ(dib.Tone(255, 1, 2, 3), 0);
    EXPECT_EQ(Gdi(dib, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dib.ToneRect(3, 0, 1, 1, 255, 9, 9, 9), 1);
    CDIB add;
    Make(add, 1, 1, 250, 250, 250);
    UsePath();
    EXPECT_EQ(dib.StretchAddBlt(0, 0, 3, 2, &add), 0);
    // The single pixel is spread over the whole picture and added to (1, 2, 3): 1 + 250 = 251,
    // with no channel reaching 255.
    EXPECT_EQ(Gdi(dib, 1, 1), RGB(251, 252, 253));
}

INSTANTIATE_TEST_SUITE_P(Paths, DIBDrawTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param ? "Mmx" : "Plain";
                         });

}  // namespace
