#pragma once
// Surfaces for the text tests: made in the display's format, read back as 8-bit channels.
#include "tests/engine/pixels/core/RgbTestSupport.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/picture/win32/DirectDrawSurface.h"
#include "engine/pixels/core/PixelFormat.h"


// A pixel of the surface as 8-bit channels (16-bit fields shifted up).
inline Rgb PixelAt(CDirectDrawSurface& s, int x, int y) {
    const uint8_t* p = s.Lock() + y * s.GetPitch() + x * BytesPerPixel(s.GetFormat());
    uint32_t v = 0;
    std::memcpy(&v, p, size_t(BytesPerPixel(s.GetFormat())));
    s.Unlock();
    switch (s.GetFormat()) {
    case PIXEL_FORMAT_565:
        return {int(v >> 11 & 31) << 3, int(v >> 5 & 63) << 2, int(v & 31) << 3};
    case PIXEL_FORMAT_555:
        return {int(v >> 10 & 31) << 3, int(v >> 5 & 31) << 3, int(v & 31) << 3};
    default:
        return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
    }
}

inline uint8_t AlphaAt(CDirectDrawSurface& s, int x, int y) {
    return s.GetAlphaMap()->GetRow(y)[x];
}

// A surface of the display's format, black with a zero alpha plane.
inline void MakeBlank(CDirectDrawSurface* s, int width, int height) {
    s->Release();
    ASSERT_EQ(0, s->CreateSurface(width, height, CDirectDrawSurface::kCapsSystemMemory));
    s->Fill(0, 0, 0);
    s->GetAlphaMap()->Fill(0);
}

// The rows of a w x h piece of an 8-bit reading as hex, one text line a row.
template <class Read>
std::string HexRows(int w, int h, Read read) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = read(x, y);
            out += kHex[v >> 4 & 15];
            out += kHex[v & 15];
        }
        out += '\n';
    }
    return out;
}
