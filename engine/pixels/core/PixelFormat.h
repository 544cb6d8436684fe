#pragma once
// The display's pixel format as every pixel loop of the engine sees it, and the colour key (pure
// green) in each format.
#include <cstdint>

enum PixelFormatCode : int {
    PIXEL_FORMAT_GDI = 0,  // no DirectDraw: 24-bit DIB pixels drawn through GDI
    PIXEL_FORMAT_555 = 555,
    PIXEL_FORMAT_565 = 565,
    PIXEL_FORMAT_888 = 888,
    PIXEL_FORMAT_8888 = 8888,
};

// The code of a format with these bits per pixel and masks; 0 for anything else.
int PixelFormatFromMasks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue);
// Bytes per pixel: 2, 3 or 4; 3 for the DIB pixels of format 0.
int BytesPerPixel(int format);
// Pure green in the format; 888 and format 0 compare the three bytes 0, 255, 0 (the value's low
// 24 bits, little-endian), 8888 compares the low 24 bits only.
uint32_t ColourKeyOf(int format);
// An 8-bit-per-channel colour as a pixel value of the format (low bits of 16-bit fields dropped).
uint32_t PackColour(int format, int red, int green, int blue);
// The bits that the colour-key test compares.
uint32_t ColourKeyMaskOf(int format);
