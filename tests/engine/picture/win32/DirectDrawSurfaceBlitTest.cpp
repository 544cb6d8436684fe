// The surface operations over DirectDraw: locking, clipping results, dirty rectangles and the
// picture's own forms in format 0. The pixel arithmetic itself is tested with the pixel loops.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/EffectKernels.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"

namespace {

// Opens DirectDraw for each test and closes it afterwards. The display's format must not be
// PIXEL_FORMAT_GDI, because most tests here check the operations for the other formats; the one
// for format 0 asks for that format itself.
class SurfaceBlitTest : public DirectDrawFixture {
protected:
    // The blend tables do not depend on a surface, so one build serves the whole suite.
    static void SetUpTestSuite() { BuildBlendTables(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("blits"));
        ASSERT_NE(m_Format, PIXEL_FORMAT_GDI);
    }
    void TearDown() override { CloseDirectDraw(); }
    // Reads one pixel as the raw number that PackColour would give. Only the pixel's own bytes are
    // copied into a zeroed value, and the mask drops bits that carry no colour, so the results can
    // be compared directly in 16-bit and 32-bit formats alike.
    uint32_t Pixel(CDirectDrawSurface& s, int x, int y) {
        uint8_t* p = s.Lock();
        uint32_t v = 0;
        int bpp = BytesPerPixel(s.GetFormat());
        // Rows are found by the surface's pitch, which may be larger than width x bytes per pixel.
        std::memcpy(&v, p + y * s.GetPitch() + x * bpp, bpp);
        s.Unlock();
        return v & ColourKeyMaskOf(s.GetFormat());
    }
    RECT Dirty(CDirectDrawSurface& s) {
        RECT r;
        s.GetDirtyRect(&r);
        return r;
    }
};

TEST_F(SurfaceBlitTest, BitBltCopiesClipsAndMarksTheArea) {
    CDirectDrawSurface dst, src, none;
    ASSERT_EQ(dst.CreateSurface(20, 10, CDirectDrawSurface::kCapsSystemMemory), 0);
    ASSERT_EQ(src.CreateSurface(8, 8, CDirectDrawSurface::kCapsSystemMemory), 0);
    src.Fill(255, 0, 0);
    // Columns -4 to -1 fall off the left edge and rows 10 to 13 off the bottom. What is left is 4
    // x 4 pixels, and the dirty rectangle is that cut area, (0, 6) to (4, 10), not the one asked
    // for.
    ASSERT_EQ(dst.BitBlt(-4, 6, 8, 8, &src, 0, 0, 0), 0);
    RECT r = Dirty(dst);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(Pixel(dst, 3, 9), PackColour(m_Format, 255, 0, 0));
    EXPECT_EQ(Pixel(dst, 4, 9), 0u);
    dst.ClearDirtyRect();
    // The blit starts at the right edge, so nothing is left after clipping: the result is 1 and
    // the surface stays unmarked.
    EXPECT_EQ(dst.BitBlt(20, 0, 8, 8, &src, 0, 0, 1), 1);
    EXPECT_FALSE(dst.IsDirty());
    // A source that has no surface gives 3, which differs from the 1 for a blit clipped away.
    EXPECT_EQ(dst.BitBlt(0, 0, 8, 8, &none, 0, 0, 0), 3);
    // Mode 2 blends by the source's plane, which a blank surface has all zero.
    EXPECT_EQ(dst.BitBlt(10, 0, 8, 8, &src, 0, 0, 2), 0);
    EXPECT_EQ(Pixel(dst, 10, 0), 0u);
    src.GetAlphaMap()->Fill(255);
    EXPECT_EQ(dst.BitBlt(10, 0, 8, 8, &src, 0, 0, 2), 0);
    EXPECT_EQ(Pixel(dst, 10, 0), PackColour(m_Format, 255, 0, 0));
    // These two blends refuse the destination as its own source and give 4.
    EXPECT_EQ(dst.InnerAlphaBlt(0, 0, 2, 2, &dst, 0, 0), 4);
    EXPECT_EQ(dst.BitBltAlpha(0, 0, 2, 2, &dst, 0, 0, 255), 4);
}

TEST_F(SurfaceBlitTest, FillResultsAndDirtyRectangle) {
    CDirectDrawSurface s, none;
    ASSERT_EQ(s.CreateSurface(6, 4, CDirectDrawSurface::kCapsSystemMemory), 0);
    // A width of 0 gives 2 and must not mark the surface as dirty.
    EXPECT_EQ(s.FillRect(0, 0, 0, 5, 1, 2, 3), 2);
    EXPECT_FALSE(s.IsDirty());
    none.SetFormat(m_Format);
    // A format alone is not enough: without a surface behind it the fill gives 3.
    EXPECT_EQ(none.FillRect(0, 0, 5, 5, 1, 2, 3), 3);
    EXPECT_EQ(s.Fill(0, 0, 255), 0);
    RECT r = Dirty(s);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(Pixel(s, 5, 3), PackColour(m_Format, 0, 0, 255));
}

// Weight 0 draws nothing at all, so the destination keeps its blue and does not become the first
// picture. A weight in between mixes the two and returns the area. Weight 255 shows the second
// picture alone, yet the returned right edge is 0, so a caller can't take an empty rectangle to
// mean that nothing changed.
TEST_F(SurfaceBlitTest, CrossBlendWeights) {
    CDirectDrawSurface dst, first, second;
    for (auto* s : {&dst, &first, &second})
        ASSERT_EQ(s->CreateSurface(8, 8, CDirectDrawSurface::kCapsSystemMemory), 0);
    first.Fill(0, 0, 0);
    second.Fill(255, 255, 255);
    dst.Fill(0, 0, 255);
    dst.ClearDirtyRect();
    RECT r = dst.CrossBlend(&first, 0, 0, 8, 8, &second, 0, 0, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(Pixel(dst, 1, 1), PackColour(m_Format, 0, 0, 255));
    EXPECT_FALSE(dst.IsDirty());
    r = dst.CrossBlend(&first, 2, 2, 4, 4, &second, 0, 0, 128);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 6);
    EXPECT_TRUE(dst.IsDirty());
    // Any mix of black and white is a grey, so a pixel that is still blue was not drawn.
    EXPECT_NE(Pixel(dst, 3, 3), PackColour(m_Format, 0, 0, 255));
    r = dst.CrossBlend(&first, 0, 0, 8, 8, &second, 0, 0, 255);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(Pixel(dst, 7, 7), PackColour(m_Format, 255, 255, 255));
}

// An empty source or destination size gives 1, while a destination wholly outside the surface
// gives 2.
TEST_F(SurfaceBlitTest, StretchBltScalesThroughDirectDraw) {
    CDirectDrawSurface dst, src;
    ASSERT_EQ(dst.CreateSurface(8, 8, CDirectDrawSurface::kCapsSystemMemory), 0);
    ASSERT_EQ(src.CreateSurface(2, 2, CDirectDrawSurface::kCapsSystemMemory), 0);
    src.Fill(0, 255, 255);
    EXPECT_EQ(dst.StretchBlt(0, 0, 4, 4, &src, 0, 0, 2, 2), 0);
    EXPECT_EQ(Pixel(dst, 3, 3), PackColour(m_Format, 0, 255, 255));
    // The scaled picture covers columns and rows 0 to 3, so (4, 4) is the first pixel diagonally
    // beyond it.
    EXPECT_EQ(Pixel(dst, 4, 4), 0u);
    EXPECT_EQ(dst.StretchBlt(0, 0, 0, 4, &src, 0, 0, 2, 2), 1);
    EXPECT_EQ(dst.StretchBlt(0, 0, 4, 4, &src, 0, 0, 0, 2), 1);
    EXPECT_EQ(dst.StretchBlt(9, 0, 4, 4, &src, 0, 0, 2, 2), 2);
}

TEST_F(SurfaceBlitTest, EffectsReachThePixels) {
    CDirectDrawSurface s, src;
    ASSERT_EQ(s.CreateSurface(8, 8, CDirectDrawSurface::kCapsSystemMemory), 0);
    ASSERT_EQ(src.CreateSurface(4, 4, CDirectDrawSurface::kCapsSystemMemory), 0);
    src.Fill(255, 255, 255);
    src.GetAlphaMap()->Fill(255);
    EXPECT_EQ(s.Tone(255, 0, 0, 255), 0);
    // Blue, exactly in 8888 and one step short in the 16-bit formats.
    uint32_t blue = Pixel(s, 0, 0);
    // In a 16-bit format the blue field can stop at 30 instead of 31. 247 stands for that value,
    // since its top five bits are 247 >> 3 = 30.
    EXPECT_TRUE(blue == PackColour(m_Format, 0, 0, 255) || blue == PackColour(m_Format, 0, 0, 247))
        << blue;
    // At 1024 the 4 x 4 source keeps its size: (3, 3) is covered and (4, 3) is not. The drawing
    // also raises the surface's own alpha plane to 255.
    EXPECT_EQ(s.ZoomBlt(0, 0, &src, 1024), 0);
    EXPECT_EQ(s.GetAlphaMap()->GetRow(0)[0], 255);
    EXPECT_NE(Pixel(s, 3, 3), blue);
    EXPECT_EQ(Pixel(s, 4, 3), blue);
    // Angle 0 at scale 1024 puts the source unchanged on columns and rows 4 to 7, while a scale of
    // 3 is refused with 1.
    EXPECT_EQ(s.RotateBlt(4, 4, &src, 0, 0, 4, 4, 0, 1024.0f), 0);
    EXPECT_EQ(Pixel(s, 7, 7), PackColour(m_Format, 255, 255, 255));
    EXPECT_EQ(s.RotateBlt(4, 4, &src, 0, 0, 4, 4, 0, 3.0f), 1);
    EXPECT_EQ(s.StretchAddBlt(0, 0, 0, 8, &src), 3);
}

// Every field or byte inverted: (10, 20, 30) becomes (245, 235, 225) in every format, and a second
// pass gives the picture back.
TEST_F(SurfaceBlitTest, NegativeInvertsEveryPixel) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(5, 3, CDirectDrawSurface::kCapsSystemMemory), 0);
    s.Fill(10, 20, 30);
    s.Negative();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(Pixel(s, x, y), PackColour(m_Format, 245, 235, 225)) << x << "," << y;
    s.Negative();
    EXPECT_EQ(Pixel(s, 4, 2), PackColour(m_Format, 10, 20, 30));
}

// Level 255 on black gives white (555: (31 x 255) >> 8 = 30 per field); the surface's own plane
// keeps every pixel whose byte is not 0.
TEST_F(SurfaceBlitTest, BrightLineLightsThePixelsItsPlaneLeaves) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(8, 3, CDirectDrawSurface::kCapsSystemMemory), 0);
    s.Fill(0, 0, 0);
    // A byte of 1 is enough here to keep a pixel dark.
    s.GetAlphaMap()->GetRow(1)[3] = 1;
    // 0x7BDE is 30 in each of the three five-bit fields; the other formats reach full white.
    uint32_t lit = m_Format == PIXEL_FORMAT_555 ? 0x7BDEu : PackColour(m_Format, 255, 255, 255);
    // The line runs past both sides and is cut to columns 0 to 7, with the rows above and below
    // left black.
    EXPECT_EQ(s.DrawBrightLine(-4, 1, 20, 1, 255), 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(s, x, 1), x == 3 ? 0u : lit) << x;
    EXPECT_EQ(Pixel(s, 0, 0), 0u);
    EXPECT_EQ(Pixel(s, 0, 2), 0u);
    // The given plane instead of its own.
    CAlphaMap mask;
    ASSERT_EQ(mask.Create(8, 3), 0);
    mask.GetRow(2)[5] = 255;
    EXPECT_EQ(s.DrawBrightLineMasked(0, 2, 7, 2, 255, &mask), 0);
    EXPECT_EQ(Pixel(s, 5, 2), 0u);
    EXPECT_EQ(Pixel(s, 3, 2), lit);
    // A line wholly above the surface is no error and still gives 0.
    EXPECT_EQ(s.DrawBrightLine(0, -5, 7, -1, 255), 0);
}

// From the generator's start, 1 x 1103515245 + 12345 = 0x41C67EA6: the first pair is the grey 0xC6.
TEST_F(SurfaceBlitTest, NoiseWritesGreyPairs) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(5, 2, CDirectDrawSurface::kCapsSystemMemory), 0);
    s.Fill(1, 2, 3);
    uint32_t before = Pixel(s, 0, 0);
    // The generator's state is global, so it is set here to make the greys the same on each run.
    // The grey is bits 16 to 23 of the new state: (0x41C67EA6 >> 16) & 0xFF = 0xC6.
    g_NoiseState = 1;
    EXPECT_EQ(s.Noise(0, 0, 5, 1), 0);
    EXPECT_EQ(Pixel(s, 0, 0), PackColour(m_Format, 0xC6, 0xC6, 0xC6));
    EXPECT_EQ(Pixel(s, 1, 0), Pixel(s, 0, 0));
    EXPECT_EQ(Pixel(s, 2, 0), Pixel(s, 3, 0));
    EXPECT_NE(Pixel(s, 2, 0), before);
    EXPECT_EQ(Pixel(s, 4, 0), before) << "the odd last pixel";
    EXPECT_EQ(Pixel(s, 0, 1), before) << "outside the rectangle";
}

TEST_F(SurfaceBlitTest, DrawAlphaMapShowsThePlaneAsGrey) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(4, 2, CDirectDrawSurface::kCapsSystemMemory), 0);
    s.Fill(0, 0, 255);
    CAlphaMap plane;
    ASSERT_EQ(plane.Create(3, 3), 0);
    plane.GetRow(1)[1] = 200;
    // Starting at (1, 1) leaves 2 x 2 bytes of the 3 x 3 plane. The byte 200 lands on pixel (0,
    // 0), and the plane's (2, 2), which is 0, turns pixel (1, 1) from blue to black.
    EXPECT_EQ(s.DrawAlphaMap(0, 0, 4, 2, &plane, 1, 1), 0);
    EXPECT_EQ(Pixel(s, 0, 0), PackColour(m_Format, 200, 200, 200));
    EXPECT_EQ(Pixel(s, 1, 1), 0u);
    EXPECT_EQ(Pixel(s, 2, 0), PackColour(m_Format, 0, 0, 255)) << "beyond the plane";
    EXPECT_EQ(s.DrawAlphaMap(4, 0, 2, 2, &plane, 0, 0), 1);
}

// With PIXEL_FORMAT_GDI the same calls run the picture's own code, whose results differ: a fill
// leaves the dirty rectangle alone, and a blit of the surface onto itself gives 0 without drawing.
TEST_F(SurfaceBlitTest, FormatZeroRunsThePicturesOwnForms) {
    CDirectDrawSurface s, src;
    ASSERT_EQ(s.Create(nullptr, 6, 4, CDirectDrawSurface::kCapsSystemMemory, PIXEL_FORMAT_GDI), 0);
    ASSERT_EQ(src.Create(nullptr, 6, 4, CDirectDrawSurface::kCapsSystemMemory, PIXEL_FORMAT_GDI),
              0);
    EXPECT_EQ(s.FillRect(0, 0, 6, 4, 10, 20, 30), 0);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(Pixel(s, 5, 3), PackColour(PIXEL_FORMAT_GDI, 10, 20, 30));
    EXPECT_EQ(s.BitBlt(1, 0, 5, 4, &s, 0, 0, 0), 0);
    EXPECT_EQ(Pixel(s, 5, 3), PackColour(PIXEL_FORMAT_GDI, 10, 20, 30));
    EXPECT_EQ(s.BitBlt(0, 0, 6, 4, &src, 0, 0, 0), 0);
    // The source was never filled, so its copy turns the picture black.
    EXPECT_EQ(Pixel(s, 5, 3), 0u);
    EXPECT_EQ(s.RotateBltAlpha(0, 0, &src, 0, 0, 6, 4, 0, 1024.0f, -1024, -1024), 2);
    // Noise and the grey plane have no picture form: nothing is drawn, the generator stays.
    s.FillRect(0, 0, 6, 4, 10, 20, 30);
    // Both calls below give 0 although they draw nothing, so the generator's state and the pixels
    // are what show it.
    uint32_t state = g_NoiseState;
    EXPECT_EQ(s.Noise(0, 0, 6, 4), 0);
    EXPECT_EQ(g_NoiseState, state);
    src.GetAlphaMap()->Fill(200);
    EXPECT_EQ(s.DrawAlphaMap(0, 0, 6, 4, src.GetAlphaMap(), 0, 0), 0);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(s, x, 1), PackColour(PIXEL_FORMAT_GDI, 10, 20, 30));
    s.Negative();
    EXPECT_EQ(Pixel(s, 2, 2), PackColour(PIXEL_FORMAT_GDI, 245, 235, 225));
    // The picture's line skips only where its own plane is 255.
    s.GetAlphaMap()->GetRow(3)[1] = 255;
    // A byte of 1 would keep this pixel in the other formats; here the line still lights it.
    s.GetAlphaMap()->GetRow(3)[2] = 1;
    EXPECT_EQ(s.DrawBrightLine(0, 3, 5, 3, 255), 0);
    EXPECT_EQ(Pixel(s, 1, 3), PackColour(PIXEL_FORMAT_GDI, 245, 235, 225));
    EXPECT_EQ(Pixel(s, 2, 3), PackColour(PIXEL_FORMAT_GDI, 255, 255, 255));
}

}  // namespace
