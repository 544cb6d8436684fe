/*
 * Runs CDirectDrawSurface and the manager's surface registry against a real DirectDraw device,
 * checking creation, locking, GDI access, picture loading, reloading and saving. The fixture opens
 * a window and the primary first, because the primary settles m_Format, which the surfaces take
 * and the helpers use to size, mask and compare pixels. Pixels are written by one route and read
 * by another, through a lock or through GDI, so that a wrong pitch or channel order shows up.
 * Pictures come from generated BMPs, packed into an archive, left loose on disk or parsed from
 * memory, and are compared with the Red, Green, Blue and Alpha patterns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/ErrorLog.h"
#include "engine/picture/core/PictureCodec.h"
#include "engine/picture/win32/DIB.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/core/PictureTestSupport.h"

namespace {

using namespace picture_test;

// Copies only the 2, 3 or 4 bytes of the pixel into a zeroed value, so the unused high bytes are
// 0. The mask then drops the bits that do not count in a colour comparison, so an expected value
// that may carry such bits must be masked too.
uint32_t ReadPixel(CDirectDrawSurface& s, int x, int y) {
    uint8_t* p = s.Lock();
    uint32_t v = 0;
    std::memcpy(&v, p + y * s.GetPitch() + x * BytesPerPixel(s.GetFormat()),
                BytesPerPixel(s.GetFormat()));
    s.Unlock();
    return v & ColourKeyMaskOf(s.GetFormat());
}

void WritePixel(CDirectDrawSurface& s, int x, int y, uint32_t v) {
    uint8_t* p = s.Lock();
    std::memcpy(p + y * s.GetPitch() + x * BytesPerPixel(s.GetFormat()), &v,
                BytesPerPixel(s.GetFormat()));
    s.Unlock();
}

// Uses EXPECT rather than ASSERT because googletest's fatal assertions return without a value and
// so do not compile in a function that returns one. The DC is given back on every call, so none is
// held when the next WritePixel locks the surface.
COLORREF GdiPixel(CDirectDrawSurface& s, int x, int y) {
    HDC dc = nullptr;
    EXPECT_EQ(s.GetDC(&dc), 0);
    COLORREF c = ::GetPixel(dc, x, y);
    s.ReleaseDC(dc);
    return c;
}

// 16-bit formats lose the low bits of each channel.
void ExpectNear(COLORREF c, int r, int g, int b, int format) {
    // A 5-bit channel moves in steps of 8: 100 is stored as 12 and comes back as 96 if the low
    // bits are simply cleared. The wider formats must match exactly.
    int tol = BytesPerPixel(format) == 2 ? 8 : 0;
    EXPECT_NEAR(GetRValue(c), r, tol);
    EXPECT_NEAR(GetGValue(c), g, tol);
    EXPECT_NEAR(GetBValue(c), b, tol);
}

// Call this only while a test runs, since current_test_info() is null otherwise. The test's name
// in the file name keeps tests from overwriting each other's files; GetTempPathA already ends the
// directory with a backslash.
std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "qm_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// One archive holding the named files, unpacked.
std::string WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    std::string path = TempPath("pictures.arc");
    WriteBytes(path, MakeStoredArchive(files, QM_ARC_KEY_MAIN));
    return path;
}

// A window, the DirectDraw device and the primary: what every surface needs.
class SurfaceTest : public DirectDrawFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside OpenDirectDraw leaves only that helper, so the failure is
        // passed on here and googletest skips the test body. TearDown still runs, which is why
        // CloseDirectDraw checks its manager and window for null.
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("surfaces"));
    }
    void TearDown() override { CloseDirectDraw(); }
};

TEST_F(SurfaceTest, PrimaryIsRegisteredAndMarked) {
    EXPECT_TRUE(m_Primary.IsPrimary());
    EXPECT_EQ(m_Primary.GetCaps(), CDirectDrawSurface::kCapsVideoMemory);
    EXPECT_EQ(m_Primary.GetFormat(), m_Format);
    EXPECT_TRUE(m_Mgr->IsRegistered(&m_Primary));
    EXPECT_EQ(m_Mgr->CreatePrimary(&m_Primary), 1);  // it has its surface already
}

TEST_F(SurfaceTest, CreateHidesTheSpareRowsAndRefusesASecondCreate) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(100, 50, CDirectDrawSurface::kCapsSystemMemory), 0);
    EXPECT_EQ(s.GetWidth(), 100);
    EXPECT_EQ(s.GetHeight(), 50);
    // The pitch may include padding, so only its lower bound is known.
    EXPECT_GE(s.GetPitch(), 100 * BytesPerPixel(m_Format));
    DDSURFACEDESC desc = {};
    // DirectDraw rejects a description whose dwSize is not set.
    desc.dwSize = sizeof desc;
    s.GetSurface()->GetSurfaceDesc(&desc);
    // The real surface has two rows more than the 50 asked for, while GetHeight reports 50.
    EXPECT_EQ(desc.dwHeight, 52u);
    EXPECT_EQ(s.GetCaps(), CDirectDrawSurface::kCapsSystemMemory);
    EXPECT_EQ(s.GetFormat(), m_Format);
    EXPECT_EQ(s.GetAlphaMap()->GetWidth(), 100);
    EXPECT_TRUE(m_Mgr->IsRegistered(&s));
    EXPECT_FALSE(s.IsDirty());
    IDirectDrawSurface* before = s.GetSurface();
    // The refused call must leave the first surface in place: the same interface pointer and still
    // 100 wide, not 10.
    EXPECT_EQ(s.Create(m_Mgr->GetDirectDraw(), 10, 10, 0x800, m_Format), 1);
    EXPECT_EQ(s.GetSurface(), before);
    EXPECT_EQ(s.GetWidth(), 100);
}

TEST_F(SurfaceTest, LockedPixelsAndGdiAgreeAndGreenIsTheKey) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(8, 4, CDirectDrawSurface::kCapsSystemMemory), 0);
    // Green comes first so that pixel (0, 1) holds the colour key for the check after the loop.
    struct Colour {
        int r, g, b;
    } colours[] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    // The locked pointer stays valid: system-memory surfaces are never locked again.
    EXPECT_EQ(s.Lock(), s.Lock());
    EXPECT_EQ(s.Unlock(), 0);
    for (int i = 0; i < 5; ++i) {
        WritePixel(s, i, 1, PackColour(m_Format, colours[i].r, colours[i].g, colours[i].b));
        ExpectNear(GdiPixel(s, i, 1), colours[i].r, colours[i].g, colours[i].b, m_Format);
    }
    EXPECT_EQ(ReadPixel(s, 0, 1), ColourKeyOf(m_Format));
    // Pure green drawn by GDI is the colour key of the format.
    HDC dc = nullptr;
    ASSERT_EQ(s.GetDC(&dc), 0);
    ::SetPixel(dc, 3, 3, RGB(0, 255, 0));
    ::SetPixel(dc, 4, 3, RGB(255, 0, 0));
    EXPECT_EQ(s.ReleaseDC(dc), 0);
    EXPECT_EQ(ReadPixel(s, 3, 3), ColourKeyOf(m_Format));
    EXPECT_EQ(ReadPixel(s, 4, 3), PackColour(m_Format, 255, 0, 0));
}

TEST_F(SurfaceTest, SurfaceWithoutDirectDrawHasNoDc) {
    CDirectDrawSurface s;
    HDC dc = reinterpret_cast<HDC>(1);
    // Only the format is set and no surface is created, so each call below has to report failure
    // with 1.
    s.SetFormat(m_Format);
    EXPECT_EQ(s.GetDC(&dc), 1);
    EXPECT_EQ(s.ReleaseDC(nullptr), 1);
    EXPECT_EQ(s.Restore(), 1);
}

TEST_F(SurfaceTest, PicturesLoadWithTheirAlphaFromFilesAndArchives) {
    // Rows of five 24-bit pixels take 15 bytes and are padded to 16 in a BMP, so a reader that
    // ignores the padding shifts every row after the first.
    std::vector<uint8_t> bmp24 = MakeBmp(5, 3, 24), bmp32 = MakeBmp(5, 3, 32),
                         keyed = MakeBmp(5, 3, 24, true, 1);
    std::string arc = WriteArchive({{"plain.bmp", bmp24}, {"alpha32.bmp", bmp32},
                                    {"keyed.bmp", keyed}, {"bad.bmp", MakeBmp(5, 3, 8)}});
    std::string file = TempPath("loose.bmp");
    WriteBytes(file, bmp24);
    CArcFile archive;
    archive.SetKey("kx");
    ASSERT_EQ(archive.Open(arc.c_str()), 1);
    // A null archive means that name is a path on disk. Without alpha in the file, the map must be
    // 255 throughout.
    struct Case {
        const char* what;
        const char* name;
        CArcFile* archive;
        bool alphaFromFile;
    } cases[] = {{"24-bit, opaque", "plain.bmp", &archive, false},
                 {"32-bit", "alpha32.bmp", &archive, true},
                 {"24-bit with a plane", "keyed.bmp", &archive, true},
                 {"loose file", file.c_str(), nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDirectDrawSurface s;
        ASSERT_EQ(s.LoadImage(c.name, c.archive), 0);
        EXPECT_TRUE(m_Mgr->IsRegistered(&s));
        EXPECT_EQ(s.GetWidth(), 5);
        EXPECT_EQ(s.GetHeight(), 3);
        EXPECT_EQ(s.GetFileName(), c.name);
        EXPECT_EQ(s.GetArchive(), c.archive);
        EXPECT_EQ(s.GetCaps(), CDirectDrawSurface::kCapsSystemMemory);
        EXPECT_FALSE(s.IsDirty());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                ExpectNear(GdiPixel(s, x, y), Red(x, y), Green(x, y), Blue(x, y), m_Format);
                EXPECT_EQ(s.GetAlphaMap()->GetRow(y)[x], c.alphaFromFile ? Alpha(x, y) : 255);
            }
    }
    // A failed load, whether the name is absent or the 8-bit format is refused, must not leave the
    // surface in the registry.
    CDirectDrawSurface missing, bad;
    EXPECT_EQ(missing.LoadImage("absent.bmp", &archive), 1);
    EXPECT_FALSE(m_Mgr->IsRegistered(&missing));
    EXPECT_EQ(missing.GetSurface(), nullptr);
    EXPECT_EQ(bad.LoadImage("bad.bmp", &archive), 1);
    // GetLast gives the latest message, so this check has to follow the failing load directly. The
    // strings are compared byte by byte, so this literal needs the same encoding as the logged
    // text.
    EXPECT_EQ(g_ErrorLog.GetLast(), "CDIB::Readで無効なフォーマットのファイル bad.bmp");
    EXPECT_FALSE(m_Mgr->IsRegistered(&bad));
    std::remove(file.c_str());
    std::remove(arc.c_str());
}

TEST_F(SurfaceTest, RegistryHoldsEachSurfaceOnceUntilReleased) {
    // The primary is already registered, so counts are taken relative to this one.
    size_t base = m_Mgr->GetSurfaces().size();
    {
        CDirectDrawSurface a, b;
        ASSERT_EQ(a.CreateSurface(4, 4, 0x800), 0);
        // CreateSurface has registered it already; a second entry would make the size base + 2
        // here.
        m_Mgr->Register(&a);
        EXPECT_EQ(m_Mgr->GetSurfaces().size(), base + 1);
        ASSERT_EQ(b.CreateSurface(4, 4, 0x800), 0);
        EXPECT_EQ(m_Mgr->GetSurfaces().size(), base + 2);
        a.Release();
        EXPECT_FALSE(m_Mgr->IsRegistered(&a));
        EXPECT_EQ(a.GetSurface(), nullptr);
        ASSERT_EQ(a.CreateSurface(6, 6, 0x800), 0);  // reusable after release
        EXPECT_EQ(a.GetWidth(), 6);
    }
    EXPECT_EQ(m_Mgr->GetSurfaces().size(), base);  // destructors unregister
    m_Mgr->Unregister(&m_Primary);
    // The second call finds nothing to remove, so the size drops by one and not by two.
    m_Mgr->Unregister(&m_Primary);
    EXPECT_EQ(m_Mgr->GetSurfaces().size(), base - 1);
}

// Reload makes every registered surface again: pictures from the archive they were read from
// (the manager's own reload archive is never opened, as in the game), blank ones blank.
TEST_F(SurfaceTest, ReloadRemakesPicturesFromTheirOwnArchiveAndBlanksBlank) {
    std::string arc = WriteArchive({{"pic.bmp", MakeBmp(5, 3, 24)}});
    CArcFile archive, neverOpened;
    archive.SetKey("kx");
    ASSERT_EQ(archive.Open(arc.c_str()), 1);
    // A reload that read through the manager's archive would find no picture here. CloseDirectDraw
    // resets this pointer, since neverOpened ends with the test.
    m_Mgr->SetArchive(&neverOpened);
    // The picture is registered between two blank surfaces, so an entry skipped or doubled while
    // the registry is remade shows in the checks below.
    CDirectDrawSurface blank1, picture, blank2;
    ASSERT_EQ(blank1.CreateSurface(7, 2, 0x800), 0);
    ASSERT_EQ(picture.LoadImage("pic.bmp", &archive), 0);
    ASSERT_EQ(blank2.CreateSurface(3, 9, 0x800), 0);
    // Not zero in any format, so a blank surface that Reload left alone fails the comparison with
    // 0.
    uint32_t marker = PackColour(m_Format, 255, 0, 255);
    for (CDirectDrawSurface* s : {&blank1, &picture, &blank2}) WritePixel(*s, 1, 1, marker);
    size_t count = m_Mgr->GetSurfaces().size();

    m_Mgr->Reload();

    EXPECT_EQ(m_Mgr->GetSurfaces().size(), count);
    for (CDirectDrawSurface* s : {&blank1, &picture, &blank2, &m_Primary}) {
        EXPECT_TRUE(m_Mgr->IsRegistered(s));
        EXPECT_NE(s->GetSurface(), nullptr);
    }
    EXPECT_EQ(blank1.GetWidth(), 7);
    EXPECT_EQ(blank2.GetHeight(), 9);
    EXPECT_EQ(ReadPixel(blank1, 1, 1), 0u);
    EXPECT_EQ(ReadPixel(blank2, 1, 1), 0u);
    ExpectNear(GdiPixel(picture, 1, 1), Red(1, 1), Green(1, 1), Blue(1, 1), m_Format);
    EXPECT_EQ(picture.GetArchive(), &archive);
    EXPECT_TRUE(m_Primary.IsPrimary());

    // System-memory surfaces survive a loss check untouched.
    WritePixel(blank1, 1, 1, marker);
    m_Mgr->CheckSurfaceLost();
    EXPECT_EQ(ReadPixel(blank1, 1, 1), marker & ColourKeyMaskOf(m_Format));
    std::remove(arc.c_str());
}

// The result is the smallest rectangle around both: left min(10, 5) = 5, top min(10, 15) = 10,
// right max(20, 12) = 20, bottom max(20, 30) = 30. No surface has to exist for this bookkeeping.
TEST_F(SurfaceTest, DirtyRectangleGrowsToHoldBoth) {
    CDirectDrawSurface s;
    s.AddDirtyRect(10, 10, 20, 20);
    s.AddDirtyRect(5, 15, 12, 30);
    RECT r;
    s.GetDirtyRect(&r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 30);
    s.ClearDirtyRect();
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(SurfaceTest, CopyFromDibNeedsTheSameSizeAndSaveBmpRoundTrips) {
    CDirectDrawSurface s;
    ASSERT_EQ(s.CreateSurface(5, 3, 0x800), 0);
    std::vector<uint8_t> file = MakeBmp(5, 3, 24);
    CDIB same, narrow;
    ASSERT_EQ(same.ReadMemory(file.data(), 0, static_cast<uint32_t>(file.size()), 1), 0);
    ASSERT_EQ(narrow.Create(4, 3, 1, 24), 0);
    // One column too few is refused, and the refusal must not mark anything dirty.
    EXPECT_EQ(s.CopyFromDIB(&narrow), 1);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(s.CopyFromDIB(&same), 0);
    RECT r;
    s.GetDirtyRect(&r);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 3);
    // The last pixel of the last row is wrong if the copy mixes up the row order or the pitch.
    ExpectNear(GdiPixel(s, 4, 2), Red(4, 2), Green(4, 2), Blue(4, 2), m_Format);

    std::string out = TempPath("saved.bmp");
    ASSERT_EQ(s.SaveBMP(out.c_str()), 0);
    CDIB back;
    ASSERT_EQ(back.Read(out.c_str(), nullptr), 0);
    ASSERT_EQ(back.GetWidth(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The DIB's bytes run blue, green, red, hence index 0 for blue and 2 for red.
            const uint8_t* p = back.GetPixel(x, y);
            int tol = BytesPerPixel(m_Format) == 2 ? 8 : 0;
            EXPECT_NEAR(p[0], Blue(x, y), tol);
            EXPECT_NEAR(p[2], Red(x, y), tol);
        }
    std::remove(out.c_str());
}

}  // namespace
