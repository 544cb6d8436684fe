// Every set of rows of the kernel table gives the MMX set's bytes (its plain C++ and MMX rows): at
// every width from one pixel to past two whole SSE2 steps, from odd start positions, over pictures
// with colour keys and planes with runs of clear and opaque bytes.
#include "engine/pixels/core/PixelKernels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/pixels/core/BlitKernels.h"
#include "engine/pixels/core/EffectKernels.h"
#include "engine/pixels/core/PixelRows.h"
#include "tests/engine/pixels/core/PixelTestSupport.h"

using namespace pixel_test;

namespace {

constexpr int kW = 48, kH = 4;

// Runs of three bytes: clear, opaque, a middle value, clear again, so that whole steps and pairs
// of 0 and of 255 meet the blended ones at every position.
Plane RunPlane(int w, int h) {
    Plane p(w, h);
    const uint8_t runs[] = {0, 255, 77, 0, 255, 255, 1, 254};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.At(x, y) = runs[((x + y) / 3) % 8];
    return p;
}

struct Inputs {
    explicit Inputs(int f)
        : dst(f, kW, kH),
          a(f, kW, kH),
          b(f, kW, kH),
          small(f, 13, 5),
          noise(kW, kH),
          runs(RunPlane(kW, kH)) {
        dst.Random(1);
        a.Random(2);
        b.Random(3);
        small.Random(4);
        noise.Random(5);
    }
    Surface dst, a, b, small;
    Plane noise, runs;
};

// One operation at start x and width w, drawn into out.
using Op = std::function<void(Inputs&, Surface& out, int x, int w, int mmx)>;

struct OpCase {
    std::string name;
    Op run;
};

std::vector<OpCase> Cases() {
    std::vector<OpCase> cases;
    for (bool runs : {false, true}) {
        cases.push_back({runs ? "alpha over runs" : "alpha",
                         [runs](Inputs& in, Surface& out, int x, int w, int mmx) {
                             BitBltPixels(out.View(), in.a.View(),
                                          (runs ? in.runs : in.noise).View(), x, 0, w, kH, 1, 0, 2,
                                          mmx, nullptr);
                         }});
        // Opacity 255 weighs alpha 255 as 256, the only opacity whose 16-bit weights reach a copy.
        for (int opacity : {1, 100, 200, 254, 255})
            cases.push_back({"opacity " + std::to_string(opacity),
                             [runs, opacity](Inputs& in, Surface& out, int x, int w, int mmx) {
                                 BitBltAlphaPixels(out.View(), in.a.View(),
                                                   (runs ? in.runs : in.noise).View(), x, 0, w, kH,
                                                   2, 0, opacity, mmx);
                             }});
        cases.push_back({"mask", [runs](Inputs& in, Surface& out, int x, int w, int mmx) {
                             // The mask blend covers the common size: a destination view cut to w.
                             PixelView d = out.View();
                             d.bits = out.At(x, 0);
                             d.width = w;
                             MaskBlendPixels(d, in.a.View(), in.b.View(),
                                             (runs ? in.runs : in.noise).View(), mmx);
                         }});
        cases.push_back({"stretch add", [runs](Inputs& in, Surface& out, int x, int w, int) {
                             PlaneView m = (runs ? in.runs : in.noise).View();
                             StretchAddPixels(out.View(), in.small.View(), x, 0, w, kH,
                                              runs ? &m : nullptr);
                         }});
    }
    for (int weight : {1, 100, 254})
        cases.push_back({"cross " + std::to_string(weight),
                         [weight](Inputs& in, Surface& out, int x, int w, int mmx) {
                             CrossBlendPixels(out.View(), in.a.View(), in.b.View(), x, 0, w, kH, 3,
                                              0, weight, mmx, nullptr);
                         }});
    cases.push_back({"keyed", [](Inputs& in, Surface& out, int x, int w, int mmx) {
                         BitBltPixels(out.View(), in.a.View(), PlaneView(), x, 0, w, kH, 1, 0, 1,
                                      mmx, nullptr);
                     }});
    cases.push_back({"fill", [](Inputs&, Surface& out, int x, int w, int) {
                         FillRectPixels(out.View(), x, 1, w, 2, 200, 100, 50, nullptr);
                     }});
    for (int sw : {13, 5, 2})
        cases.push_back({"smooth from " + std::to_string(sw),
                         [sw](Inputs& in, Surface& out, int x, int w, int) {
                             StretchSmoothPixels(out.View(), in.small.View(), x, 0, w, kH, sw, 5);
                         }});
    return cases;
}

class PixelKernelsTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(PixelKernelsTest, EverySetGivesTheBytesOfTheMmxSet) {
    const int f = GetParam();
    Inputs in(f);
    for (const OpCase& c : Cases())
        for (int mmx : {0, 1})
            for (int x : {0, 1, 3})
                for (int w = 1; x + w <= kW - 3; ++w) {
                    Surface want = in.dst;
                    {
                        ScopedKernels kernels(PIXEL_ISA_MMX);
                        c.run(in, want, x, w, mmx);
                    }
                    for (int isa : KernelSets()) {
                        Surface got = in.dst;
                        ScopedKernels kernels(isa);
                        c.run(in, got, x, w, mmx);
                        ASSERT_EQ(got.bytes, want.bytes)
                            << c.name << " " << KernelSetName(isa) << " mmx " << mmx << " x " << x
                            << " w " << w;
                    }
                }
}

// A keyed copy to the left within one row of one surface reads each source pixel before the copy
// writes over it, whether or not the steps overlap.
TEST_P(PixelKernelsTest, KeyedCopyToTheLeftWithinOneRow) {
    const int f = GetParam();
    if (f == PIXEL_FORMAT_GDI) GTEST_SKIP() << "a picture blitted onto itself does nothing";
    for (int shift = 1; shift <= 9; ++shift) {
        Surface want(f, kW, 2);
        want.Random(11);
        Surface start = want;
        {
            ScopedKernels kernels(PIXEL_ISA_MMX);
            BitBltPixels(want.View(), want.View(), PlaneView(), 0, 1, kW - shift, 1, shift, 1, 1, 0,
                         nullptr);
        }
        for (int isa : KernelSets()) {
            Surface got = start;
            ScopedKernels kernels(isa);
            BitBltPixels(got.View(), got.View(), PlaneView(), 0, 1, kW - shift, 1, shift, 1, 1, 0,
                         nullptr);
            ASSERT_EQ(got.bytes, want.bytes) << KernelSetName(isa) << " shift " << shift;
        }
    }
}

// A fill keeps the pattern's phase from its first byte on, wherever the whole aligned steps of
// a set begin and end and on both sides of the size that takes the string store: four different
// bytes from every start phase, at every length to past a few steps.
TEST(PixelKernelsFillTest, ThePatternRunsFromTheFirstByte) {
    const uint32_t pattern = 0x44332211u;
    for (int isa : KernelSets()) {
        const PixelKernels& k = PixelKernelsOf(isa);
        std::vector<int> sizes;
        for (int bytes = 0; bytes <= 80; ++bytes) sizes.push_back(bytes);
        for (int bytes : {kStringFillFrom - 1, kStringFillFrom, kStringFillFrom + 3})
            sizes.push_back(bytes);
        for (int start = 0; start < 16; ++start)
            for (int bytes : sizes) {
                std::vector<uint8_t> buffer(start + bytes + 16, 0xA5);
                k.fillBytes(buffer.data() + start, pattern, bytes);
                for (int i = 0; i < int(buffer.size()); ++i) {
                    bool inside = i >= start && i < start + bytes;
                    uint8_t want = inside ? uint8_t(pattern >> (8 * ((i - start) % 4))) : 0xA5;
                    ASSERT_EQ(buffer[i], want) << KernelSetName(isa) << " start " << start
                                               << " bytes " << bytes << " at " << i;
                }
            }
    }
}

// The passes of the smooth stretch at every fraction over every byte value, against the product
// table: upper and lower rows hold all 256 values, in every pairing over the fractions.
TEST(PixelKernelsSmoothTest, EveryFractionOverEveryByte) {
    BuildBlendTables();
    auto p = [](uint32_t v, uint32_t w) { return g_ProductTable[v * 256 + w]; };
    const int bytes = 256 + 12;  // whole steps and a tail
    std::vector<uint8_t> upper(bytes), lower(bytes);
    for (int k = 0; k < bytes; ++k) {
        upper[k] = uint8_t(k);
        lower[k] = uint8_t(k * 37 + 11);
    }
    // A row of pixel pairs for the columns: pixel i and its right neighbour at x[i] = 8 i.
    const int n = bytes / 8;
    std::vector<uint32_t> xs(n);
    for (int i = 0; i < n; ++i) xs[i] = uint32_t(8 * i);
    for (int isa : KernelSets()) {
        const PixelKernels& k = PixelKernelsOf(isa);
        for (uint32_t f = 0; f < 256; ++f) {
            std::vector<uint8_t> out(bytes);
            k.smoothRows(out.data(), upper.data(), lower.data(), f, bytes);
            for (int i = 0; i < bytes; ++i)
                ASSERT_EQ(out[i], p(upper[i], 255 - f) + p(lower[i], f))
                    << KernelSetName(isa) << " rows f " << f << " byte " << i;
            std::vector<uint16_t> fx(4 * n, uint16_t(f));
            std::vector<uint8_t> columns(4 * n);
            k.smoothColumns32(columns.data(), upper.data(), xs.data(), fx.data(), n);
            for (int i = 0; i < 4 * n; ++i) {
                int left = 8 * (i / 4) + i % 4;
                ASSERT_EQ(columns[i], p(upper[left], 255 - f) + p(upper[left + 4], f))
                    << KernelSetName(isa) << " columns f " << f << " byte " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelKernelsTest, ::testing::ValuesIn(kAllFormats),
                         [](const auto& i) { return std::string(FormatName(i.param)); });

}  // namespace
