/*
 * Checks how pictures and alpha planes are created, read from files, archives and memory, and
 * saved again. Test files are written to the temporary folder from generated bytes, read back and
 * removed, and the pixels are compared with the same colour functions that produced them. The
 * result codes matter as much as the pixels: an object that already holds a picture refuses
 * another read, and a failed read must leave it empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/picture/win32/DIB.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/engine/picture/core/PngTestSupport.h"

namespace {

using namespace picture_test;

std::string TempDir() {
    char dir[MAX_PATH];
    // Windows returns the path with a backslash at its end, so file names are appended directly.
    GetTempPathA(MAX_PATH, dir);
    return dir;
}

TEST(DIB, CreateMakesAZeroedTopDownSectionWithSpareRows) {
    CDIB d;
    EXPECT_STREQ(d.GetName(), "none");
    ASSERT_EQ(d.Create(5, 3, 1, 24), 0);
    EXPECT_EQ(d.GetStride(), 16);
    // Row 2 lies 2 x 16 bytes after the start, which shows that the rows run from the top down.
    EXPECT_EQ(d.GetRow(2), d.GetBits() + 32);
    EXPECT_EQ(d.GetAlphaMap()->GetWidth(), 5);
    EXPECT_EQ(d.HasAlpha(), 0);
    // The two spare rows are part of the section and zero.
    EXPECT_EQ(d.GetBits()[16 * 5 - 1], 0);
    // GDI draws into the same memory the rows point at, top row first.
    SetPixel(d.GetDC(), 1, 0, RGB(10, 20, 30));
    // GDI may still hold the drawing in its batch, so it must be flushed before the memory is read
    // directly.
    GdiFlush();
    const uint8_t* p = d.GetPixel(1, 0);
    ASSERT_NE(p, nullptr);
    // Pixels are stored blue first, so the 30 passed last to RGB comes out at index 0.
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(d.GetPixel(5, 0), nullptr);
    EXPECT_EQ(d.GetPixel(0, -1), nullptr);
    EXPECT_EQ(d.Create(9, 9, 1, 24), 0);  // a section exists: nothing changes
    EXPECT_EQ(d.GetWidth(), 5);
    d.Release();
    EXPECT_EQ(d.GetPixel(0, 0), nullptr);
    // A released picture has an empty name, unlike a new one, which is called "none".
    EXPECT_STREQ(d.GetName(), "");
    EXPECT_EQ(d.Create(0, 4, 1, 24), 1);  // failure is reported
    EXPECT_EQ(d.IsCreated(), 0);
}

TEST(DIB, ReadTakesFilesByBaseNameAndArchiveEntriesByTheirName) {
    std::string dir = TempDir();
    std::string file = dir + "qm_dib_read.bmp";
    WriteBytes(file, MakeBmp(5, 3, 32));
    CDIB d;
    ASSERT_EQ(d.Read(file.c_str(), nullptr), 0);
    EXPECT_STREQ(d.GetName(), "qm_dib_read.bmp");
    // The fourth byte of the 32-bit pixels ends up in the alpha plane, in the same top-down row
    // order as the colours.
    EXPECT_EQ(d.HasAlpha(), 1);
    EXPECT_EQ(d.GetAlphaMap()->GetRow(2)[4], Alpha(4, 2));
    EXPECT_EQ(d.GetPixel(4, 2)[1], Green(4, 2));
    EXPECT_EQ(d.Read(file.c_str(), nullptr), PICTURE_IN_USE);
    std::vector<uint8_t> bmp = MakeBmp(5, 3, 24);
    EXPECT_EQ(d.ReadMemory(bmp.data(), 0, static_cast<uint32_t>(bmp.size()), 1), 4);

    std::string arc = dir + "qm_dib_read.arc";
    std::vector<uint8_t> data = MakeBmp(2, 2, 24);
    WriteBytes(arc, MakeArchive(1, 0, {{"pic.bmp", uint32_t(data.size()), uint32_t(data.size()),
                                        8 + 44}},
                                "kx", data));
    CArcFile archive;
    // This has to be the key the archive was built with, and it is set before the archive is
    // opened.
    archive.SetKey("kx");
    ASSERT_EQ(archive.Open(arc.c_str()), 1);
    CDIB e;
    ASSERT_EQ(e.Read("pic.bmp", &archive), 0);
    EXPECT_STREQ(e.GetName(), "pic.bmp");
    CDIB missing;
    // A name the archive lacks and a file the disk lacks give the same result, 1.
    EXPECT_EQ(missing.Read("absent.bmp", &archive), 1);
    EXPECT_EQ(missing.Read((dir + "qm_absent.bmp").c_str(), nullptr), 1);
    std::remove(file.c_str());
    std::remove(arc.c_str());
}

// PNG files reach libpng through the picture's read callback; a file that ends early is refused
// and leaves the picture empty.
TEST(DIB, ReadsPngFilesThroughItsReadCallback) {
    // The extension in capitals must not keep the file from being read as a PNG.
    std::string file = TempDir() + "qm_dib_read.PNG";
    std::vector<uint8_t> png = MakePng(5, 3, PNG_COLOR_TYPE_RGB_ALPHA);
    WriteBytes(file, png);
    CDIB d;
    ASSERT_EQ(d.Read(file.c_str(), nullptr), 0);
    EXPECT_EQ(d.HasAlpha(), 1);
    EXPECT_EQ(d.GetPixel(4, 2)[0], Blue(4, 2));
    EXPECT_EQ(d.GetPixel(4, 2)[2], Red(4, 2));
    EXPECT_EQ(d.GetAlphaMap()->GetRow(2)[4], Alpha(4, 2));
    std::remove(file.c_str());
    CDIB cut;
    // Half the file still has a valid start, so the failure comes while reading is under way;
    // nothing half-built may stay behind.
    EXPECT_EQ(cut.ReadMemory(png.data(), 0, static_cast<uint32_t>(png.size() / 2), 0), 5);
    EXPECT_EQ(cut.IsCreated(), 0);
}

TEST(DIB, SaveBmpReportsFailure) {
    CDIB empty;
    EXPECT_EQ(empty.SaveBMP((TempDir() + "qm_empty.bmp").c_str()), 1);
    CDIB d;
    ASSERT_EQ(d.Create(3, 2, 1, 24), 0);
    // A path in a folder that does not exist gives the same 1 as a picture with no pixels.
    EXPECT_EQ(d.SaveBMP((TempDir() + "no such folder\\x.bmp").c_str()), 1);
    std::string out = TempDir() + "qm_saved.bmp";
    EXPECT_EQ(d.SaveBMP(out.c_str()), 0);
    std::remove(out.c_str());
}

TEST(DIB, AlphaPlanesLoadFromTheBlueBytesAndSaveAsGrey) {
    std::string dir = TempDir();
    std::string file = dir + "qm_mask.bmp";
    WriteBytes(file, MakeBmp(5, 3, 24));
    CAlphaMap m;
    ASSERT_EQ(m.LoadImage(file.c_str(), nullptr), 0);
    // Only blue is taken from each colour pixel: Blue(4, 2) = 28 + 26 = 54 becomes the plane's
    // byte at column 4 of row 2.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(m.GetRow(y)[x], Blue(x, y));
    EXPECT_EQ(m.LoadImage(file.c_str(), nullptr), 1);  // already created
    CAlphaMap absent;
    EXPECT_EQ(absent.LoadImage((dir + "qm_absent.bmp").c_str(), nullptr), 1);
    EXPECT_FALSE(absent.IsCreated());

    // Width 5 is not a multiple of 4: the rows must be repacked for GDI.
    std::string out = dir + "qm_mask_out.bmp";
    // BMP rows are padded to multiples of 4 bytes, so a plane row of 5 bytes takes 8 if saved at
    // one byte per pixel. A row packed wrongly would shift the colours compared below.
    ASSERT_EQ(m.SaveImage(out.c_str()), 0);
    CDIB grey;
    ASSERT_EQ(grey.Read(out.c_str(), nullptr), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = grey.GetPixel(x, y);
            EXPECT_EQ(p[0], Blue(x, y));
            EXPECT_EQ(p[1], Blue(x, y));
            EXPECT_EQ(p[2], Blue(x, y));
        }
    std::remove(file.c_str());
    std::remove(out.c_str());
}

}  // namespace
