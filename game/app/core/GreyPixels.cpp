/*
 * Replaces each pixel in place with the plain average of its three colour channels. ConvertToGrey
 * steps through the rows by the pitch and leaves the padding after each row alone; 16-bit pixels
 * go through Grey16, which unpacks and repacks them.
 */
#include "game/app/core/GreyPixels.h"

#include <cstring>

#include "engine/pixels/core/PixelFormat.h"

namespace {

// Channels are widened to 8 bits before averaging, then cut back to their own widths. Pure red in
// 565 is 31 * 8 = 248, the average is 82, and the result is 10, 20, 10.
uint16_t Grey16(uint16_t p, bool is565) {
    uint32_t r8 = (is565 ? (p >> 11) & 0x1F : (p >> 10) & 0x1F) * 8;
    uint32_t g8 = is565 ? ((p >> 5) & 0x3F) * 4 : ((p >> 5) & 0x1F) * 8;
    uint32_t b8 = (p & 0x1F) * 8;
    uint32_t g = (r8 + g8 + b8) / 3;
    if (is565) return static_cast<uint16_t>(((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3));
    return static_cast<uint16_t>(((g >> 3) << 10) | ((g >> 3) << 5) | (g >> 3));
}

}  // namespace

void ConvertToGrey(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int format) {
    if (!pixels || width <= 0 || height <= 0) return;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = pixels + static_cast<intptr_t>(y) * pitch;
        switch (format) {
        case PIXEL_FORMAT_565:
        case PIXEL_FORMAT_555:
            for (int32_t x = 0; x < width; ++x) {
                uint16_t p;
                std::memcpy(&p, row + x * 2, 2);
                p = Grey16(p, format == PIXEL_FORMAT_565);
                std::memcpy(row + x * 2, &p, 2);
            }
            break;
        case PIXEL_FORMAT_888:
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* p = row + x * 3;
                uint8_t g = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
                p[0] = p[1] = p[2] = g;
            }
            break;
        case PIXEL_FORMAT_8888:
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* p = row + x * 4;
                uint8_t g = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
                p[0] = p[1] = p[2] = g;
                // The fourth byte is cleared, so nothing stored there survives.
                p[3] = 0;
            }
            break;
        default:
            return;
        }
    }
}
