/*
 * Converts small hand-made pixel buffers with ConvertToGrey and checks the exact bits. One test
 * covers the averaging in the pixel formats, the other the stepping from row to row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/pixels/core/PixelFormat.h"
#include "game/app/core/GreyPixels.h"

namespace {

// One pixel converted alone.
uint32_t Grey(int format, uint32_t pixel) {
    uint8_t buf[4] = {};
    std::memcpy(buf, &pixel, BytesPerPixel(format));
    ConvertToGrey(buf, 1, 1, 4, format);
    uint32_t out = 0;
    std::memcpy(&out, buf, BytesPerPixel(format));
    return out;
}

TEST(GreyPixels, EachFormatAveragesItsChannels) {
    struct Case {
        const char* what;
        int format;
        // The 565 channels are widened before averaging: white is (248 + 252 + 248) / 3 = 249, and
        // 249 >> 2 = 62, one below full green.
        uint32_t in, out;
    } cases[] = {
        // White stays white; pure red (R5 31) gives g = 248 / 3 = 82 in each channel.
        {"565 white", 565, 0xFFFF, (31u << 11) | (62u << 5) | 31u},
        {"565 red", 565, 0xF800, ((82u >> 3) << 11) | ((82u >> 2) << 5) | (82u >> 3)},
        {"555 red, top bit cleared", 555, 0xFC00, (10u << 10) | (10u << 5) | 10u},
        {"888", 888, 0x302010, 0x202020},
        {"8888 fourth byte cleared", 8888, 0xFF302010, 0x00202020},
    };
    for (const Case& c : cases) EXPECT_EQ(Grey(c.format, c.in), c.out) << c.what;
    // Format 0 matches no case above and leaves the pixel as it was.
    EXPECT_EQ(Grey(0, 0x302010), 0x302010u);
}

TEST(GreyPixels, RowsAreSteppedByThePitchAndPaddingIsLeftAlone) {
    // Three 565 pixels a row, a pitch of 8 bytes: the two bytes after each row are not pixels.
    std::vector<uint8_t> rows(16, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint16_t red = 0xF800;
            std::memcpy(&rows[y * 8 + x * 2], &red, 2);
        }
        // Two different markers, so that a grey value written to the padding shows.
        rows[y * 8 + 6] = 0xAB;
        rows[y * 8 + 7] = 0xCD;
    }
    ConvertToGrey(rows.data(), 3, 2, 8, 565);
    // 82 packs to 10, 20 and 10, which is 0x528A.
    uint16_t grey = ((82u >> 3) << 11) | ((82u >> 2) << 5) | (82u >> 3);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint16_t p;
            std::memcpy(&p, &rows[y * 8 + x * 2], 2);
            EXPECT_EQ(p, grey) << x << "," << y;
        }
        EXPECT_EQ(rows[y * 8 + 6], 0xAB);
        EXPECT_EQ(rows[y * 8 + 7], 0xCD);
    }
}

}  // namespace
