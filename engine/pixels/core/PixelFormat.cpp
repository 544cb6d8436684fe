/*
 * Turns a display's bit count and channel masks into one format code, then answers from that code
 * alone how large a pixel is, which value marks transparency and how a colour is packed.
 */
#include "engine/pixels/core/PixelFormat.h"

int PixelFormatFromMasks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue) {
    // The masks are the same at 24 and 32 bits, so only the bit count separates the two.
    if ((bitCount == 32 || bitCount == 24) && red == 0xFF0000u && green == 0x00FF00u &&
        blue == 0x0000FFu)
        return bitCount == 32 ? PIXEL_FORMAT_8888 : PIXEL_FORMAT_888;
    if (bitCount == 16 && blue == 0x001Fu) {
        if (red == 0xF800u && green == 0x07E0u) return PIXEL_FORMAT_565;
        if (red == 0x7C00u && green == 0x03E0u) return PIXEL_FORMAT_555;
    }
    return PIXEL_FORMAT_GDI;
}

int BytesPerPixel(int format) {
    switch (format) {
    case PIXEL_FORMAT_555:
    case PIXEL_FORMAT_565:
        return 2;
    case PIXEL_FORMAT_8888:
        return 4;
    default:
        return 3;
    }
}

uint32_t ColourKeyOf(int format) {
    switch (format) {
    case PIXEL_FORMAT_555:
        return 0x03E0u;
    case PIXEL_FORMAT_565:
        return 0x07E0u;
    default:
        return 0x00FF00u;
    }
}

uint32_t ColourKeyMaskOf(int format) {
    return BytesPerPixel(format) == 2 ? 0xFFFFu : 0xFFFFFFu;
}

uint32_t PackColour(int format, int red, int green, int blue) {
    // Channels wrap instead of clamping: 256 becomes 0.
    uint32_t r = static_cast<uint32_t>(red) & 0xFF, g = static_cast<uint32_t>(green) & 0xFF,
             b = static_cast<uint32_t>(blue) & 0xFF;
    switch (format) {
    case PIXEL_FORMAT_565:
        // Red 255, green 128, blue 8 give fields 31, 32 and 1, packed as 0xFC01.
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PIXEL_FORMAT_555:
        return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    default:
        return (r << 16) | (g << 8) | b;
    }
}
