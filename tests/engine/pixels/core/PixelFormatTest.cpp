/*
 * Checks how a pixel layout code such as 565 is found from bit count and masks, which key colour
 * and pixel size belong to it, and how a colour is packed into it. Code 0 stands for masks that
 * fit no known layout.
 */
#include <gtest/gtest.h>

#include "engine/pixels/core/PixelFormat.h"

namespace {

TEST(PixelFormat, CodeFromMasks) {
    // Bit count and masks have to agree: the 555 masks give 555 at 16 bits but 0 at 15.
    struct Case {
        uint32_t bits, r, g, b;
        int code;
    } cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 8888}, {24, 0xFF0000, 0xFF00, 0xFF, 888},
        {16, 0xF800, 0x07E0, 0x1F, 565},    {16, 0x7C00, 0x03E0, 0x1F, 555},
        {16, 0x001F, 0x07E0, 0xF800, 0},    {32, 0xFF, 0xFF00, 0xFF0000, 0},
        {8, 0, 0, 0, 0},                    {15, 0x7C00, 0x03E0, 0x1F, 0},
        {24, 0xF800, 0x07E0, 0x1F, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelFormatFromMasks(c.bits, c.r, c.g, c.b), c.code)
            << c.bits << " " << std::hex << c.r << " " << c.g << " " << c.b;
}

TEST(PixelFormat, ColourKeyIsPureGreenInEachFormat) {
    // Code 0 shares the key, mask and pixel size of 888.
    struct Case {
        int format;
        uint32_t key, mask;
        int bytes;
    } cases[] = {{555, 0x03E0, 0xFFFF, 2},
                 {565, 0x07E0, 0xFFFF, 2},
                 {888, 0x00FF00, 0xFFFFFF, 3},
                 {8888, 0x00FF00, 0xFFFFFF, 4},
                 {0, 0x00FF00, 0xFFFFFF, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColourKeyOf(c.format), c.key) << c.format;
        EXPECT_EQ(ColourKeyMaskOf(c.format), c.mask) << c.format;
        EXPECT_EQ(BytesPerPixel(c.format), c.bytes) << c.format;
    }
}

TEST(PixelFormat, PackColourDropsTheLowBitsOfEachField) {
    // The smallest surviving 565 fields: 8 >> 3 = 1 at bit 11, 4 >> 2 = 1 at bit 5 and 8 >> 3 = 1
    // at bit 0 make 0x0821.
    struct Case {
        int format, r, g, b;
        uint32_t value;
    } cases[] = {{565, 255, 255, 255, 0xFFFF}, {565, 0, 255, 0, 0x07E0}, {565, 8, 4, 8, 0x0821},
                 {565, 7, 3, 7, 0},           {555, 255, 0, 0, 0x7C00}, {555, 0, 255, 0, 0x03E0},
                 {8888, 1, 2, 3, 0x010203},   {888, 0, 255, 0, 0x00FF00}};
    for (const Case& c : cases)
        EXPECT_EQ(PackColour(c.format, c.r, c.g, c.b), c.value) << c.format << " " << c.r;
}

}  // namespace
