#pragma once
// Picture files written byte by byte for the picture readers' tests: every pixel has a colour of
// its own, so that a flipped, shifted or mis-strided row shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture_test {

inline void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, x >> 16);
}

inline uint8_t Blue(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13); }
inline uint8_t Green(int x, int y) { return static_cast<uint8_t>(x * 3 + y * 5 + 1); }
inline uint8_t Red(int x, int y) { return static_cast<uint8_t>(x + y * 11 + 2); }
inline uint8_t Alpha(int x, int y) { return static_cast<uint8_t>(255 - x - y * 3); }

// A bottom-up BMP of the given depth; 24-bit files may carry an appended alpha plane.
inline std::vector<uint8_t> MakeBmp(int w, int h, int bits, bool appendAlpha = false,
                                    uint16_t reserved1 = 0) {
    int stride = bits == 24 ? (w * 3 + 3) & ~3 : w * 4;
    std::vector<uint8_t> f(54 + static_cast<size_t>(stride) * h, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    Put16(f, 6, reserved1);
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, static_cast<uint32_t>(w));
    Put32(f, 22, static_cast<uint32_t>(h));
    Put16(f, 26, 1);
    Put16(f, 28, static_cast<uint32_t>(bits));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &f[54 + static_cast<size_t>(h - 1 - y) * stride];
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + x * (bits / 8);
            p[0] = Blue(x, y);
            p[1] = Green(x, y);
            p[2] = Red(x, y);
            if (bits == 32) p[3] = Alpha(x, y);
        }
        // Padding bytes carry junk; they are part of the row.
        for (int i = w * (bits / 8); i < stride; ++i) row[i] = 0xEE;
    }
    if (appendAlpha) {
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) f.push_back(Alpha(x, y));
    }
    return f;
}

// The 32-bit BMP of MakeBmp as BI_BITFIELDS with the given masks (red, green, blue, alpha): after
// a 40-byte header the first three follow it; a larger header (52, 56, 108 or 124 bytes) holds
// as many of them as it has room for.
inline std::vector<uint8_t> MakeBitfieldsBmp(int w, int h, uint32_t infoSize,
                                             const uint32_t (&masks)[4]) {
    std::vector<uint8_t> plain = MakeBmp(w, h, 32);
    size_t masksAt = 54;
    size_t headersEnd = infoSize == 40 ? 54 + 12 : 14 + infoSize;
    std::vector<uint8_t> f(headersEnd, 0);
    std::copy(plain.begin(), plain.begin() + 54, f.begin());
    Put32(f, 10, static_cast<uint32_t>(headersEnd));
    Put32(f, 14, infoSize);
    Put32(f, 30, 3);
    size_t room = (headersEnd - masksAt) / 4;
    for (size_t i = 0; i < 4 && i < room; ++i) Put32(f, masksAt + 4 * i, masks[i]);
    f.insert(f.end(), plain.begin() + 54, plain.end());
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    return f;
}

}  // namespace picture_test
