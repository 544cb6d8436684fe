// The script tokenizer over a large generated script (units and bytes per second, with and
// without reading every tag's name and arguments), and building the read-flag table from a packed
// script archive of 200 scripts of 100 KB each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptParser.h"
#include "game/script/core/ScriptSource.h"
#include "tools/core/ArcWriter.h"

namespace {

// A story script of about size bytes: speaker lines and narration ending in waits, picture and
// voice commands, labels, jumps, comments and choices, as the game's scripts are written.
std::string Story(size_t size, uint32_t seed) {
    // The fourth speaker is empty, so about a quarter of the dialogue pieces open without a name
    // line, as narration.
    const char* speakers[] = {"【美香】\r\n", "【直人】\r\n", "【先生】\r\n", ""};
    const char* lines[] = {"「おはよう、今日もいい天気だね」", "窓の外では、桜の花びらが風に舞っていた。",
                           "「……そうかな。僕にはよく分からないよ」",
                           "放課後の教室には、もう誰も残っていなかった。"};
    std::mt19937 rng(seed);
    std::string s;
    int label = 0;
    // The size is tested only between pieces, so the text can run past size by part of a piece. A
    // caller that needs an exact length has to cut it, as ScriptArchive does.
    while (s.size() < size) {
        // Values 0 to 3 take one turn in eight each and the default takes the other four, so about
        // half the pieces are spoken lines or narration.
        switch (rng() % 8) {
        case 0:
            s += "<ImageLoad " + std::to_string(rng() % 8) + ", bg" + std::to_string(rng() % 40) +
                 ".bmp, " + std::to_string(rng() % 800) + ", " + std::to_string(rng() % 600) +
                 ">\r\n";
            break;
        case 1:
            s += "<VoicePlay " + std::to_string(rng() % 15) + ", vo_" +
                 std::to_string(rng() % 9000) + ".ogg>// 声\r\n";
            break;
        case 2:
            // The jump names the label that the next turn of this case will define: scene_0 is
            // followed by a jump to scene_1. The last jump in the text therefore has no target.
            s += "[scene_" + std::to_string(label) + "]\r\n<If scene_" +
                 std::to_string(label + 1) + ", flag_a=1, |, score>=3>\r\n";
            ++label;
            break;
        case 3:
            s += "<SltAdd 1, 右へ行く>\r\n<SltAdd 2, 左へ行く>\r\n<Slt>\r\n";
            break;
        default:
            s += std::string(speakers[rng() % 4]) + lines[rng() % 4] + "\r\n" +
                 lines[rng() % 4] + (rng() % 4 ? "<KW>\r\n" : "<TW 1500>\r\n");
        }
    }
    return s;
}

// The seed is fixed, so both variants walk the same text and the difference between args 0 and
// args 1 is the cost of GetTagName and GetArgs on the tags.
void BM_Tokenize(benchmark::State& state) {
    const std::string text = Story(8u << 20, 3);
    const bool withArgs = state.range(0) != 0;
    CScriptParser parser;
    char unit[CScriptParser::kUnitSize], name[CScriptParser::kNameSize];
    static char args[CScriptParser::kMaxArgs][CScriptParser::kNameSize];
    const int32_t length = int32_t(text.size());
    int64_t units = 0;
    for (auto _ : state) {
        // Each returned position is fed back as the next start. Only a position beyond length ends
        // the pass; one equal to length still counts as a unit.
        for (int32_t pos = 0;;) {
            pos = parser.ReadNext(text.data(), length, pos, unit, sizeof unit, 0);
            if (pos > length) break;
            ++units;
            if (withArgs && !CScriptParser::IsText(unit)) {
                CScriptParser::GetTagName(unit, name, sizeof name);
                CScriptParser::GetArgs(unit, args, CScriptParser::kMaxArgs);
            }
        }
        benchmark::DoNotOptimize(unit);
    }
    // Widened before multiplying: at a little over 8 MB a pass, 256 passes already exceed a signed
    // 32-bit product.
    state.SetBytesProcessed(int64_t(state.iterations()) * length);
    state.counters["units/s"] = benchmark::Counter(double(units), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Tokenize)->Arg(0)->Arg(1)->ArgName("args")->Unit(benchmark::kMillisecond);

void BM_LabelTable(benchmark::State& state) {
    ScriptRecord record;
    const std::string text = Story(8u << 20, 4);
    record.text.assign(text.begin(), text.end());
    for (auto _ : state) {
        CScriptParser::BuildLabels(&record);
        benchmark::DoNotOptimize(record.labels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["labels"] = double(record.labels.size());
}
BENCHMARK(BM_LabelTable)->Unit(benchmark::kMillisecond);

// 200 scripts of 100 KB, packed, in a file as the game opens it.
class ScriptArchive {
public:
    ScriptArchive() {
        std::vector<ArcSource> files;
        for (int i = 0; i < 200; ++i) {
            // Seeds run from 100 to 299, so the scripts differ. The cut to exactly 102400 bytes,
            // even in mid-line, is what makes the byte count in BM_ReadFlagBuild right.
            std::string s = Story(100 * 1024, uint32_t(100 + i));
            s.resize(100 * 1024);
            char name[32];
            std::snprintf(name, sizeof name, "scene%03d.txt", i);
            files.push_back({name, std::vector<uint8_t>(s.begin(), s.end())});
        }
        std::string error;
        std::vector<uint8_t> bytes = BuildArchive(files, true, QM_ARC_KEY_MAIN, &error);
        FILE* f = std::fopen(m_Path.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        m_Arc.SetKey(QM_ARC_KEY_MAIN);
        m_Arc.GetCache()->SetCapacity(0);  // as the game opens it: every read goes to the file
        // An empty build leaves m_Ok false without trying to open anything, and BM_ReadFlagBuild
        // then skips with an error.
        m_Ok = !bytes.empty() && m_Arc.Open(m_Path.c_str());
    }
    ~ScriptArchive() { std::remove(m_Path.c_str()); }
    std::string m_Path = "qm_bench_scripts.arc";
    CArcFile m_Arc;
    bool m_Ok = false;
};

void BM_ReadFlagBuild(benchmark::State& state) {
    // Static because the library can call this function several times while it settles on an
    // iteration count; the archive is built and written once and its file removed at exit.
    static ScriptArchive archive;
    if (!archive.m_Ok) {
        state.SkipWithError("the script archive could not be made");
        return;
    }
    CArcScriptSource source(&archive.m_Arc);
    CReadFlagManager flags;
    flags.SetSource(&source);
    for (auto _ : state) benchmark::DoNotOptimize(flags.Build(archive.m_Arc));
    // Summed after the timed loop, so the counters describe the table left by the last Build.
    int64_t messages = 0;
    for (int i = 0; i < flags.GetCount(); ++i) messages += flags.GetEntry(i).messageCount;
    state.counters["scripts"] = double(flags.GetCount());
    state.counters["waits"] = double(messages);
    // Must match the count and size used in ScriptArchive: 20,480,000 bytes a pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * 200 * 100 * 1024);
}
BENCHMARK(BM_ReadFlagBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
