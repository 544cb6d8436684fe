#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/PixelFormat.h"
#include "presentation/transition/core/TransitionPixels.h"
#include "presentation/transition/core/TransitionPlanes.h"

namespace {

void Uniform(CAlphaMap* plane, int32_t w, int32_t h, int value) {
    plane->Destroy();
    ASSERT_EQ(plane->Create(w, h), 0);
    plane->Fill(value);
}

// Mask byte = x (a left-to-right ramp over 256 columns).
void Ramp(CAlphaMap* plane) {
    plane->Destroy();
    ASSERT_EQ(plane->Create(256, 2), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x) plane->GetRow(y)[x] = uint8_t(x);
}

TEST(TransitionPlanes, ASmallOrLargeMaskIsFittedToTheGameArea) {
    CAlphaMap mask;
    Uniform(&mask, 400, 300, 200);
    ASSERT_EQ(FitMaskPlane(&mask, 800, 600), 0);
    ASSERT_EQ(mask.GetWidth(), 800);
    ASSERT_EQ(mask.GetHeight(), 600);
    EXPECT_EQ(mask.GetRow(299)[399], 200);  // the picture at the top left
    EXPECT_EQ(mask.GetRow(299)[400], 0);    // the rest as mask 0
    EXPECT_EQ(mask.GetRow(300)[0], 0);
    Uniform(&mask, 1024, 700, 9);
    ASSERT_EQ(FitMaskPlane(&mask, 800, 600), 0);
    EXPECT_EQ(mask.GetWidth(), 800);
    EXPECT_EQ(mask.GetRow(599)[799], 9);
}

TEST(TransitionPlanes, TheImageBlindTurnsAPixelWhenLevelAndMaskReach255) {
    CAlphaMap mask, work;
    Uniform(&mask, 8, 2, 128);
    Uniform(&work, 8, 2, 0);
    StepImageBlindPlane(&work, mask, 126, 0);
    EXPECT_EQ(work.GetRow(0)[0], 0);  // still the old picture
    StepImageBlindPlane(&work, mask, 127, 0);
    EXPECT_EQ(work.GetRow(1)[7], 255);
    StepImageBlindPlane(&work, mask, 0, 0);
    EXPECT_EQ(work.GetRow(1)[7], 255);  // revealed pixels stay revealed

    // The soft edge ramps over the last 20 levels: 46, 57, ... 255 for e = 236 .. 255.
    Uniform(&mask, 1, 1, 0);
    Uniform(&work, 1, 1, 0);
    const struct {
        uint32_t level;
        int value;
    } soft[] = {{235, 0}, {236, 46}, {237, 57}, {254, 244}, {255, 255}, {300, 255}};
    for (const auto& c : soft) {
        StepImageBlindPlane(&work, mask, c.level, 1);
        EXPECT_EQ(work.GetRow(0)[0], c.value) << c.level;
    }
}

TEST(TransitionPlanes, TheImageCrossReachesTheMaskAtHalfTimeAndFullAtTheEnd) {
    BuildBlendTables();
    CAlphaMap mask, work;
    Ramp(&mask);
    Uniform(&work, 256, 2, 77);
    for (int mmx : {0, 1}) {
        SCOPED_TRACE(mmx);
        StepImageCrossPlane(&work, mask, 0, mmx);
        for (int x = 0; x < 256; ++x) ASSERT_EQ(work.GetRow(0)[x], 0);
        StepImageCrossPlane(&work, mask, 256, mmx);
        for (int x = 0; x < 256; ++x) ASSERT_EQ(work.GetRow(1)[x], x);
        StepImageCrossPlane(&work, mask, 511, mmx);
        EXPECT_EQ(work.GetRow(0)[255], 255);
        for (int x = 0; x < 256; ++x) ASSERT_GE(work.GetRow(0)[x], 254);
        // Halfway through the first half a pixel is at about half its mask value.
        StepImageCrossPlane(&work, mask, 128, mmx);
        EXPECT_NEAR(work.GetRow(0)[200], 100, 1);
    }
}

TEST(TransitionPlanes, CircleBlocksTakeTheRampOfTheirFirstPixel) {
    // A 8 x 8 map whose top-left block has value 100 and the others 600; the ramp is the effect
    // tables' (rows below 512 are 0, row 512 + 2i is i).
    std::vector<int16_t> map(64, 600);
    map[0] = 100;
    map[1] = 900;  // not a block's first pixel: never read
    std::vector<uint8_t> ramp(1024 * 1024, 0);
    for (int r = 512; r < 1024; ++r) std::memset(&ramp[size_t(r) * 1024], (r - 512) / 2, 1024);
    CAlphaMap work;
    Uniform(&work, 8, 8, 0);
    StepCirclePlane(&work, map.data(), 8, 8, 420, ramp.data());
    EXPECT_EQ(work.GetRow(0)[0], 4);   // 100 + 420 = 520 -> 4
    EXPECT_EQ(work.GetRow(3)[3], 4);   // the whole block
    EXPECT_EQ(work.GetRow(0)[4], 254); // 600 + 420 clamped to 1023 -> 255 / 2 ... 255
    StepCirclePlane(&work, map.data(), 8, 8, -512, ramp.data());
    EXPECT_EQ(work.GetRow(7)[7], 0);  // clamped at 0
    StepCirclePlane(&work, map.data(), 8, 8, 1023, ramp.data());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(work.GetRow(y)[x], 255);
}

TEST(TransitionPlanes, TheDirectionalMaskSlidesInShowsItselfAndLeaves) {
    CAlphaMap mask, work;
    Uniform(&mask, 8, 4, 100);
    Uniform(&work, 8, 4, 7);
    struct Case {
        int direction;
        int32_t offset;
        int left, middle, right;  // work bytes at x 0, 4, 7 (row 0)
        int top, bottom;          // at y 0 and 3 (column 4)
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},          // left: still to come
        {0, 4, 100, 0, 0, 0, 0},        // half on screen from the left
        {0, 8, 100, 100, 100, 100, 100},
        {0, 12, 255, 100, 100, 100, 100},
        {0, 16, 255, 255, 255, 255, 255},  // gone past
        {2, 4, 0, 100, 100, 100, 100},     // right: enters from the right
        {2, 12, 100, 255, 255, 255, 255},
        {1, 2, 100, 100, 100, 100, 0},     // top: rows 0-1 hold the mask
        {3, 2, 0, 0, 0, 0, 100},           // bottom: rows 2-3
        {3, 6, 100, 100, 100, 100, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " offset " << c.offset);
        ASSERT_EQ(StepDirectionPlane(&work, mask, c.direction, c.offset), 0);
        EXPECT_EQ(work.GetRow(0)[0], c.left);
        EXPECT_EQ(work.GetRow(0)[4], c.middle);
        EXPECT_EQ(work.GetRow(0)[7], c.right);
        EXPECT_EQ(work.GetRow(0)[4], c.top);
        EXPECT_EQ(work.GetRow(3)[4], c.bottom);
    }
    EXPECT_EQ(StepDirectionPlane(&work, mask, 4, 0), 1);
    EXPECT_EQ(StepDirectionPlane(&work, mask, -1, 0), 1);
}

// A surface of memory in a pixel format.
struct Picture {
    std::vector<uint8_t> bytes;
    PixelView view;
    Picture(int format, int w, int h, int r, int g, int b) {
        const int bpp = BytesPerPixel(format);
        bytes.assign(size_t(w * bpp) * (h + 2), 0);
        view.bits = bytes.data();
        view.pitch = w * bpp;
        view.width = w;
        view.height = h;
        view.format = format;
        const uint32_t v = PackColour(format, r, g, b);
        for (int i = 0; i < w * h; ++i) std::memcpy(&bytes[size_t(i * bpp)], &v, size_t(bpp));
    }
    uint32_t At(int x, int y) const {
        uint32_t v = 0;
        std::memcpy(&v, &bytes[size_t(y) * view.pitch + size_t(x) * BytesPerPixel(view.format)],
                    size_t(BytesPerPixel(view.format)));
        return v;
    }
};

TEST(TransitionPixels, TheMaskCrossShowsBAtTheThresholdASevenAboveAndBlendsBetween) {
    const MaskCrossWeights weights(100);
    EXPECT_EQ(weights.weight[99], MaskCrossWeights::kShowB);
    EXPECT_EQ(weights.weight[100], MaskCrossWeights::kShowB);  // exactly the threshold
    EXPECT_EQ(weights.weight[101], 36);
    EXPECT_EQ(weights.weight[107], 252);
    EXPECT_EQ(weights.weight[108], MaskCrossWeights::kShowA);

    CAlphaMap mask;
    Ramp(&mask);
    for (int format : {PIXEL_FORMAT_8888, PIXEL_FORMAT_888, PIXEL_FORMAT_565, PIXEL_FORMAT_555}) {
        SCOPED_TRACE(format);
        Picture out(format, 300, 3, 9, 9, 9), a(format, 300, 3, 255, 0, 0), b(format, 300, 3, 0, 0, 255);
        ASSERT_EQ(MaskCrossPixels(out.view, a.view, b.view, mask.GetView(), 100), 0);
        EXPECT_EQ(out.At(100, 0), b.At(0, 0));
        EXPECT_EQ(out.At(108, 1), a.At(0, 0));
        // The blend at d = 4: A weighs 144 / 256.
        Picture mid(format, 1, 1, (255 * 144) >> 8, 0, (255 * 111) >> 8);
        EXPECT_EQ(out.At(104, 0), mid.At(0, 0));
        // Outside the mask (x 256 and on) the output keeps what it had.
        EXPECT_EQ(out.At(280, 0), Picture(format, 1, 1, 9, 9, 9).At(0, 0));
        // Rows beyond the mask's two are not read either.
        EXPECT_EQ(out.At(0, 2), Picture(format, 1, 1, 9, 9, 9).At(0, 0));
    }
    Picture gdi(PIXEL_FORMAT_GDI, 4, 2, 0, 0, 0);
    EXPECT_EQ(MaskCrossPixels(gdi.view, gdi.view, gdi.view, mask.GetView(), 0), 1);
}

TEST(TransitionPixels, BlocksMoveInPairsFromTheirSourceColumn) {
    Picture src(PIXEL_FORMAT_565, 8, 4, 0, 0, 0), dst(PIXEL_FORMAT_565, 8, 4, 0, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint16_t v = uint16_t(y * 100 + x);
            std::memcpy(&src.bytes[size_t(y) * src.view.pitch + size_t(x) * 2], &v, 2);
        }
    // Four blocks a row, two block rows; sources out of range are held inside the row.
    const int32_t sources[] = {2, 0, -5, 99, 6, 6, 1, 0};
    ASSERT_EQ(MoveBlockPairsPixels(dst.view, src.view, sources, 4, 2), 0);
    EXPECT_EQ(dst.At(0, 0), 2u);
    EXPECT_EQ(dst.At(1, 1), 103u);
    EXPECT_EQ(dst.At(4, 0), 0u);    // -5 reads column 0
    EXPECT_EQ(dst.At(7, 1), 107u);  // 99 reads columns 6 and 7
    EXPECT_EQ(dst.At(0, 2), 206u);
    EXPECT_EQ(dst.At(5, 3), 302u);
}

}  // namespace
