#include "presentation/text/core/GlyphBlitters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/pixels/core/PixelFormat.h"

namespace {

constexpr size_t kImageBytes = size_t(kGlyphImagePitch) * kGlyphImageHeight;

// The work images of one glyph, with ink set by hand where GDI would have drawn.
struct Work {
    explicit Work(int format)
        : intermediate(size_t(kGlyphImageWidth) * kGlyphImageHeight * BytesPerPixel(format), 0),
          format(format) {}
    std::vector<uint8_t> glyph = std::vector<uint8_t>(kImageBytes, 0);
    std::vector<uint8_t> marker = std::vector<uint8_t>(kImageBytes, 0);
    std::vector<uint8_t> intermediate;
    int format;
    void Ink(int x, int y) { glyph[size_t(y) * kGlyphImagePitch + size_t(x) * 3] = 1; }
    GlyphImages Images() {
        return {glyph.data(), marker.data(),
                {intermediate.data(), kGlyphImageWidth * BytesPerPixel(format), kGlyphImageWidth,
                 kGlyphImageHeight, format}};
    }
};

// A target of exactly width x height pixels, so that a write past it is caught.
struct Target {
    Target(int f, int32_t w, int32_t h)
        : format(f), width(w), height(h), bits(size_t(w) * h * BytesPerPixel(f), 0),
          alpha(size_t(w) * h, 0) {}
    int format;
    int32_t width, height;
    std::vector<uint8_t> bits;
    std::vector<uint8_t> alpha;
    PixelView View() { return {bits.data(), width * BytesPerPixel(format), width, height, format}; }
    PlaneView Alpha() { return {alpha.data(), width, width, height}; }
    uint32_t Pixel(int x, int y) const {
        uint32_t v = 0;
        std::memcpy(&v, &bits[(size_t(y) * width + x) * BytesPerPixel(format)],
                    size_t(BytesPerPixel(format)));
        return v;
    }
    void SetPixel(int x, int y, uint32_t v) {
        std::memcpy(&bits[(size_t(y) * width + x) * BytesPerPixel(format)], &v,
                    size_t(BytesPerPixel(format)));
    }
    uint8_t& A(int x, int y) { return alpha[size_t(y) * width + x]; }
};

// The double-size sample of box pixel (c, r).
int S(int c) { return 8 + 2 * c; }

TEST(GlyphBlitters, HardStyleSetsInkedPixelsOpaqueAndLeavesTheRest) {
    Work work(PIXEL_FORMAT_565);
    work.Ink(4 + 0, 4 + 0);
    work.Ink(4 + 2, 4 + 1);
    Target t(PIXEL_FORMAT_565, 16, 8);
    t.SetPixel(2, 1, 0x1234);
    t.A(2, 1) = 7;
    BlitGlyph(TEXT_STYLE_HARD, work.Images(), t.View(), t.Alpha(), 1, 1, 4, 4, {255, 0, 0});
    EXPECT_EQ(0xF800u, t.Pixel(1, 1));
    EXPECT_EQ(255, t.A(1, 1));
    EXPECT_EQ(0xF800u, t.Pixel(3, 2));
    EXPECT_EQ(0x1234u, t.Pixel(2, 1));
    EXPECT_EQ(7, t.A(2, 1));
}

TEST(GlyphBlitters, SmoothStyleCompositesTheCoverage) {
    // Format 0 samples eight neighbours: all inked is full coverage; m, up, left and the upper
    // right are K = 4, P = 127.
    Work work(PIXEL_FORMAT_GDI);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) work.Ink(S(0) + x, S(0) + y);
    for (auto [x, y] : {std::pair{0, 0}, {0, -1}, {-1, 0}, {1, -1}}) work.Ink(S(4) + x, S(0) + y);
    Target t(PIXEL_FORMAT_GDI, 12, 2);
    BlitGlyph(TEXT_STYLE_SMOOTH, work.Images(), t.View(), t.Alpha(), 0, 0, 6, 1, {10, 20, 30});
    EXPECT_EQ(0x0A141Eu, t.Pixel(0, 0));  // bytes blue, green, red
    EXPECT_EQ(255, t.A(0, 0));
    EXPECT_EQ(0x0A141Eu, t.Pixel(4, 0));
    EXPECT_EQ(127, t.A(4, 0));
    EXPECT_EQ(0u, t.Pixel(2, 0));  // no coverage: untouched
    EXPECT_EQ(0, t.A(2, 0));
}

TEST(GlyphBlitters, SmoothStyleOverAnOpaquePixelBlendsIt) {
    // Sixteen samples: m, up and down give K = 8, P = 127; over alpha 255, N = 128.
    Work work(PIXEL_FORMAT_8888);
    for (int y = -1; y <= 1; ++y) work.Ink(S(0), S(0) + y);
    Target t(PIXEL_FORMAT_8888, 2, 1);
    t.SetPixel(0, 0, 0x00C86432);  // 200, 100, 50
    t.A(0, 0) = 255;
    BlitGlyph(TEXT_STYLE_SMOOTH, work.Images(), t.View(), t.Alpha(), 0, 0, 1, 1, {0, 255, 100});
    const uint32_t r = 200 * 128 / 255, g = (100 * 128 + 255 * 127) / 255,
                   b = (50 * 128 + 100 * 127) / 255;
    EXPECT_EQ(r << 16 | g << 8 | b, t.Pixel(0, 0));
    EXPECT_EQ(255, t.A(0, 0));
}

TEST(GlyphBlitters, TheBoxIsCutAtTheTargetsEdges) {
    Work work(PIXEL_FORMAT_8888);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) work.Ink(x, y);
    // Rows below the target's bottom and columns past its right edge are not written: the
    // target has no byte beyond its last pixel.
    Target t(PIXEL_FORMAT_8888, 10, 6);
    BlitGlyph(TEXT_STYLE_HARD, work.Images(), t.View(), t.Alpha(), 7, 3, 4, 8, {255, 255, 255});
    EXPECT_EQ(0x00FFFFFFu, t.Pixel(9, 5));
    EXPECT_EQ(0x00FFFFFFu, t.Pixel(7, 3));
    // A box running past the right edge does not spill into the next row.
    EXPECT_EQ(0u, t.Pixel(0, 4));
    EXPECT_EQ(0u, t.Pixel(6, 3));
    EXPECT_EQ(0u, t.Pixel(9, 2));
    // Negative positions lose their outside part.
    Target u(PIXEL_FORMAT_8888, 4, 4);
    BlitGlyph(TEXT_STYLE_SMOOTH, work.Images(), u.View(), u.Alpha(), -3, -2, 4, 4, {255, 255, 255});
    EXPECT_EQ(255, u.A(0, 0));
}

struct LayoutCase {
    int32_t style, format, w, h, escapement;
    bool draws, doubled;
    int32_t fontHeight, clearWidth, clearRows, originX, originY;
};

TEST(GlyphBlitters, LayoutOfTheMaskByStyleAndSize) {
    const LayoutCase cases[] = {
        {TEXT_STYLE_HARD, PIXEL_FORMAT_565, 20, 20, 0, true, false, 20, 48, 28, 4, 4},
        {TEXT_STYLE_HARD, PIXEL_FORMAT_565, 20, 20, 2700, true, false, 20, 48, 28, 24, 4},
        {TEXT_STYLE_SMOOTH, PIXEL_FORMAT_8888, 20, 20, 0, true, true, 40, 96, 56, 8, 8},
        {TEXT_STYLE_SMOOTH, PIXEL_FORMAT_8888, 20, 20, 2700, true, true, 40, 96, 56, 48, 8},
        // The double-size work area fits 640 x 480 up to w 156 and h 232.
        {TEXT_STYLE_SOFT, PIXEL_FORMAT_888, 156, 232, 0, true, true, 464, 640, 480, 8, 8},
        {TEXT_STYLE_SOFT, PIXEL_FORMAT_888, 157, 20, 0, false, true, 40, 644, 56, 8, 8},
        {TEXT_STYLE_OUTLINED, PIXEL_FORMAT_GDI, 20, 233, 0, false, true, 466, 96, 482, 8, 8},
        {TEXT_STYLE_HARD, PIXEL_FORMAT_8888, 317, 20, 0, false, false, 20, 642, 28, 4, 4},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.w << "x" << c.h);
        const GlyphLayout g = LayoutGlyph(c.style, c.format, c.w, c.h, c.escapement);
        EXPECT_EQ(c.draws, g.draws);
        EXPECT_EQ(c.doubled, g.doubled);
        EXPECT_EQ(c.fontHeight, g.fontHeight);
        EXPECT_EQ(c.clearWidth, g.clearWidth);
        EXPECT_EQ(c.clearRows, g.clearRows);
        EXPECT_EQ(c.originX, g.originX);
        EXPECT_EQ(c.originY, g.originY);
    }
    for (int32_t style : {int32_t(TEXT_STYLE_BLANK), int32_t(TEXT_STYLE_BLANK_TOO), 7, -1})
        EXPECT_FALSE(LayoutGlyph(style, PIXEL_FORMAT_8888, 20, 20, 0).draws) << style;
    EXPECT_FALSE(LayoutGlyph(TEXT_STYLE_HARD, 777, 20, 20, 0).draws);
}

TEST(GlyphBlitters, OutlinedStyleDrawsTextGreyAndBlackBlocks) {
    // One inked double-size pixel at box pixel (2, 2): its block holds the text colour, two grey
    // neighbours and a black corner; two pixels away the marker still holds (a black block).
    Work work(PIXEL_FORMAT_565);
    work.Ink(S(2), S(2));
    Target t(PIXEL_FORMAT_565, 8, 4);
    t.SetPixel(3, 2, 0x5555);
    t.SetPixel(4, 2, 0x1111);
    BlitGlyph(TEXT_STYLE_OUTLINED, work.Images(), t.View(), t.Alpha(), 0, 0, 4, 4, {255, 0, 0});
    // Channels 5-6-5: text (31, 0, 0), grey (15, 31, 15), black: averages (15, 15, 7).
    EXPECT_EQ(15u << 11 | 15u << 5 | 7u, t.Pixel(2, 2));
    EXPECT_EQ(255, t.A(2, 2));
    EXPECT_EQ(0u, t.Pixel(3, 2));
    EXPECT_EQ(255, t.A(3, 2));
    EXPECT_EQ(0x1111u, t.Pixel(4, 2));
    EXPECT_EQ(0, t.A(4, 2));
}

TEST(GlyphBlitters, OutlinedAndBlendedStyleSoftensTheSameShape) {
    Work work(PIXEL_FORMAT_8888);
    work.Ink(S(2), S(2));
    Target t(PIXEL_FORMAT_8888, 8, 4);
    BlitGlyph(TEXT_STYLE_OUTLINED_SMOOTH, work.Images(), t.View(), t.Alpha(), 0, 0, 4, 4,
              {255, 255, 255});
    EXPECT_GT(t.A(2, 2), 0);
    EXPECT_LT(t.A(2, 2), 255);
    EXPECT_EQ(0, t.A(5, 2));
}

TEST(GlyphBlitters, SoftStyleThickensWithinItsArea) {
    Work work(PIXEL_FORMAT_8888);
    work.Ink(20, 20);    // box pixel (6, 6)
    work.Ink(110, 20);   // beyond the 100-pixel area: cut
    Target t(PIXEL_FORMAT_8888, 60, 8);
    BlitGlyph(TEXT_STYLE_SOFT, work.Images(), t.View(), t.Alpha(), 0, 0, 30, 8, {255, 255, 255});
    EXPECT_EQ(255, t.A(6, 6));
    // Three double-size pixels out: only the right-hand samples at 17 are set, K = 3.
    EXPECT_EQ((3 * 255) >> 4, t.A(4, 6));
    EXPECT_EQ(0, t.A(3, 6));
    EXPECT_EQ(0, t.A(51, 6));
    // In format 0 the soft style is the smooth one.
    Work dib(PIXEL_FORMAT_GDI);
    dib.Ink(S(1), S(1));
    Target a(PIXEL_FORMAT_GDI, 4, 4), b(PIXEL_FORMAT_GDI, 4, 4);
    BlitGlyph(TEXT_STYLE_SOFT, dib.Images(), a.View(), a.Alpha(), 0, 0, 2, 2, {1, 2, 3});
    BlitGlyph(TEXT_STYLE_SMOOTH, dib.Images(), b.View(), b.Alpha(), 0, 0, 2, 2, {1, 2, 3});
    EXPECT_EQ(a.bits, b.bits);
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(31, a.A(1, 1));
}

TEST(GlyphBlitters, ClearingTouchesOnlyTheGlyphsArea) {
    Work work(PIXEL_FORMAT_8888);
    std::fill(work.glyph.begin(), work.glyph.end(), 1);
    std::fill(work.marker.begin(), work.marker.end(), 1);
    const GlyphLayout g = LayoutGlyph(TEXT_STYLE_OUTLINED_SMOOTH, PIXEL_FORMAT_8888, 10, 10, 0);
    ClearGlyphImages(work.Images(), g, TEXT_STYLE_OUTLINED_SMOOTH);
    const size_t row = size_t(g.clearRows - 1) * kGlyphImagePitch;
    EXPECT_EQ(0, work.glyph[row + size_t(g.clearWidth) * 3 - 1]);
    EXPECT_EQ(1, work.glyph[row + size_t(g.clearWidth) * 3]);
    EXPECT_EQ(1, work.glyph[row + kGlyphImagePitch]);
    EXPECT_EQ(0, work.marker[row]);
    // The hard style keeps the marker.
    std::fill(work.marker.begin(), work.marker.end(), 1);
    ClearGlyphImages(work.Images(), LayoutGlyph(TEXT_STYLE_HARD, PIXEL_FORMAT_8888, 10, 10, 0),
                     TEXT_STYLE_HARD);
    EXPECT_EQ(1, work.marker[0]);
}

}  // namespace
