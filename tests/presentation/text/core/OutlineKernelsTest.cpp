#include "presentation/text/core/OutlineKernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/pixels/core/PixelFormat.h"

namespace {

constexpr int32_t kPlane = kOutlinePlaneWidth * kOutlinePlaneHeight;

// The three planes of one glyph, with the mask filled by a rule.
struct Planes {
    std::vector<uint8_t> mask = std::vector<uint8_t>(kPlane, 0);
    std::vector<uint8_t> coverage = std::vector<uint8_t>(kPlane, 0);
    std::vector<uint8_t> edge = std::vector<uint8_t>(kPlane, 0);
    OutlinePlanes View() { return {mask.data(), coverage.data(), edge.data()}; }
    uint8_t T(int u, int v) const { return coverage[v * kOutlinePlaneWidth + u]; }
    uint8_t E(int u, int v) const { return edge[v * kOutlinePlaneWidth + u]; }
    // The double-size drawing inked over the square [0, side) x [0, side).
    void Ink(int side) {
        for (int y = 0; y < side; ++y) std::memset(&mask[y * kOutlinePlaneWidth], 255, side);
    }
};

// A target of exactly width x height pixels (no spare bytes, so a write past it is caught) and its
// alpha plane.
struct Target {
    int format;
    int32_t width, height;
    std::vector<uint8_t> bits;
    std::vector<uint8_t> alpha;
    Target(int f, int32_t w, int32_t h)
        : format(f), width(w), height(h), bits(size_t(w) * h * BytesPerPixel(f), 0),
          alpha(size_t(w) * h, 0) {}
    PixelView View() { return {bits.data(), width * BytesPerPixel(format), width, height, format}; }
    PlaneView Alpha() { return {alpha.data(), width, width, height}; }
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = &bits[(size_t(y) * width + x) * BytesPerPixel(format)];
        uint32_t v = 0;
        std::memcpy(&v, p, size_t(BytesPerPixel(format)));
        return v;
    }
    uint8_t A(int x, int y) const { return alpha[size_t(y) * width + x]; }
};

TEST(OutlineKernels, CoverageAndEdgeCoverTheirSquaresAndNoMore) {
    Planes p;
    p.Ink(2 * 20 + 4);
    BuildOutlinePlanes(p.View(), 20);
    // Size 20: T covers 21 x 21, E 22 x 22.
    EXPECT_EQ(255, p.T(20, 20));
    EXPECT_EQ(0, p.T(21, 0));
    EXPECT_EQ(0, p.T(0, 21));
    EXPECT_EQ(255, p.E(0, 0));   // four neighbours of 127, capped
    EXPECT_EQ(127, p.E(21, 21)); // one inked neighbour
    EXPECT_EQ(0, p.E(22, 0));
    EXPECT_EQ(0, p.E(0, 22));
}

TEST(OutlineKernels, CoverageAveragesTwoByTwo) {
    Planes p;
    p.mask[0] = 255;
    p.mask[1] = 254;
    BuildOutlinePlanes(p.View(), 4);
    EXPECT_EQ((255 + 254) / 4, p.T(0, 0));
    EXPECT_EQ(0, p.T(1, 0));
    EXPECT_EQ(127 / 2, p.E(1, 1));
}

TEST(OutlineKernels, EdgeBoxTakesTheEdgeColourAndAddsToTheAlpha) {
    Planes p;
    p.Ink(2 * 20 + 4);
    BuildOutlinePlanes(p.View(), 20);
    Target t(PIXEL_FORMAT_8888, 40, 40);
    t.alpha[t.width * 21 + 23] = 200;  // plus E = 127: capped at 255
    t.alpha[t.width * 22 + 2] = 9;     // E = 0 here: unchanged
    OutlineEdgePass(t.View(), t.Alpha(), p.View(), 20, 2, 0, {10, 20, 30});
    // The edge box is 24 x 24 at (2, 0).
    EXPECT_EQ(0x000A141Eu, t.Pixel(2, 0));
    EXPECT_EQ(0x000A141Eu, t.Pixel(25, 23));
    EXPECT_EQ(0u, t.Pixel(26, 0));
    EXPECT_EQ(0u, t.Pixel(2, 24));
    EXPECT_EQ(0u, t.Pixel(1, 0));
    EXPECT_EQ(255, t.A(2, 0));
    EXPECT_EQ(255, t.A(23, 21));
    EXPECT_EQ(9, t.A(2, 22));
}

TEST(OutlineKernels, TextBlendsByCoverageOverTheEdge) {
    Planes p;
    p.mask[0] = p.mask[1] = p.mask[800] = p.mask[801] = 255;  // T(0, 0) = 255
    p.mask[2] = 255;                                          // T(1, 0) = 63
    BuildOutlinePlanes(p.View(), 20);
    Target t(PIXEL_FORMAT_888, 30, 30);
    OutlineEdgePass(t.View(), t.Alpha(), p.View(), 20, 0, 0, {255, 255, 255});
    OutlineTextPass(t.View(), p.View(), 20, 0, 0, {0, 0, 0});
    EXPECT_EQ(0x000000u, t.Pixel(0, 0));    // T = 255: the pure text colour
    EXPECT_EQ(0xFFFFFFu, t.Pixel(5, 5));    // T = 0: the edge colour
    const uint32_t c = 255u * (255 - 63) / 255;
    EXPECT_EQ(c | c << 8 | c << 16, t.Pixel(1, 0));
    EXPECT_EQ(127 + 31, t.A(0, 0));  // E: floor(255 / 2) + floor(63 / 2)
}

struct FormatCase {
    int format;
    uint32_t edge;  // the edge colour (100, 200, 50) as stored
    uint32_t text;  // the text colour (255, 255, 255) as stored
};

class OutlineFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OutlineFormats, ColoursTakeTheFormatsChannels) {
    const FormatCase& c = GetParam();
    Planes p;
    p.Ink(2 * 10 + 4);
    BuildOutlinePlanes(p.View(), 10);
    Target t(c.format, 20, 20);
    OutlineEdgePass(t.View(), t.Alpha(), p.View(), 10, 0, 0, {100, 200, 50});
    EXPECT_EQ(c.edge, t.Pixel(12, 12));  // edge only: beyond the text box
    OutlineTextPass(t.View(), p.View(), 10, 0, 0, {255, 255, 255});
    EXPECT_EQ(c.text, t.Pixel(3, 3));
    EXPECT_EQ(c.edge, t.Pixel(12, 12));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OutlineFormats,
    ::testing::Values(
        // 5- and 6-bit channels as c * max / 255: 100 -> 12, 200 -> 24 (or 49), 50 -> 6.
        FormatCase{PIXEL_FORMAT_555, 12u << 10 | 24u << 5 | 6u, 0x7FFFu},
        FormatCase{PIXEL_FORMAT_565, 12u << 11 | 49u << 5 | 6u, 0xFFFFu},
        FormatCase{PIXEL_FORMAT_888, 100u << 16 | 200u << 8 | 50u, 0xFFFFFFu},
        // The top byte is written as 0.
        FormatCase{PIXEL_FORMAT_8888, 100u << 16 | 200u << 8 | 50u, 0x00FFFFFFu}),
    [](const auto& info) { return std::to_string(info.param.format); });

TEST(OutlineKernels, PixelsOutsideTheTargetAreSkipped) {
    Planes p;
    p.Ink(2 * 20 + 4);
    BuildOutlinePlanes(p.View(), 20);
    struct Case {
        int32_t x, y;
        int firstColumn, lastColumn;  // drawn columns of row 0 (first > last: none)
    };
    // A character at x = width - 10 draws only the ten columns inside; negative ones lose theirs.
    const Case cases[] = {{30, 0, 30, 39}, {-5, 0, 0, 18}, {0, -30, 1, 0}, {40, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Target t(PIXEL_FORMAT_565, 40, 30);
        OutlineEdgePass(t.View(), t.Alpha(), p.View(), 20, c.x, c.y, {255, 255, 255});
        OutlineTextPass(t.View(), p.View(), 20, c.x, c.y, {0, 0, 0});
        for (int x = 0; x < 40; ++x) {
            const bool drawn = x >= c.firstColumn && x <= c.lastColumn;
            EXPECT_EQ(drawn, t.Pixel(x, c.y < 0 ? 0 : c.y) != 0 || t.A(x, c.y < 0 ? 0 : c.y) != 0)
                << x;
        }
    }
}

TEST(OutlineKernels, SizesTheWorkImageCannotHoldDrawNothing) {
    Planes p;
    p.Ink(600);
    Target t(PIXEL_FORMAT_8888, 4, 4);
    for (int32_t size : {0, -3, kOutlineMaxSize + 1, 100000}) {
        SCOPED_TRACE(size);
        BuildOutlinePlanes(p.View(), size);
        OutlineEdgePass(t.View(), t.Alpha(), p.View(), size, 0, 0, {255, 255, 255});
        EXPECT_EQ(0u, t.Pixel(0, 0));
    }
    // The largest size reads and writes within the planes.
    EXPECT_EQ(298, kOutlineMaxSize);
    BuildOutlinePlanes(p.View(), kOutlineMaxSize);
    EXPECT_EQ(255, p.T(kOutlineMaxSize, kOutlineMaxSize));
    OutlineEdgePass(t.View(), t.Alpha(), p.View(), kOutlineMaxSize, 0, 0, {255, 255, 255});
    EXPECT_EQ(0x00FFFFFFu, t.Pixel(3, 3));
}

TEST(OutlineKernels, FormatZeroDrawsNothing) {
    Planes p;
    p.Ink(44);
    BuildOutlinePlanes(p.View(), 20);
    Target t(PIXEL_FORMAT_GDI, 30, 30);
    OutlineEdgePass(t.View(), t.Alpha(), p.View(), 20, 0, 0, {255, 255, 255});
    OutlineTextPass(t.View(), p.View(), 20, 0, 0, {9, 9, 9});
    EXPECT_EQ(0u, t.Pixel(5, 5));
    EXPECT_EQ(0, t.A(5, 5));
}

}  // namespace
