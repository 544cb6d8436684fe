/*
 * Feeds the BMP and PNG decoders with files built in memory and checks the picture they give:
 * top-down rows of blue, green, red bytes padded to four, and a separate alpha plane of one byte
 * per pixel. The builders and the decoders' checks share the functions Blue, Green, Red and Alpha,
 * which give the expected value for each position. Damaged files are made by changing or cutting
 * good ones, and a refused file must leave the picture without pixels. The encoder is checked by
 * its header fields and by reading its output back.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/picture/core/PictureCodec.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/engine/picture/core/PngTestSupport.h"

namespace {

using namespace picture_test;

// A failed ASSERT leaves only this helper; the calling test goes on. The sizes are checked before
// the loops, because the loops index the pixels with them.
void ExpectPixels(const DecodedPicture& p, int w, int h) {
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.height, h);
    // Rounds the row up to a multiple of four: for a width of 5, 15 bytes become 16.
    ASSERT_EQ(p.stride, (w * 3 + 3) & ~3);
    ASSERT_EQ(p.pixels.size(), static_cast<size_t>(p.stride) * h);
    ASSERT_EQ(p.alpha.size(), static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = &p.pixels[static_cast<size_t>(y) * p.stride + x * 3];
            ASSERT_EQ(px[0], Blue(x, y)) << x << "," << y;
            ASSERT_EQ(px[1], Green(x, y)) << x << "," << y;
            ASSERT_EQ(px[2], Red(x, y)) << x << "," << y;
        }
}

// The alpha plane has no padding, so its rows are exactly the width apart. It is compared with the
// file's values or with one fill value.
void ExpectAlpha(const DecodedPicture& p, bool fromFile, uint8_t otherwise) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            ASSERT_EQ(p.alpha[static_cast<size_t>(y) * p.width + x],
                      fromFile ? Alpha(x, y) : otherwise)
                << x << "," << y;
}

TEST(PictureCodec, Bmp24RowsAreFlippedWithTheirStride) {
    // The widths cover rows of 3 bytes padded to 4, 15 padded to 16, and 2400 that need no
    // padding.
    for (int w : {1, 5, 800}) {
        SCOPED_TRACE(w);
        DecodedPicture p;
        // The file is built twice, once for its bytes and once for its size. Both temporaries live
        // until the end of the statement, so the pointer stays valid during the call.
        ASSERT_EQ(DecodeBmp(MakeBmp(w, 3, 24).data(), MakeBmp(w, 3, 24).size(), &p), 0);
        ExpectPixels(p, w, 3);
        EXPECT_EQ(p.hasAlpha, 0);
        // Without alpha in the file the plane still exists, filled with 0, and hasAlpha is what
        // tells the two cases apart.
        ExpectAlpha(p, false, 0);
    }
}

TEST(PictureCodec, Bmp24AppendedAlphaPlane) {
    struct Case {
        const char* what;
        bool append;
        uint16_t reserved1;
        int cut;  // bytes taken off the end of the file
        bool hasAlpha;
    } cases[] = {
        {"flag and plane", true, 1, 0, true},
        {"plane without the flag", true, 0, 0, false},
        {"flag without the plane", false, 1, 0, false},
        {"plane one byte short counts as none", true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = MakeBmp(5, 4, 24, c.append, c.reserved1);
        // Shortens the file at its end, where the appended plane lies. With one byte missing the
        // plane is ignored as a whole, while the colours still decode.
        f.resize(f.size() - c.cut);
        DecodedPicture p;
        ASSERT_EQ(DecodeBmp(f.data(), f.size(), &p), 0);
        ExpectPixels(p, 5, 4);
        EXPECT_EQ(p.hasAlpha, c.hasAlpha ? 1 : 0);
        ExpectAlpha(p, c.hasAlpha, 0);
    }
}

TEST(PictureCodec, Bmp32SplitsColourAndAlpha) {
    // Rows of 32-bit pixels need no padding in the file, but the decoded 24-bit rows do: 6 bytes
    // become 8 for a width of 2, and 15 become 16 for 5.
    for (int w : {2, 5}) {
        std::vector<uint8_t> f = MakeBmp(w, 2, 32);
        DecodedPicture p;
        ASSERT_EQ(DecodeBmp(f.data(), f.size(), &p), 0);
        ExpectPixels(p, w, 2);
        EXPECT_EQ(p.hasAlpha, 1);
        ExpectAlpha(p, true, 0);
    }
}

// Painting tools write 32-bit pictures as bit fields; those whose masks give the bytes of an
// uncompressed file read as one, any other layout is refused.
TEST(PictureCodec, Bmp32BitFieldsInTheByteLayoutReadAsUncompressed) {
    const uint32_t kStandard[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    struct Case {
        const char* what;
        uint32_t infoSize;
        uint32_t masks[4];
        int result;
    } cases[] = {
        {"masks after a 40-byte header", 40, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0}, 0},
        {"masks inside a 52-byte header", 52, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0}, 0},
        {"masks inside a 108-byte header", 108, {0x00FF0000u, 0x0000FF00u, 0x000000FFu,
                                                 0xFF000000u}, 0},
        {"masks inside a 124-byte header", 124, {0x00FF0000u, 0x0000FF00u, 0x000000FFu,
                                                 0xFF000000u}, 0},
        {"red and blue swapped", 40, {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0}, 3},
        {"the top byte as red", 124, {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu}, 3},
        {"no alpha mask", 124, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0}, 3},
        {"a header too small for the masks", 44, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three colour masks start at byte 14+40 = 54, whether they follow a 40-byte header or
        // are fields of a larger one. A 44-byte header ends at byte 58, in the middle of them, and
        // is refused.
        std::vector<uint8_t> f = MakeBitfieldsBmp(5, 3, c.infoSize, c.masks);
        DecodedPicture p;
        ASSERT_EQ(DecodeBmp(f.data(), f.size(), &p), c.result);
        if (c.result != 0) {
            EXPECT_TRUE(p.pixels.empty());
            continue;
        }
        ExpectPixels(p, 5, 3);
        EXPECT_EQ(p.hasAlpha, 1);
        // The fourth byte of each pixel is taken as alpha even where the 40 and 52-byte headers
        // carry no alpha mask. A 124-byte header has a field for that mask, and a zero there is
        // refused.
        ExpectAlpha(p, true, 0);
    }
    // Masks that reach into the pixel rows, or past the end of the file, are not read.
    std::vector<uint8_t> f = MakeBitfieldsBmp(5, 3, 40, kStandard);
    // Offset 10 holds the start of the pixels. The masks take bytes 54 to 65, so a start at 60
    // makes the two overlap.
    Put32(f, 10, 60);
    DecodedPicture p;
    EXPECT_EQ(DecodeBmp(f.data(), f.size(), &p), 3);
    // 62 bytes end right after the second mask, so the third is missing.
    std::vector<uint8_t> cut(f.begin(), f.begin() + 62);
    EXPECT_EQ(DecodeBmp(cut.data(), cut.size(), &p), 3);
    // Bit fields of other depths stay refused.
    std::vector<uint8_t> g = MakeBitfieldsBmp(5, 3, 40, kStandard);
    // Offset 28 holds the bits per pixel.
    Put16(g, 28, 16);
    EXPECT_EQ(DecodeBmp(g.data(), g.size(), &p), 3);
}

TEST(PictureCodec, DamagedBmpsAreRefused) {
    // Each case changes one field of a good file or cuts it short. Result 3 stands for a file that
    // is malformed or of a kind not read, 1 for a picture that is too large. The values 0xFFFFFFFB
    // and 0xFFFFFFFC are -5 and -4, the sides of the good picture with their sign turned.
    struct Case {
        const char* what;
        size_t at;  // field offset, or SIZE_MAX for none
        uint32_t value;
        int width;  // 16 or 32 bits written
        size_t keep;  // bytes of the file kept (0 = all)
        int result;
    } cases[] = {
        {"header shorter than file and info headers", SIZE_MAX, 0, 0, 53, 3},
        {"empty", SIZE_MAX, 0, 0, 1, 3},
        {"info header smaller than 40 bytes", 14, 12, 32, 0, 3},
        {"zero width", 18, 0, 32, 0, 3},
        {"negative width", 18, 0xFFFFFFFBu, 32, 0, 3},
        {"zero height", 22, 0, 32, 0, 3},
        {"negative (top-down) height", 22, 0xFFFFFFFCu, 32, 0, 3},
        {"8 bits per pixel", 28, 8, 16, 0, 3},
        {"1 bit per pixel", 28, 1, 16, 0, 3},
        {"16 bits per pixel", 28, 16, 16, 0, 3},
        {"RLE compression", 30, 1, 32, 0, 3},
        {"24-bit bit fields", 30, 3, 32, 0, 3},
        {"alpha bit fields", 30, 6, 32, 0, 3},
        {"pixel data past the end", SIZE_MAX, 0, 0, 54 + 16 * 4 - 1, 3},
        {"pixel offset past the end", 10, 0x7FFFFFF0u, 32, 0, 3},
        {"pixel offset inside the headers", 10, 20, 32, 0, 3},
        {"height whose rows overflow", 22, 0x40000000u, 32, 0, 1},
        {"width beyond the size limit", 18, 20000, 32, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The good file has 54 header bytes and 4 rows of 16, 118 in all; the case that keeps
        // 54+16*4-1 therefore lacks just the last byte.
        std::vector<uint8_t> f = MakeBmp(5, 4, 24);
        if (c.at != SIZE_MAX) {
            // The bits per pixel take two bytes and the compression field follows at 30, so a
            // 32-bit write at 28 would change both.
            if (c.width == 16)
                Put16(f, c.at, c.value);
            else
                Put32(f, c.at, c.value);
        }
        // A keep of 0 means the whole file, which is why the shortest file in the table has one
        // byte; the null pointer with size 0 is tried after the loop.
        if (c.keep) f.resize(c.keep);
        DecodedPicture p;
        EXPECT_EQ(DecodeBmp(f.data(), f.size(), &p), c.result);
        EXPECT_TRUE(p.pixels.empty());
    }
    DecodedPicture p;
    EXPECT_EQ(DecodeBmp(nullptr, 0, &p), 3);
}

TEST(PictureCodec, PngColourTypesBecomeBgrWithAPlane) {
    struct Case {
        const char* what;
        int type, depth;
        bool trns, interlace;
        bool grey, alphaFromFile;
    } cases[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false, false, false, false},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false, false, false},
        {"RGB interlaced", PNG_COLOR_TYPE_RGB, 8, false, true, false, false},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false, true, false},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, true, true},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false, false, false},
        {"palette with tRNS: transparency not taken", PNG_COLOR_TYPE_PALETTE, 8, true, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = 5, h = c.type == PNG_COLOR_TYPE_PALETTE ? 1 : 3;
        std::vector<uint8_t> f = MakePng(w, h, c.type, c.depth, c.trns, c.interlace);
        DecodedPicture p;
        ASSERT_EQ(DecodePng(f.data(), f.size(), &p), 0);
        // A PNG is reported as having alpha whatever its type. Where the file has no alpha
        // channel, the plane is filled with 255.
        EXPECT_EQ(p.hasAlpha, 1);
        // Grey files give one value for all three colour bytes, so ExpectPixels, which expects a
        // separate value for each, cannot be used.
        if (c.grey) {
            ASSERT_EQ(p.width, w);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(p.pixels[y * p.stride + x * 3 + ch], Blue(x, y));
        } else {
            ExpectPixels(p, w, h);
        }
        ExpectAlpha(p, c.alphaFromFile, 255);
    }
}

TEST(PictureCodec, DamagedPngsFailCleanly) {
    std::vector<uint8_t> good = MakePng(40, 30, PNG_COLOR_TYPE_RGB_ALPHA);
    DecodedPicture p;
    ASSERT_EQ(DecodePng(good.data(), good.size(), &p), 0);

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int result;
    };
    std::vector<Case> cases;
    cases.push_back({"not a PNG", MakeBmp(3, 3, 24), 5});
    cases.push_back({"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), 5});
    cases.push_back({"too short for a signature", std::vector<uint8_t>(good.begin(), good.begin() + 4), 5});
    // The cuts fall inside the header chunk, just after it, in the middle, and 13 bytes before the
    // end. The closing IEND chunk is 12 bytes long, so the last cut also takes one byte of the
    // chunk before it.
    for (size_t keep : {size_t{20}, size_t{40}, good.size() / 2, good.size() - 13}) {
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + keep), 5});
    }
    std::vector<uint8_t> crc = good;
    // The header's fields end at byte 28 and its CRC takes bytes 29 to 32, so this changes the
    // stored checksum and not the size or type.
    crc[30] ^= 0x55;  // inside IHDR: its CRC no longer matches
    cases.push_back({"damaged header", crc, 5});
    std::vector<uint8_t> data = good;
    // Changes every seventh byte but spares the first 60 and the last 20, so the signature, header
    // and closing chunk stay whole and the error shows up only while the image is being read.
    for (size_t i = 60; i < data.size() - 20; i += 7) data[i] ^= 0xA5;
    cases.push_back({"damaged image data", data, 5});
    // IHDR width and height are at offsets 16 and 20 (big-endian); the CRC must be made again.
    auto resized = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> f = good;
        for (int i = 0; i < 4; ++i) {
            f[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            f[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        // The CRC covers the chunk's type and data, 4+13 = 17 bytes from offset 12, and is stored
        // big-endian at 29. Left as it was, it would fail with 5 before the size limits were
        // reached.
        uint32_t c = static_cast<uint32_t>(crc32(0, &f[12], 17));
        for (int i = 0; i < 4; ++i) f[29 + i] = static_cast<uint8_t>(c >> (24 - 8 * i));
        return f;
    };
    // 8000*8000 pixels of 3 bytes are 192,000,000 bytes; here the total is too large, while in the
    // next case it is a single side.
    cases.push_back({"byte count beyond the limit", resized(8000, 8000), 1});
    cases.push_back({"side beyond the limit", resized(20000, 1), 1});
    // 65536*65536 is 2 to the power of 32, which becomes 0 in 32 bits and would slip under a limit
    // checked with such a product.
    cases.push_back({"byte count that overflows 32 bits", resized(65536, 65536), 1});
    cases.push_back({"side that libpng itself refuses", resized(0x7FFFFFFFu, 1), 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedPicture q;
        EXPECT_EQ(DecodePng(c.file.data(), c.file.size(), &q), c.result);
        EXPECT_TRUE(q.pixels.empty());
    }
}

TEST(PictureCodec, ExtensionChoosesTheDecoder) {
    struct Case {
        const char* name;
        bool png;
    } cases[] = {{"a.png", true},     {"A.PNG", true},  {"dir.x\\b.Png", true},
                 {"a.png.bak", false}, {"a.pn", false}, {"a", false},
                 {"a.bmp", false},     {"a.pngx", true}};
    // The table shows that case is ignored, a dot in a directory name does no harm, and the last
    // extension decides. Letters after "png" are accepted, so "a.pngx" counts as PNG while "a.pn"
    // does not.
    for (const Case& c : cases) EXPECT_EQ(IsPngName(c.name), c.png) << c.name;
}

TEST(PictureCodec, EncodeBmp24WritesBottomUpRowsWithPadding) {
    std::vector<uint8_t> src = MakeBmp(5, 3, 24);
    DecodedPicture p;
    ASSERT_EQ(DecodeBmp(src.data(), src.size(), &p), 0);
    std::vector<uint8_t> f = EncodeBmp24(p.pixels.data(), p.width, p.height, p.stride);
    // Five pixels take 15 bytes, padded to 16, for three rows after 54 header bytes: 102 in all.
    ASSERT_EQ(f.size(), 54u + 16 * 3);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    auto le32 = [&](size_t at) {
        // The bytes are promoted to int for the shifts; the fourth is made unsigned first, as it
        // may reach the sign bit.
        return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24;
    };
    // The fields in turn are the file size, the start of the pixels, the info header size, width,
    // height and image size. The positive height marks the rows as running from the bottom up.
    EXPECT_EQ(le32(2), 54u + 16 * 3);
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 5u);
    EXPECT_EQ(le32(22), 3u);
    EXPECT_EQ(le32(34), 16u * 3);
    // The written file is the file read: same pixel rows, padding included.
    EXPECT_TRUE(std::equal(f.begin() + 54, f.end(), src.begin() + 54));
    DecodedPicture again;
    // Reading the file back must give the same pixels, so writing and reading turn the rows over
    // in the same way.
    ASSERT_EQ(DecodeBmp(f.data(), f.size(), &again), 0);
    EXPECT_EQ(again.pixels, p.pixels);
}

}  // namespace
