#include "presentation/text/win32/OutlineText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/win32/DirectDrawManager.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"

namespace {

// "あ" at size 20 in the rig's replacement for "ＭＳ ゴシック", black with a white edge, drawn at
// (2, 2) of a black surface with a zero alpha plane: the 24 x 24 edge box's alpha plane (the
// outline strength) and its blue channel (255 - the text coverage). The rendering is exact in
// 8888; the Wine, FreeType or font version decides it.
const char* const kReferenceAlpha = R"(
000000000031a6ffdc670000000000000000000000000000
00000000006dffffffd30014454531000000000000000000
000f3c6b8bffffffffffffffffffa9000000000000000000
0037e3ffffffffffffffffffffffff000000000000000000
0046ffffffffffffffffffffffffe1000000000000000000
0037ffffffffffffffffffffffff7a000000000000000000
000f88ffffffffffffffffffffffff7f1800000000000000
0000000d61ffffffffffffffffffffffac1a000000000000
0000118fffffffffffffffffffffffffff88000000000000
00007fffffffffffffffffffffffffffffff200000000000
0045ffffffffffffffffffff7ea6ffffffff4d0000000000
00b9ffffffffffffffffffd91648ffffffff710000000000
00ffffffffffffffffffff4711a3ffffffff510000000000
0dffffffffffffffffff8c6ff9ffffffffff240000000000
0dffffffffffffffffffffffffffffffffa1000000000000
0dffffffffffffffffffffffffffffffd72b000000000000
0083ffffffffffffffffffffffffffb62e00000000000000
0013508d9168412a167cfaffffb94a0f0000000000000000
0000000000000000000f0f0f000000000000000000000000
000000000000000000000000000000000000000000000000
000000000000000000000000000000000000000000000000
000000000000000000000000000000000000000000000000
000000000000000000000000000000000000000000000000
000000000000000000000000000000000000000000000000
)";
const char* const kReferenceBlue = R"(
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffff9d1430ffffffffffffffffffffffffffffff
ffffffffffff870027ffffffd69cffffffffffffffffffff
ffffe0a4a1a151002180300c000fffffffffffffffffffff
ffffaf000000000000000000082cffffffffffffffffffff
ffffe00c000804004684663fa7ffffffffffffffffffffff
ffffffffffff1f0095b056000fdcffffffffffffffffffff
ffffffffffff1a0000000000000030ceffffffffffffffff
ffffffffe5560000081e00023f06000acbffffffffffffff
ffffffdc1d000000a64c0055ffd9210023ffffffffffffff
ffffff2300230e00490006d3ffffb60000bfffffffffffff
ffff740011dc1800000071ffffffff0000a4ffffffffffff
ffff160097ff2200004bffffffffb60000b7ffffffffffff
ffff0000e5ab080028e5ffffffdc230013ffffffffffffff
ffe50000140000005dffffb46b0c0002a9ffffffffffffff
ffff1f0000001d00359a040000000ca2ffffffffffffffff
ffffd98585d0d6d3ffff25022089e0ffffffffffffffffff
ffffffffffffffffffffe0ffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffff
)";

class OutlineTextTest : public DirectDrawFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("outline text"));
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 64, 64));
        outline.SetTextColor(0, 0, 0);
        outline.SetEdgeColor(255, 255, 255);
    }
    void TearDown() override {
        target.Release();
        CloseDirectDraw();
    }
    std::string Alpha(int x, int y, int side) {
        return "\n" + HexRows(side, side, [&](int u, int v) { return AlphaAt(target, x + u, y + v); });
    }
    std::string Blue(int x, int y, int side) {
        return "\n" + HexRows(side, side, [&](int u, int v) { return PixelAt(target, x + u, y + v).b; });
    }
    // The text coverage of the box as ink (blue below half) or not.
    std::vector<bool> Ink(int side) {
        std::vector<bool> ink;
        for (int v = 0; v < side; ++v)
            for (int u = 0; u < side; ++u) ink.push_back(PixelAt(target, u, v).b < 128);
        return ink;
    }

    COutlineText outline;
    CDirectDrawSurface target;
};

TEST_F(OutlineTextTest, AGlyphIsBlackInsideAWhiteOutline) {
    if (m_Format != PIXEL_FORMAT_8888) GTEST_SKIP() << "the reference is of 8888";
    outline.SetFaceName("ＭＳ ゴシック");
    EXPECT_EQ(1, outline.DrawChar(&target, "あ", 2, 2, 20));
    EXPECT_EQ(kReferenceAlpha, Alpha(2, 2, 24));
    EXPECT_EQ(kReferenceBlue, Blue(2, 2, 24));
    // Nothing outside the edge box.
    EXPECT_EQ(0, AlphaAt(target, 26, 2));
    EXPECT_EQ(0, AlphaAt(target, 2, 26));
}

struct InkBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

TEST_F(OutlineTextTest, AVerticalWritingFaceDrawsItsCharactersUpright) {
    // "一", a bar across, has no vertical form of its own: lying on its side it would stand.
    auto inkBox = [&] {
        InkBox box;
        // The edge pass paints the whole 28-pixel box white; the core is what is dark in it.
        for (int v = 0; v < 28; ++v)
            for (int u = 0; u < 28; ++u)
                if (PixelAt(target, u, v).b < 128) {
                    box.left = std::min(box.left, u);
                    box.right = std::max(box.right, u);
                    box.top = std::min(box.top, v);
                    box.bottom = std::max(box.bottom, v);
                }
        return box;
    };
    outline.SetFaceName("ＭＳ ゴシック");
    outline.DrawChar(&target, "一", 0, 0, 24);
    const InkBox upright = inkBox();
    ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 64, 64));
    outline.SetFaceName("@ＭＳ ゴシック");
    outline.DrawChar(&target, "一", 0, 0, 24);
    const InkBox vertical = inkBox();
    ASSERT_GT(upright.Width(), 3 * upright.Height());
    EXPECT_GT(vertical.Width(), 3 * vertical.Height());
    EXPECT_NEAR(upright.Width(), vertical.Width(), 2);
    // Within the character's square.
    EXPECT_GE(vertical.left, 0);
    EXPECT_LT(vertical.right, 24);
}

TEST_F(OutlineTextTest, NothingIsDrawnWithoutDirectDrawPixelsOrBeyondTheWorkImage) {
    outline.SetFaceName("ＭＳ ゴシック");
    EXPECT_EQ(1, outline.DrawChar(&target, "あ", 0, 0, 299));
    EXPECT_EQ(1, outline.DrawChar(&target, "あ", 0, 0, 0));
    EXPECT_EQ(0, AlphaAt(target, 5, 5));
    const int format = m_Mgr->GetFormat();
    m_Mgr->SetFormat(PIXEL_FORMAT_GDI);
    EXPECT_EQ(1, outline.DrawChar(&target, "あ", 0, 0, 20));
    m_Mgr->SetFormat(format);
    EXPECT_EQ(0, AlphaAt(target, 5, 5));
    // An empty text paints the box in the edge colour but leaves the alpha plane clear.
    EXPECT_EQ(1, outline.DrawChar(&target, "", 0, 0, 20));
    EXPECT_EQ(0, AlphaAt(target, 5, 5));
    EXPECT_EQ(255, PixelAt(target, 5, 5).r);
}

}  // namespace
