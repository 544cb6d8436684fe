#pragma once
// Small surfaces and planes in memory for the pixel-loop tests. Every row has padding bytes after
// its pixels and every surface two spare rows, all set to a sentinel, so that a write outside the
// clipped area shows; pixels are read and written as packed values of the format (888 and format 0
// as blue | green << 8 | red << 16).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/PixelFormat.h"
#include "engine/pixels/core/PixelKernels.h"
#include "engine/pixels/core/PixelView.h"

namespace pixel_test {

constexpr uint8_t kSentinel = 0xA5;

inline const char* FormatName(int format) {
    switch (format) {
    case PIXEL_FORMAT_555: return "555";
    case PIXEL_FORMAT_565: return "565";
    case PIXEL_FORMAT_888: return "888";
    case PIXEL_FORMAT_8888: return "8888";
    default: return "Dib";
    }
}

struct Surface {
    Surface(int fmt, int w, int h) : format(fmt), width(w), height(h) {
        bpp = BytesPerPixel(fmt);
        pitch = ((w * bpp + 3) & ~3) + 8;
        bytes.assign(static_cast<size_t>(pitch) * (h + 2), kSentinel);
        for (int y = 0; y < h; ++y) std::memset(&bytes[static_cast<size_t>(y) * pitch], 0, w * bpp);
    }
    PixelView View() {
        PixelView v;
        v.bits = bytes.data();
        v.pitch = pitch;
        v.width = width;
        v.height = height;
        v.format = format;
        return v;
    }
    uint8_t* At(int x, int y) { return &bytes[static_cast<size_t>(y) * pitch + x * bpp]; }
    uint32_t Get(int x, int y) {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), bpp);
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, bpp); }
    void Fill(uint32_t v) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, v);
    }
    void FillRgb(int r, int g, int b) { Fill(PackColour(format, r, g, b)); }
    // Pseudo-random pixels from the seed; every tenth pixel the colour key.
    void Random(uint32_t seed) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                uint32_t v = seed >> 8;
                if (bpp == 2) v &= format == PIXEL_FORMAT_555 ? 0x7FFF : 0xFFFF;
                if ((seed >> 4) % 10 == 0) v = ColourKeyOf(format);
                Set(x, y, v);
            }
    }
    // Nothing outside the pixels (row padding, spare rows) was written.
    bool PaddingIntact() const {
        for (int y = 0; y < height + 2; ++y)
            for (int i = (y < height ? width * bpp : 0); i < pitch; ++i)
                if (bytes[static_cast<size_t>(y) * pitch + i] != kSentinel) return false;
        return true;
    }
    // FNV-1a over the pixel bytes of every row.
    uint64_t Hash() const {
        uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * bpp; ++i) {
                h ^= bytes[static_cast<size_t>(y) * pitch + i];
                h *= 1099511628211ull;
            }
        return h;
    }
    int format, width, height, bpp, pitch;
    std::vector<uint8_t> bytes;
};

// An 8-bit plane with rows `width` apart and two spare rows.
struct Plane {
    Plane(int w, int h, uint8_t value = 0) : width(w), height(h) {
        bytes.assign(static_cast<size_t>(w) * (h + 2), 0);
        std::fill_n(bytes.begin(), static_cast<size_t>(w) * h, value);
    }
    PlaneView View() {
        PlaneView v;
        v.data = bytes.empty() ? nullptr : bytes.data();
        v.pitch = width;
        v.width = width;
        v.height = height;
        return v;
    }
    uint8_t& At(int x, int y) { return bytes[static_cast<size_t>(y) * width + x]; }
    void Random(uint32_t seed) {
        for (int i = 0; i < width * height; ++i) {
            seed = seed * 1664525u + 1013904223u;
            uint32_t v = (seed >> 16) & 255;
            // Runs of clear and opaque bytes, as real pictures have, beside the blended ones.
            bytes[i] = (seed >> 28) < 5 ? 0 : (seed >> 28) < 10 ? 255 : static_cast<uint8_t>(v);
        }
    }
    int width, height;
    std::vector<uint8_t> bytes;
};

// Every pixel format with the 24-bit DIB, and the same for the four DirectDraw formats.
inline const int kAllFormats[] = {PIXEL_FORMAT_555, PIXEL_FORMAT_565, PIXEL_FORMAT_888,
                                  PIXEL_FORMAT_8888, PIXEL_FORMAT_GDI};
inline const int kDirectDrawFormats[] = {PIXEL_FORMAT_555, PIXEL_FORMAT_565, PIXEL_FORMAT_888,
                                         PIXEL_FORMAT_8888};

// One channel of a packed value: 0 red, 1 green, 2 blue, as the format's own field value.
inline uint32_t Channel(int format, uint32_t v, int c) {
    if (format == PIXEL_FORMAT_565) return c == 0 ? v >> 11 : c == 1 ? (v >> 5) & 63 : v & 31;
    if (format == PIXEL_FORMAT_555)
        return c == 0 ? (v >> 10) & 31 : c == 1 ? (v >> 5) & 31 : v & 31;
    return c == 0 ? (v >> 16) & 255 : c == 1 ? (v >> 8) & 255 : v & 255;
}
// A pixel value from the format's own channel values: 16-bit fields, or bytes.
inline uint32_t Fields(int format, uint32_t r, uint32_t g, uint32_t b) {
    if (format == PIXEL_FORMAT_565) return (r << 11) | (g << 5) | b;
    if (format == PIXEL_FORMAT_555) return (r << 10) | (g << 5) | b;
    return (r << 16) | (g << 8) | b;
}
inline uint32_t ChannelMax(int format, int c) {
    if (format == PIXEL_FORMAT_565) return c == 1 ? 63 : 31;
    return format == PIXEL_FORMAT_555 ? 31 : 255;
}

// The sets of rows of the kernel table this processor runs: the MMX set, and SSE2 where it has it.
inline std::vector<int> KernelSets() {
    std::vector<int> out = {PIXEL_ISA_MMX};
    if (DetectPixelIsa() >= PIXEL_ISA_SSE2) out.push_back(PIXEL_ISA_SSE2);
    return out;
}
inline const char* KernelSetName(int isa) { return isa == PIXEL_ISA_SSE2 ? "Sse2" : "MmxSet"; }

// Fills the kernel table with one set for the life of the object, then with the start-up choice.
struct ScopedKernels {
    explicit ScopedKernels(int isa) { UsePixelKernels(isa); }
    ~ScopedKernels() { UsePixelKernels(DetectPixelIsa()); }
    ScopedKernels(const ScopedKernels&) = delete;
    ScopedKernels& operator=(const ScopedKernels&) = delete;
};

struct Param {
    int format;
    int mmx;
    int isa;  // the kernel table's set
};
inline std::string ParamName(const Param& p) {
    std::string name = std::string(FormatName(p.format)) + (p.mmx ? "Mmx" : "Plain");
    return p.isa == PIXEL_ISA_SSE2 ? name + "Sse2" : name;
}
// Every format on both paths, with every set of the kernel table.
inline std::vector<Param> FormatsAndPaths(bool withDib = true) {
    std::vector<Param> out;
    for (int isa : KernelSets())
        for (int f : kAllFormats) {
            if (!withDib && f == PIXEL_FORMAT_GDI) continue;
            out.push_back({f, 0, isa});
            out.push_back({f, 1, isa});
        }
    return out;
}

}  // namespace pixel_test
