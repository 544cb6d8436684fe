// One hash per operation at the game size in 565 and 8888, of the result of a fixed input: a change
// in any arithmetic, rounding or path shows here even where the small tests cannot see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/BlitKernels.h"
#include "engine/pixels/core/EffectKernels.h"
#include "tests/engine/pixels/core/PixelTestSupport.h"

using namespace pixel_test;

namespace {

constexpr int kW = 800, kH = 600;

// The fixed inputs of one format: destination, two pictures with alpha planes and a mask.
struct Inputs {
    // The seeds and sizes belong to the recorded hashes: changing one changes the input of the
    // operations that read that member, and their hashes in kCases no longer hold.
    explicit Inputs(int format)
        : dst(format, kW, kH),
          a(format, kW, kH),
          b(format, kW, kH),
          small(format, 300, 200),
          alphaA(kW, kH),
          alphaSmall(300, 200),
          mask(kW, kH) {
        dst.Random(1);
        a.Random(2);
        b.Random(3);
        small.Random(4);
        alphaA.Random(5);
        alphaSmall.Random(6);
        mask.Random(7);
    }
    Surface dst, a, b, small;
    Plane alphaA, alphaSmall, mask;
};

// Builds the inputs of a format on first use and hands the same object to every later case. An
// operation must therefore leave its inputs as they are, or the hashes would depend on the order
// in which the cases run.
Inputs& InputsOf(int format) {
    static std::map<int, std::unique_ptr<Inputs>> cache;
    auto& p = cache[format];
    if (!p) p = std::make_unique<Inputs>(format);
    return *p;
}

using Op = std::function<void(Inputs&, Surface& out, PlaneView outAlpha, int mmx)>;

// The hash covers both the surface and the alpha plane after the operation. Operations that leave
// the mmx parameter unnamed appear in kCases with mmx 0 only.
struct GoldenCase {
    const char* name;
    int format;
    int mmx;
    Op op;
    uint64_t hash;
};

// The rectangle overhangs on the left and right: with x = -37 and source column 5, only offsets 37
// to 794 of the 900 lie inside both pictures, which is destination columns 0 to 757.
void Blt(Inputs& in, Surface& out, int mode, int mmx) {
    BitBltPixels(out.View(), in.a.View(), in.alphaA.View(), -37, 21, 900, 500, 5, 0, mode, mmx,
                 nullptr);
}

const Op kCopy = [](Inputs& in, Surface& out, PlaneView, int mmx) { Blt(in, out, 0, mmx); };
const Op kKeyed = [](Inputs& in, Surface& out, PlaneView, int mmx) { Blt(in, out, 1, mmx); };
const Op kAlpha = [](Inputs& in, Surface& out, PlaneView, int mmx) { Blt(in, out, 2, mmx); };
// The top and the source height both cut here: offsets 9 to 596 of the 600 rows lie inside both
// pictures, so destination rows 588 and below keep their input, as do the columns left of 13 and
// right of 793.
const Op kOpacity = [](Inputs& in, Surface& out, PlaneView, int mmx) {
    BitBltAlphaPixels(out.View(), in.a.View(), in.alphaA.View(), 13, -9, 781, 600, 0, 3, 170, mmx);
};
// The odd start column 3 still ends exactly on the far corner, 3 + 797 = 800 and 1 + 599 = 600.
const Op kCross = [](Inputs& in, Surface& out, PlaneView, int mmx) {
    CrossBlendPixels(out.View(), in.a.View(), in.b.View(), 3, 1, 797, 599, 0, 0, 100, mmx, nullptr);
};
const Op kMask = [](Inputs& in, Surface& out, PlaneView, int mmx) {
    MaskBlendPixels(out.View(), in.a.View(), in.b.View(), in.mask.View(), mmx);
};
const Op kFill = [](Inputs&, Surface& out, PlaneView, int) {
    FillRectPixels(out.View(), 101, -20, 333, 400, 12, 200, 99, nullptr);
};
// All four sides overhang, from (-50, -40) to (851, 667). The factor 901 / 300 is not whole, so
// source columns cannot all repeat equally often.
const Op kStretchAdd = [](Inputs& in, Surface& out, PlaneView, int) {
    StretchAddPixels(out.View(), in.small.View(), -50, -40, 901, 707, nullptr);
};
// The mask goes in by address, so the view needs a named local that outlives the call; a null
// pointer selects the unmasked form above.
const Op kStretchAddMasked = [](Inputs& in, Surface& out, PlaneView, int) {
    PlaneView m = in.mask.View();
    StretchAddPixels(out.View(), in.small.View(), -50, -40, 901, 707, &m);
};
const Op kScreen = [](Inputs& in, Surface& out, PlaneView, int) {
    ScreenBlendPixels(out.View(), in.b.View(), 7, 0, 800, 600, 0, 11);
};
const Op kTone = [](Inputs&, Surface& out, PlaneView, int) {
    TonePixels(out.View(), 0, 0, kW, kH, 100, 30, 60, 200);
};
const Op kNegative = [](Inputs&, Surface& out, PlaneView, int) { NegativePixels(out.View()); };
// The noise generator keeps its state in a global. Without this reset the result would depend on
// what noise was drawn before, and no fixed hash could match.
const Op kNoise = [](Inputs&, Surface& out, PlaneView, int) {
    g_NoiseState = 1;
    NoisePixels(out.View(), 1, 2, 799, 597);
};
// The starts sweep from (-100, -30) to (1293, 169) and the ends from (40, 650) to (637, 252), so
// many lines need cutting at an edge. They share one surface, so later lines run over pixels
// already changed by earlier ones.
const Op kLines = [](Inputs& in, Surface& out, PlaneView, int) {
    for (int i = 0; i < 200; ++i)
        BrightLinePixels(out.View(), i * 7 - 100, -30 + i, i * 3 + 40, 650 - i * 2, i,
                         in.mask.View());
};
// The one operation here that uses outAlpha; it is the reason why the hash takes in the plane as
// well as the surface.
const Op kZoom = [](Inputs& in, Surface& out, PlaneView outAlpha, int) {
    ZoomPixels(out.View(), outAlpha, in.small.View(), in.alphaSmall.View(), -20, 10, 2900);
};
const Op kZoomRect = [](Inputs& in, Surface& out, PlaneView, int) {
    ZoomRectPixels(out.View(), in.small.View(), in.alphaSmall.View(), 30, -5, 20, 10, 250, 170,
                   2600, 200, 0);
};
// Same call as kZoomRect except for the last argument, so the two hashes tell its two settings
// apart.
const Op kZoomRectScreen = [](Inputs& in, Surface& out, PlaneView, int) {
    ZoomRectPixels(out.View(), in.small.View(), in.alphaSmall.View(), 30, -5, 20, 10, 250, 170,
                   2600, 200, 1);
};
// Takes 640 x 480 source pixels to 800 x 600, four onto five along both axes, so the blend
// fractions vary from pixel to pixel.
const Op kStretchSmooth = [](Inputs& in, Surface& out, PlaneView, int) {
    StretchSmoothPixels(out.View(), in.a.View(), 0, 0, kW, kH, 640, 480);
};
const Op kRotate = [](Inputs& in, Surface& out, PlaneView, int) {
    RotatePixels(out.View(), in.small.View(), PlaneView(), 250, 200, 10, 10, 280, 180, 100, 2560.0f,
                 0, 0, ROTATE_KEYED);
};
// The plane given here has the size of the destination, while kRotateAlpha passes one of the size
// of the picture and kRotate an empty view.
const Op kRotateMasked = [](Inputs& in, Surface& out, PlaneView, int) {
    RotatePixels(out.View(), in.small.View(), in.mask.View(), 250, 200, 10, 10, 280, 180, 700,
                 1536.0f, 0, 0, ROTATE_MASKED);
};
const Op kRotateAlpha = [](Inputs& in, Surface& out, PlaneView, int) {
    RotatePixels(out.View(), in.small.View(), in.alphaSmall.View(), 250, 200, 0, 0, 300, 200, 900,
                 1800.0f, 40, -1024, ROTATE_ALPHA);
};
const Op kPlane = [](Inputs& in, Surface& out, PlaneView, int) {
    DrawPlanePixels(out.View(), in.mask.View(), -3, 4, 800, 600, 0, 0);
};

// Every case with every set of rows of the kernel table: one hash for all of them.
class PixelGoldenTest : public ::testing::TestWithParam<std::tuple<GoldenCase, int>> {
protected:
    // The blend tables are global, so one build before the first case serves the whole suite.
    static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(PixelGoldenTest, HashOfTheResult) {
    const GoldenCase& c = std::get<0>(GetParam());
    // Has to stay in scope until the operation has run, since the set of rows is chosen for the
    // lifetime of this object.
    ScopedKernels kernels(std::get<1>(GetParam()));
    Inputs& in = InputsOf(c.format);
    // Draws into a copy, because the cached inputs serve other cases and are compared with the
    // result below.
    Surface out = in.dst;
    Plane outAlpha(kW, kH, 0);
    outAlpha.Random(9);
    c.op(in, out, outAlpha.View(), c.mmx);
    // Carries the surface hash on through the plane with the FNV-1a step, xor and then multiply by
    // the 64-bit FNV prime, so the position of a byte counts as well as its value.
    auto hashOf = [](const Surface& s, const Plane& p) {
        uint64_t h = s.Hash();
        for (uint8_t v : p.bytes) h = (h ^ v) * 1099511628211ull;
        return h;
    };
    uint64_t h = hashOf(out, outAlpha);
    // On a mismatch the new hash is printed in hex, the form used in kCases.
    EXPECT_EQ(h, c.hash) << "0x" << std::hex << h;
    // The same seed 9 rebuilds the plane as it was before the operation. An operation that changes
    // nothing would give this hash, so it fails even if that hash had been recorded as the
    // expected one.
    Plane untouchedAlpha(kW, kH, 0);
    untouchedAlpha.Random(9);
    EXPECT_NE(h, hashOf(in.dst, untouchedAlpha)) << "the operation drew nothing";
    EXPECT_TRUE(out.PaddingIntact());
}

// In 565 the mmx flag leaves the alpha, opacity and mask results unchanged but alters the cross
// blend; in 8888 it alters all four. The table copies the operations, so they must be defined
// above it to be initialised first.
const GoldenCase kCases[] = {
    {"Copy565", PIXEL_FORMAT_565, 0, kCopy, 0xc214cf9a193299aull},
    {"Copy8888", PIXEL_FORMAT_8888, 0, kCopy, 0xe25ad0ee7fca4e0ull},
    {"Keyed565", PIXEL_FORMAT_565, 0, kKeyed, 0x5b6d64e249e6d6a9ull},
    {"Keyed8888", PIXEL_FORMAT_8888, 0, kKeyed, 0x34828e38423d4c53ull},
    {"Alpha565", PIXEL_FORMAT_565, 0, kAlpha, 0x100a309f9f18db09ull},
    {"Alpha8888", PIXEL_FORMAT_8888, 0, kAlpha, 0xcd1b74032a265b4ull},
    {"Alpha565Mmx", PIXEL_FORMAT_565, 1, kAlpha, 0x100a309f9f18db09ull},
    {"Alpha8888Mmx", PIXEL_FORMAT_8888, 1, kAlpha, 0xed48934b3c8e2cdull},
    {"Opacity565", PIXEL_FORMAT_565, 0, kOpacity, 0x73468f535f6e3557ull},
    {"Opacity8888", PIXEL_FORMAT_8888, 0, kOpacity, 0xa9550b39e3ae7fd1ull},
    {"Opacity565Mmx", PIXEL_FORMAT_565, 1, kOpacity, 0x73468f535f6e3557ull},
    {"Opacity8888Mmx", PIXEL_FORMAT_8888, 1, kOpacity, 0x6c7cff0c4a08b34eull},
    {"Cross565", PIXEL_FORMAT_565, 0, kCross, 0x9783370d9e7213efull},
    {"Cross8888", PIXEL_FORMAT_8888, 0, kCross, 0x4d81d203a40f707ull},
    {"Cross565Mmx", PIXEL_FORMAT_565, 1, kCross, 0xdc9f65e65e79d0f0ull},
    {"Cross8888Mmx", PIXEL_FORMAT_8888, 1, kCross, 0x2bda7dd8af196546ull},
    {"Mask565", PIXEL_FORMAT_565, 0, kMask, 0x3c9121df19d29395ull},
    {"Mask8888", PIXEL_FORMAT_8888, 0, kMask, 0xe211dfd1bda32feull},
    {"Mask565Mmx", PIXEL_FORMAT_565, 1, kMask, 0x3c9121df19d29395ull},
    {"Mask8888Mmx", PIXEL_FORMAT_8888, 1, kMask, 0x5474ae1bd28574ecull},
    {"Fill565", PIXEL_FORMAT_565, 0, kFill, 0x174beee9e8b483bfull},
    {"Fill8888", PIXEL_FORMAT_8888, 0, kFill, 0xe0d07a8b1772dfccull},
    {"StretchAdd565", PIXEL_FORMAT_565, 0, kStretchAdd, 0x1ebcc0e7319ecd5ull},
    {"StretchAdd8888", PIXEL_FORMAT_8888, 0, kStretchAdd, 0x2043690381b2c49full},
    {"StretchAddMasked565", PIXEL_FORMAT_565, 0, kStretchAddMasked, 0xac7f176057d51ec1ull},
    {"StretchAddMasked8888", PIXEL_FORMAT_8888, 0, kStretchAddMasked, 0x5b43ca9b561be5aull},
    {"Screen565", PIXEL_FORMAT_565, 0, kScreen, 0xae4474ddd8d72ffaull},
    {"Screen8888", PIXEL_FORMAT_8888, 0, kScreen, 0x53ddc05a9b1cd3feull},
    {"Tone565", PIXEL_FORMAT_565, 0, kTone, 0x37fa2f79301a7c78ull},
    {"Tone8888", PIXEL_FORMAT_8888, 0, kTone, 0x542b98c42f5cb737ull},
    {"Negative565", PIXEL_FORMAT_565, 0, kNegative, 0x709c12a0bca4b98full},
    {"Negative8888", PIXEL_FORMAT_8888, 0, kNegative, 0xec7b7c10f2499930ull},
    {"Noise565", PIXEL_FORMAT_565, 0, kNoise, 0x790af268f0393fa9ull},
    {"Noise8888", PIXEL_FORMAT_8888, 0, kNoise, 0xd56797f22efa86d5ull},
    {"BrightLines565", PIXEL_FORMAT_565, 0, kLines, 0x9c8a2d52e5f02607ull},
    {"BrightLines8888", PIXEL_FORMAT_8888, 0, kLines, 0x2dd9cf3d59a1019ull},
    {"Zoom565", PIXEL_FORMAT_565, 0, kZoom, 0xdb2070cb0053453aull},
    {"Zoom8888", PIXEL_FORMAT_8888, 0, kZoom, 0xded5e651436bdd88ull},
    {"ZoomRect565", PIXEL_FORMAT_565, 0, kZoomRect, 0xe76c151f7030c4c1ull},
    {"ZoomRect8888", PIXEL_FORMAT_8888, 0, kZoomRect, 0xd30c8d0dde1fdf52ull},
    {"ZoomRectScreen565", PIXEL_FORMAT_565, 0, kZoomRectScreen, 0x8d1c3c06de626affull},
    {"ZoomRectScreen8888", PIXEL_FORMAT_8888, 0, kZoomRectScreen, 0x2b6abb425cbf97efull},
    {"StretchSmooth565", PIXEL_FORMAT_565, 0, kStretchSmooth, 0x1e16ad1bb3a18702ull},
    {"StretchSmooth8888", PIXEL_FORMAT_8888, 0, kStretchSmooth, 0x9accd97f3c5f6451ull},
    {"Rotate565", PIXEL_FORMAT_565, 0, kRotate, 0xf3133f3c2252c196ull},
    {"Rotate8888", PIXEL_FORMAT_8888, 0, kRotate, 0x6a827b62edcf3464ull},
    {"RotateMasked565", PIXEL_FORMAT_565, 0, kRotateMasked, 0xe65e7821bedbdc2cull},
    {"RotateMasked8888", PIXEL_FORMAT_8888, 0, kRotateMasked, 0xf677a8e5267ecdb3ull},
    {"RotateAlpha565", PIXEL_FORMAT_565, 0, kRotateAlpha, 0x9c155d1d7e1843bfull},
    {"RotateAlpha8888", PIXEL_FORMAT_8888, 0, kRotateAlpha, 0x83ba50ef11bea188ull},
    {"AlphaPlane565", PIXEL_FORMAT_565, 0, kPlane, 0x6a569766bd75730bull},
    {"AlphaPlane8888", PIXEL_FORMAT_8888, 0, kPlane, 0xd99385bf056cc946ull},
};

INSTANTIATE_TEST_SUITE_P(Operations, PixelGoldenTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::ValuesIn(KernelSets())),
                         [](const auto& i) {
                             // Test names have to be unique and may hold only letters, digits and
                             // underscores, which limits the case names too.
                             return std::string(std::get<0>(i.param).name) + "_" +
                                    KernelSetName(std::get<1>(i.param));
                         });

}  // namespace
