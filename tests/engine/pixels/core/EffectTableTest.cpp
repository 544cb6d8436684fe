#include "engine/pixels/core/EffectTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/pixels/core/Matrix4.h"

namespace {

class EffectTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table = new CEffectTable;
        table->BuildFrom(40, 30, nullptr);
    }
    static void TearDownTestSuite() { delete table; }
    static CEffectTable* table;
    static size_t At(int x, int y) { return static_cast<size_t>(y) * 40 + x; }
};
CEffectTable* EffectTableTest::table = nullptr;

TEST_F(EffectTableTest, Ramp) {
    const uint8_t* ramp = table->GetRamp();
    auto row = [ramp](int r) { return ramp[static_cast<size_t>(r) * 1024]; };
    EXPECT_EQ(row(0), 0);
    EXPECT_EQ(row(511), 0);
    EXPECT_EQ(row(512), 0);
    EXPECT_EQ(row(513), 0);
    EXPECT_EQ(row(514), 1);
    EXPECT_EQ(row(515), 1);
    EXPECT_EQ(row(1023), 255);
    EXPECT_EQ(ramp[static_cast<size_t>(700) * 1024 + 1023], 94);
}

TEST_F(EffectTableTest, DitherTile) {
    const uint8_t* d = table->GetDither();
    EXPECT_EQ(d[At(0, 0)], 10);
    EXPECT_EQ(d[At(1, 1)], 0);
    EXPECT_EQ(d[At(5, 4)], 4);
    EXPECT_EQ(d[At(3, 3)], 1);
}

TEST_F(EffectTableTest, SineAndCosine) {
    EXPECT_EQ(table->Sine(0), 0);
    EXPECT_EQ(table->Sine(256), 1024);
    EXPECT_LE(std::abs(table->Cosine(256)), 0);
    EXPECT_EQ(table->Cosine(0), 1024);
    EXPECT_EQ(table->Sine(768), -1024);
    // Indexes wrap at a full turn.
    EXPECT_EQ(table->Sine(256 + 1024), 1024);
    EXPECT_EQ(table->Sine(-768), 1024);
    // The same values before any table is built.
    CEffectTable empty;
    EXPECT_EQ(empty.Sine(100), table->Sine(100));
    EXPECT_EQ(empty.Cosine(900), table->Cosine(900));
}

TEST_F(EffectTableTest, Maps) {
    // Straight right of the centre (20, 15): angle 0, radius 5.
    EXPECT_EQ(table->GetMapA()[At(25, 15)], 0);
    EXPECT_EQ(table->GetMapARadius()[At(25, 15)], 5);
    // Straight below: atan2 = pi/2, sin(1/2) * 1024 = 490.
    EXPECT_EQ(table->GetMapA()[At(20, 20)], 490);
    // Above the centre the angle is negative and wraps: sin(-1/2) * 1024 + 1024 = 533.
    EXPECT_EQ(table->GetMapA()[At(20, 10)], 533);
    // Map B is about the top centre.
    EXPECT_EQ(table->GetMapBRadius()[At(20, 7)], 7);
    // Map C: 861 inside a radius of about 9.9 pixels, falling outside.
    EXPECT_EQ(table->GetMapC()[At(20, 15)], 861);
    EXPECT_EQ(table->GetMapC()[At(29, 15)], 861);
    EXPECT_LT(table->GetMapC()[At(39, 15)], 861);
    EXPECT_EQ(table->GetMapCRadius()[At(23, 19)], 5);
}

TEST_F(EffectTableTest, FloatSine) {
    EXPECT_FLOAT_EQ(table->FloatSine(1024), static_cast<float>(std::sin(1024 * 3.141592 / 2048)));
    // Entry k + 1024 is the cosine of k.
    EXPECT_NEAR(table->FloatSine(0 + 1024), 1.0f, 1e-6);
    EXPECT_NEAR(table->FloatSine(5119), static_cast<float>(std::sin(5119 * 3.141592 / 2048)), 1e-7);
}

// The table file is read when it holds every table; one that is short is ignored.
TEST(EffectTableFileTest, ReadWhenCompleteIgnoredWhenShort) {
    const int w = 8, h = 4;
    size_t area = w * h;
    size_t bytes = area + 1024 * 1024 + 6 * area * 2 + 2 * 1024 * 2;
    std::vector<uint8_t> file(bytes, 0);
    file[0] = 77;                             // dither (0, 0)
    file[area + 1024 * 1024] = 5;             // map A, first entry (low byte)
    file[bytes - 2 * 1024 + 2 * 256] = 0x34;  // cosine entry 256
    file[bytes - 2 * 1024 + 2 * 256 + 1] = 0x12;
    std::string path = ::testing::TempDir() + "qm_cr_test.dat";
    auto write = [&](size_t n) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(file.data(), 1, n, f);
        std::fclose(f);
    };
    write(bytes);
    CEffectTable t;
    t.BuildFrom(w, h, path.c_str());
    EXPECT_EQ(t.GetDither()[0], 77);
    EXPECT_EQ(t.GetMapA()[0], 5);
    EXPECT_EQ(t.Cosine(256), 0x1234);
    EXPECT_EQ(t.GetRamp()[1023 * 1024], 0);  // from the file, not computed
    write(bytes - 1);
    CEffectTable s;
    s.BuildFrom(w, h, path.c_str());
    EXPECT_EQ(s.GetDither()[0], 10);
    EXPECT_EQ(s.Cosine(256), 0);
    EXPECT_EQ(s.GetRamp()[1023 * 1024], 255);
    std::remove(path.c_str());
    CEffectTable missing;
    missing.BuildFrom(w, h, (path + ".none").c_str());
    EXPECT_EQ(missing.GetDither()[0], 10);
}

TEST(Matrix4Test, IdentityMultiplyAndTranslate) {
    CMatrix4 m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f);
    m.Translate(1, 2, 3);
    m.Translate(CVector3(10, 20, 30));
    EXPECT_EQ(m.m[3][0], 11.0f);
    EXPECT_EQ(m.m[3][1], 22.0f);
    EXPECT_EQ(m.m[3][2], 33.0f);
    CMatrix4 a, b, out;
    a.m[0][1] = 2;
    b.m[1][0] = 3;
    CMatrix4::Multiply(&out, a, b);
    EXPECT_EQ(out.m[0][0], 1 + 2 * 3.0f);
    EXPECT_EQ(out.m[0][1], 2.0f);
    EXPECT_EQ(out.m[1][0], 3.0f);
    CVector3 v(1, -2, 3);
    CVector3 n = v.Negate();
    EXPECT_EQ(n.x, -1.0f);
    EXPECT_EQ(n.y, 2.0f);
    EXPECT_EQ(n.z, -3.0f);
}

TEST(Matrix4Test, RotateByTableAngles) {
    CMatrix4 m;
    m.Translate(5, 6, 7);
    CMatrix4 before = m;
    m.RotateXYZ(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], before.m[i][j]);
    // A quarter turn about z: index 1024, sine 1 and cosine about 0; the x axis goes to y.
    CMatrix4 z;
    z.RotateXYZ(0, 0, 3.141592f / 2);
    EXPECT_NEAR(z.m[0][1], 1.0f, 1e-5);
    EXPECT_NEAR(z.m[0][0], 0.0f, 1e-5);
    EXPECT_NEAR(z.m[1][0], -1.0f, 1e-5);
    // A negative angle wraps through the mask: -pi/2 is index 3072.
    CMatrix4 neg;
    neg.Rotate(CVector3(0, 0, -3.141592f / 2));
    EXPECT_NEAR(neg.m[0][1], -1.0f, 1e-3);
}

}  // namespace
