// CPU time of Ogg Vorbis decoding per second of audio, through the game's decoder.
//   sound_decode_bench FIXTURE_DIR [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/sound/core/OggVorbis.h"
#include "tools/bench/BenchFile.h"

namespace {
std::string g_Dir;

void BM_OggDecode(benchmark::State& state, const char* name) {
    std::vector<uint8_t> file = ReadWholeFile(g_Dir + "/" + name);
    if (file.empty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    COggVorbis ogg;
    double audioSeconds = 0;
    std::vector<uint8_t> out(88200);
    for (auto _ : state) {
        ogg.OpenMemory(file.data(), uint32_t(file.size()));
        const WaveFormatFields* f = ogg.GetFormat();
        uint32_t left = ogg.GetPcmSize();
        while (left) {
            uint32_t n = left < out.size() ? left : uint32_t(out.size());
            ogg.Read(out.data(), n, 0);
            left -= n;
        }
        audioSeconds += double(ogg.GetPcmSize()) / f->avgBytesPerSec;
        ogg.Close();
    }
    // CPU seconds per second of audio, shown as a rate of audio seconds decoded per CPU second.
    state.counters["audio_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_OggDecode, stereo44k, "long440_s44.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OggDecode, mono22k, "long880_m22.ogg")->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_decode_bench FIXTURE_DIR [benchmark options]\n");
        return 2;
    }
    g_Dir = argv[1];
    argv[1] = argv[0];
    --argc;
    ++argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
