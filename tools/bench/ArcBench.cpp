// LZSS decoding against zlib's inflate on the same content, and opening an archive of 10,000
// entries with one lookup of every name. Prints the ratios after the table, from the fastest of
// the repetitions. Run: build/host/tools/bench/qm-bench-arc --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/archive/core/Lzss.h"
#include "tools/core/ArcWriter.h"
#include "tools/core/LzssEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// About 4 MB of script: speaker lines, commands and narration with varying numbers and names.
Bytes ScriptText() {
    const char* speakers[] = {"【美香】", "【直人】", "【先生】", ""};
    const char* lines[] = {"「おはよう、今日もいい天気だね」", "窓の外では、桜の花びらが風に舞っていた。",
                           "「……そうかな。僕にはよく分からないよ」",
                           "放課後の教室には、もう誰も残っていなかった。"};
    std::mt19937 rng(11);
    std::string s;
    // The shift binds before the comparison, so the limit is 4194304 bytes. The last line is kept
    // whole, so the text may end slightly above it.
    while (s.size() < 4u << 20) {
        // Commands take two of the four values and spoken or narrated lines the other two, so
        // about half the lines are text.
        switch (rng() % 4) {
        case 0:
            s += "<ImageLoad," + std::to_string(rng() % 8) + ",bg" + std::to_string(rng() % 40) +
                 ".bmp," + std::to_string(rng() % 800) + "," + std::to_string(rng() % 600) + ">\r\n";
            break;
        case 1:
            s += "<SoundPlay," + std::to_string(rng() % 20) + ",vo_" + std::to_string(rng() % 9000) +
                 ".ogg>\r\n";
            break;
        default:
            // The fourth speaker is empty, which makes the line plain narration.
            s += std::string(speakers[rng() % 4]) + lines[rng() % 4] + "\r\n";
        }
    }
    return Bytes(s.begin(), s.end());
}

// About 3 MB of 24-bit picture: flat areas, gradients and a little noise, as painted pictures.
Bytes PictureData() {
    const int w = 1024, h = 1024;
    Bytes b(size_t(w) * h * 3);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &b[(size_t(y) * w + x) * 3];
            // Tiles of 128 x 128 pixels are flat where column plus row divides by 3: 21 of the 64
            // tiles.
            bool flat = ((x / 128) + (y / 128)) % 3 == 0;
            int n = flat ? 0 : int(rng() % 5) - 2;
            // The noise n runs from -2 to 2 and may leave the byte range, so the mask wraps it: at
            // x = 0 with n = -2 the value is 254.
            p[0] = uint8_t(flat ? 240 : (x / 4 + n) & 0xFF);
            p[1] = uint8_t(flat ? 200 : (y / 4 + n) & 0xFF);
            p[2] = uint8_t(flat ? 180 : ((x + y) / 8 + n) & 0xFF);
        }
    return b;
}

struct Content {
    Bytes raw, lzss, zlib;
};

// Both encoders must read raw before it is moved into the result.
Content Pack(Bytes raw) {
    Content c;
    c.lzss = EncodeLzss(raw.data(), raw.size());
    // compress2 needs room for the worst case. It then sets len to the real size, to which the
    // buffer is cut, as the size ratio and the decoder both use it.
    uLongf len = compressBound(uLong(raw.size()));
    c.zlib.resize(len);
    compress2(c.zlib.data(), &len, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION);
    c.zlib.resize(len);
    c.raw = std::move(raw);
    return c;
}

// Built once, on the first call, and then shared by the benchmarks and main. The call is an
// argument to Lzss or Inflate, so the packing is done before their timed loops start.
const Content& Script() {
    static Content c = Pack(ScriptText());
    return c;
}
const Content& Picture() {
    static Content c = Pack(PictureData());
    return c;
}

// The buffer is allocated before the timed loop and the result compared after it, so only decoding
// is measured. The comparison sees the output of the last iteration.
void Lzss(benchmark::State& state, const Content& c) {
    Bytes out(c.raw.size());
    for (auto _ : state) {
        DecodeLzss(c.lzss.data(), uint32_t(c.lzss.size()), out.data(), uint32_t(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    if (out != c.raw) state.SkipWithError("LZSS round trip differs");
    // Counts decoded bytes, not packed ones, so that LZSS and inflate are rated on the same
    // amount. This also creates the bytes_per_second counter that RatioReporter reads.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.raw.size()));
}

void Inflate(benchmark::State& state, const Content& c) {
    Bytes out(c.raw.size());
    for (auto _ : state) {
        // uncompress takes the buffer's capacity in len and overwrites it with the decoded size,
        // so it is set anew for each call.
        uLongf len = uLongf(out.size());
        uncompress(out.data(), &len, c.zlib.data(), uLong(c.zlib.size()));
        benchmark::DoNotOptimize(out.data());
    }
    if (out != c.raw) state.SkipWithError("inflate round trip differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.raw.size()));
}

// main looks the rates up by these function names, so renaming one means changing the strings
// there.
void BM_LzssScript(benchmark::State& s) { Lzss(s, Script()); }
void BM_InflateScript(benchmark::State& s) { Inflate(s, Script()); }
void BM_LzssPicture(benchmark::State& s) { Lzss(s, Picture()); }
void BM_InflatePicture(benchmark::State& s) { Inflate(s, Picture()); }
BENCHMARK(BM_LzssScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflatePicture)->Unit(benchmark::kMillisecond);

const std::string kArcPath = "qm_bench_10000.arc";

// Writes the archive and returns its names in order. Odd numbers give names like ev1_A.bmp and
// even ones like ev0_b.ogg, so both letter cases occur. Entries are 16 bytes and stored unpacked,
// which keeps the work on the index.
std::vector<std::string> MakeBigArchive() {
    std::vector<ArcSource> files;
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i) {
        std::string name = "ev" + std::to_string(i) + (i % 2 ? "_A.bmp" : "_b.ogg");
        names.push_back(name);
        files.push_back({name, Bytes(16, uint8_t(i))});
    }
    std::string error;
    Bytes arc = BuildArchive(files, false, QM_ARC_KEY_MAIN, &error);
    FILE* f = std::fopen(kArcPath.c_str(), "wb");
    std::fwrite(arc.data(), 1, arc.size(), f);
    std::fclose(f);
    return names;
}

void BM_OpenAndFindAll10000(benchmark::State& state) {
    // Static, because the library may call this function several times to settle the iteration
    // count; the file is written only once, outside the timed loop.
    static std::vector<std::string> names = MakeBigArchive();
    for (auto _ : state) {
        // A new reader for each iteration, so opening and closing the archive are timed along with
        // the 10000 lookups.
        CArcFile arc;
        arc.SetKey(QM_ARC_KEY_MAIN);
        arc.Open(kArcPath.c_str());
        int found = 0;
        for (const auto& n : names) found += arc.Find(n.c_str()) != nullptr;
        if (found != 10000) state.SkipWithError("names missing");
    }
}
BENCHMARK(BM_OpenAndFindAll10000)->Unit(benchmark::kMillisecond);

// Keeps each run's throughput so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the fastest counts: on a shared machine other work only adds time.
        for (const auto& r : runs) {
            // Leaves out the mean, median and other summaries that repetitions add.
            if (r.run_type != Run::RT_Iteration) continue;
            auto it = r.counters.find("bytes_per_second");
            // BM_OpenAndFindAll10000 sets no byte count and drops out here.
            if (it == r.counters.end()) continue;
            double& best = m_Rate[r.benchmark_name()];
            best = std::max(best, double(it->second));
        }
        // The base class prints the table; without this call there would be none.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_Rate;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* what : {"Script", "Picture"}) {
        const Content& c = std::string(what) == "Script" ? Script() : Picture();
        // A benchmark left out by a filter has no entry, so the lookup gives 0. The speed ratio is
        // then printed as 0 and not divided by zero.
        double lz = reporter.m_Rate["BM_Lzss" + std::string(what)];
        double zl = reporter.m_Rate["BM_Inflate" + std::string(what)];
        std::printf("%-8s %7.2f MB: LZSS %5.1f%% of the size, zlib %5.1f%%; decode LZSS %.0f MB/s, "
                    "inflate %.0f MB/s, LZSS/inflate speed %.2f\n",
                    what, c.raw.size() / 1e6, 100.0 * c.lzss.size() / c.raw.size(),
                    100.0 * c.zlib.size() / c.raw.size(), lz / 1e6, zl / 1e6, zl > 0 ? lz / zl : 0);
    }
    // Does nothing if the archive benchmark did not run and no file was made.
    std::remove(kArcPath.c_str());
    return 0;
}
