#pragma once
// What the pixel loops see of a surface: its memory, row pitch, size and pixel format, and of an
// 8-bit plane (alpha or mask) its bytes. Surfaces and planes keep two spare rows below the last
// one, so that the samplers may read one pixel right of and one row below any pixel they sample.
#include <cstdint>

struct PixelView {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    int format = 0;  // PixelFormatCode; 0 is the 24-bit DIB
};

struct PlaneView {
    uint8_t* data = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool IsEmpty() const { return data == nullptr || width <= 0 || height <= 0; }
    uint8_t* Row(int32_t y) const { return data + static_cast<intptr_t>(y) * pitch; }
};

inline uint8_t* PixelRow(const PixelView& v, int32_t y) {
    return v.bits + static_cast<intptr_t>(y) * v.pitch;
}
