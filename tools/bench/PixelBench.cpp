// The surfaces' pixel loops at the game size, 800 x 600, in 8888 and 565, each against memcpy of
// the destination bytes it writes and against pixman doing the same kind of operation:
//   copy                 pixman SRC
//   keyed copy           pixman OVER of a source whose alpha is 0 or 255 (pixman has no key)
//   alpha (mode 2)       pixman OVER with the alpha plane as an a8 mask
//   alpha with opacity   the same
//   cross blend          pixman OVER with a solid mask of the weight (in place on the first)
//   mask blend           pixman OVER with the mask as an a8 mask (in place on the first)
//   fill                 pixman_fill
//   additive stretch     pixman ADD of a 400 x 300 source scaled by 2, nearest
//   smooth stretch       pixman SRC of 640 x 480 scaled to 800 x 600, bilinear
// Each of the game's loops runs on three paths: plain (no MMX), mmx (the MMX arithmetic with the
// MMX rows and plain C++ elsewhere) and sse2 (the same bytes by the SSE2 rows: the path the game
// takes on a processor with SSE2). Loops without an MMX form show plain and sse2.
// After the runs a table of the ratios is printed, from the fastest of the repetitions. Run:
//   build/host/tools/bench/qm-bench-pixels --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/BlitKernels.h"
#include "engine/pixels/core/EffectKernels.h"
#include "engine/pixels/core/PixelFormat.h"
#include "engine/pixels/core/PixelKernels.h"

namespace {

constexpr int kW = 800, kH = 600;

struct Buffer {
    Buffer(int format, int w, int h, uint32_t seed) : format(format), w(w), h(h) {
        bpp = BytesPerPixel(format);
        pitch = (w * bpp + 15) & ~15;
        bytes.resize(static_cast<size_t>(pitch) * (h + 2));
        for (auto& b : bytes) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    }
    PixelView View() {
        PixelView v;
        v.bits = bytes.data();
        v.pitch = pitch;
        v.width = w;
        v.height = h;
        v.format = format;
        return v;
    }
    pixman_image_t* Image() {
        pixman_format_code_t f = format == PIXEL_FORMAT_565 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
        return pixman_image_create_bits(f, w, h, reinterpret_cast<uint32_t*>(bytes.data()), pitch);
    }
    int format, w, h, bpp, pitch;
    std::vector<uint8_t> bytes;
};

// A plane like a picture's: runs of clear and opaque bytes with soft edges between.
struct Mask {
    Mask(int w, int h) : w(w), h(h), pitch((w + 3) & ~3) {
        bytes.resize(static_cast<size_t>(pitch) * (h + 2));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int v = (x + y) % 200;
                bytes[static_cast<size_t>(y) * pitch + x] =
                    static_cast<uint8_t>(v < 60 ? 0 : v < 140 ? 255 : (v - 140) * 4);
            }
    }
    PlaneView View() {
        PlaneView v;
        v.data = bytes.data();
        v.pitch = pitch;
        v.width = w;
        v.height = h;
        return v;
    }
    pixman_image_t* Image() {
        return pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(bytes.data()),
                                        pitch);
    }
    int w, h, pitch;
    std::vector<uint8_t> bytes;
};

// A source with real alpha for pixman's keyed-copy stand-in: every tenth pixel transparent.
pixman_image_t* KeyedSource(Buffer& b, std::vector<uint32_t>* store) {
    store->assign(static_cast<size_t>(b.w) * b.h, 0);
    for (size_t i = 0; i < store->size(); ++i)
        (*store)[i] = i % 10 == 0 ? 0 : 0xFF000000u | (static_cast<uint32_t>(i) * 2654435761u >> 8);
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, b.w, b.h, store->data(), b.w * 4);
}

void Scale(pixman_image_t* image, double factorX, double factorY, pixman_filter_t filter) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / factorX),
                                pixman_double_to_fixed(1.0 / factorY));
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, filter, nullptr, 0);
}

// A path of the game's loops: the MMX flag they are given and the set of rows in the table.
struct Path {
    const char* name;
    int mmx;
    int isa;
};
const Path kPaths[] = {
    {"plain", 0, PIXEL_ISA_MMX}, {"mmx", 1, PIXEL_ISA_MMX}, {"sse2", 1, PIXEL_ISA_SSE2}};

void Touch(benchmark::State& state, int64_t bytes) {
    state.SetBytesProcessed(state.iterations() * bytes);
}

// ---- the game's loops -----------------------------------------------------------------------------

void OursCopy(benchmark::State& st, int f, int mmx, int mode) {
    Buffer src(f, kW, kH, 1), dst(f, kW, kH, 2);
    Mask alpha(kW, kH);
    for (auto _ : st)
        BitBltPixels(dst.View(), src.View(), alpha.View(), 0, 0, kW, kH, 0, 0, mode, mmx, nullptr);
    Touch(st, int64_t(kW) * kH * dst.bpp);
}

void OursOpacity(benchmark::State& st, int f, int mmx) {
    Buffer src(f, kW, kH, 1), dst(f, kW, kH, 2);
    Mask alpha(kW, kH);
    for (auto _ : st)
        BitBltAlphaPixels(dst.View(), src.View(), alpha.View(), 0, 0, kW, kH, 0, 0, 200, mmx);
}

void OursCross(benchmark::State& st, int f, int mmx) {
    Buffer first(f, kW, kH, 1), second(f, kW, kH, 2), dst(f, kW, kH, 3);
    for (auto _ : st)
        CrossBlendPixels(dst.View(), first.View(), second.View(), 0, 0, kW, kH, 0, 0, 100, mmx,
                         nullptr);
}

void OursMask(benchmark::State& st, int f, int mmx) {
    Buffer first(f, kW, kH, 1), second(f, kW, kH, 2), dst(f, kW, kH, 3);
    Mask mask(kW, kH);
    for (auto _ : st) MaskBlendPixels(dst.View(), first.View(), second.View(), mask.View(), mmx);
}

void OursFill(benchmark::State& st, int f, int) {
    Buffer dst(f, kW, kH, 1);
    for (auto _ : st) FillRectPixels(dst.View(), 0, 0, kW, kH, 10, 20, 30, nullptr);
}

void OursStretchAdd(benchmark::State& st, int f, int) {
    Buffer src(f, kW / 2, kH / 2, 1), dst(f, kW, kH, 2);
    for (auto _ : st) StretchAddPixels(dst.View(), src.View(), 0, 0, kW, kH, nullptr);
}

void OursStretchSmooth(benchmark::State& st, int f, int) {
    Buffer src(f, 640, 480, 1), dst(f, kW, kH, 2);
    for (auto _ : st) StretchSmoothPixels(dst.View(), src.View(), 0, 0, kW, kH, 640, 480);
}

// ---- pixman and memcpy ----------------------------------------------------------------------------

void Pixman(benchmark::State& st, int f, const char* op) {
    Buffer src(f, kW, kH, 1), dst(f, kW, kH, 2);
    Mask mask(kW, kH);
    std::vector<uint32_t> keyed;
    pixman_image_t* d = dst.Image();
    pixman_image_t* s = src.Image();
    pixman_image_t* m = mask.Image();
    std::string o = op;
    if (o == "fill") {
        uint32_t v = PackColour(f, 10, 20, 30);
        for (auto _ : st)
            pixman_fill(reinterpret_cast<uint32_t*>(dst.bytes.data()), dst.pitch / 4, dst.bpp * 8, 0,
                        0, kW, kH, f == PIXEL_FORMAT_565 ? (v | v << 16) : v);
    } else if (o == "copy") {
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
    } else if (o == "keyed") {
        pixman_image_t* k = KeyedSource(src, &keyed);
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_OVER, k, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(k);
    } else if (o == "alpha") {
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, 0, 0, kW, kH);
    } else if (o == "cross") {
        pixman_color_t c = {0, 0, 0, 100 * 257};
        pixman_image_t* solid = pixman_image_create_solid_fill(&c);
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_OVER, s, solid, d, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(solid);
    } else if (o == "add") {
        Buffer small(f, kW / 2, kH / 2, 3);
        pixman_image_t* si = small.Image();
        Scale(si, 2.0, 2.0, PIXMAN_FILTER_NEAREST);
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_ADD, si, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(si);
    } else if (o == "smooth") {
        Buffer small(f, 640, 480, 3);
        pixman_image_t* si = small.Image();
        Scale(si, 800.0 / 640, 600.0 / 480, PIXMAN_FILTER_BILINEAR);
        for (auto _ : st) pixman_image_composite32(PIXMAN_OP_SRC, si, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(si);
    }
    pixman_image_unref(d);
    pixman_image_unref(s);
    pixman_image_unref(m);
}

void Memcpy(benchmark::State& st, int f) {
    Buffer src(f, kW, kH, 1), dst(f, kW, kH, 2);
    size_t row = static_cast<size_t>(kW) * dst.bpp;
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y)
            std::memcpy(&dst.bytes[static_cast<size_t>(y) * dst.pitch],
                        &src.bytes[static_cast<size_t>(y) * src.pitch], row);
        benchmark::ClobberMemory();
    }
}

// ---- the ratio table ------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the fastest counts: on a shared machine other work only adds time.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            double t = r.GetAdjustedRealTime();
            auto it = times.find(r.benchmark_name());
            if (it == times.end() || t < it->second) times[r.benchmark_name()] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

struct Row {
    const char* kernel;
    const char* pixman;
};

const Row kRows[] = {
    {"copy", "copy"},         {"keyed", "keyed"},   {"alpha", "alpha"},
    {"opacity", "alpha"},     {"cross", "cross"},   {"mask", "alpha"},
    {"fill", "fill"},         {"stretch_add", "add"}, {"stretch_smooth", "smooth"},
};

}  // namespace

int main(int argc, char** argv) {
    BuildBlendTables();
    const struct {
        const char* name;
        int format;
    } formats[] = {{"8888", PIXEL_FORMAT_8888}, {"565", PIXEL_FORMAT_565}};
    for (auto& fm : formats) {
        int f = fm.format;
        std::string p = fm.name;
        benchmark::RegisterBenchmark((p + "/memcpy").c_str(), [f](benchmark::State& s) { Memcpy(s, f); });
        for (const Path& path : kPaths) {
            if (path.isa > DetectPixelIsa()) continue;
            auto reg = [&](const char* name, auto fn) {
                int mmx = path.mmx, isa = path.isa;
                benchmark::RegisterBenchmark((p + "/" + name + "/" + path.name).c_str(),
                                             [f, mmx, isa, fn](benchmark::State& s) {
                                                 UsePixelKernels(isa);
                                                 fn(s, f, mmx);
                                             });
            };
            reg("copy", [](benchmark::State& s, int f, int m) { OursCopy(s, f, m, 0); });
            reg("keyed", [](benchmark::State& s, int f, int m) { OursCopy(s, f, m, 1); });
            reg("alpha", [](benchmark::State& s, int f, int m) { OursCopy(s, f, m, 2); });
            reg("opacity", OursOpacity);
            reg("cross", OursCross);
            reg("mask", OursMask);
            if (std::string(path.name) != "mmx") {
                reg("fill", OursFill);
                reg("stretch_add", OursStretchAdd);
                reg("stretch_smooth", OursStretchSmooth);
            }
        }
        for (const char* op : {"copy", "keyed", "alpha", "cross", "fill", "add", "smooth"}) {
            benchmark::RegisterBenchmark((p + "/pixman_" + op).c_str(),
                                         [f, op](benchmark::State& s) { Pixman(s, f, op); });
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-6s %-16s %-6s %12s %10s %10s\n", "format", "kernel", "path", "time (us)",
                "/memcpy", "/pixman");
    for (auto& fm : formats) {
        std::string p = fm.name;
        double mem = reporter.times[p + "/memcpy"];
        for (const Row& r : kRows) {
            double px = reporter.times[p + "/pixman_" + r.pixman];
            for (const Path& path : kPaths) {
                auto it = reporter.times.find(p + "/" + r.kernel + "/" + path.name);
                if (it == reporter.times.end()) continue;
                double t = it->second;
                std::printf("%-6s %-16s %-6s %12.1f %10.2f %10.2f\n", fm.name, r.kernel, path.name,
                            t / 1000.0, mem > 0 ? t / mem : 0.0, px > 0 ? t / px : 0.0);
            }
        }
    }
    return 0;
}
