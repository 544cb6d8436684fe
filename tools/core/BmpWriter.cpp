/*
 * Builds an uncompressed BMP in one zero-filled buffer: the header fields that differ from zero
 * are stored little-endian, then the callback is asked for each pixel, top row first, and the rows
 * are laid down from the end of the buffer upwards.
 */
#include "tools/core/BmpWriter.h"

namespace {

void Put(std::vector<uint8_t>& v, size_t at, uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

}  // namespace

std::vector<uint8_t> WriteBmp(int width, int height, bool withAlpha,
                              const std::function<BmpPixel(int x, int y)>& pixel) {
    if (width <= 0 || height <= 0) return {};
    const int bpp = withAlpha ? 4 : 3;
    // Rows are padded to a multiple of four bytes: width 3 at 24 bits gives 9, rounded up to 12.
    const size_t stride = (size_t(width) * size_t(bpp) + 3) & ~size_t(3);
    std::vector<uint8_t> f(54 + stride * size_t(height), 0);
    f[0] = 'B';
    f[1] = 'M';
    Put(f, 2, uint32_t(f.size()), 4);
    Put(f, 10, 54, 4);
    Put(f, 14, 40, 4);
    Put(f, 18, uint32_t(width), 4);
    Put(f, 22, uint32_t(height), 4);
    Put(f, 26, 1, 2);
    Put(f, 28, uint32_t(bpp * 8), 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const BmpPixel c = pixel(x, y);
            uint8_t* p = &f[54 + size_t(height - 1 - y) * stride + size_t(x) * size_t(bpp)];
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
            if (withAlpha) p[3] = c.a;
        }
    return f;
}
