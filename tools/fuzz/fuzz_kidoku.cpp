// Fuzz target: "kidoku.dat" read against the table that a small fixed script archive builds, in
// memory and from a file, then the marking and query operations.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/DataReport.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptSource.h"
#include "tools/core/ArcWriter.h"

namespace {

void Quiet(void*, const char*, const char*) {}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The archive of the seeds: a.txt has two waits and a choice, b.txt one wait.
CArcFile* Archive() {
    static CArcFile* arc = [] {
        std::string error;
        std::vector<uint8_t> bytes = BuildArchive(
            {{"a.txt", Bytes("<KW>x<KW><SltAdd y>")}, {"b.txt", Bytes("<TW 1>")}}, true,
            QM_ARC_KEY_MAIN, &error);
        std::string path = "/tmp/qm_fuzz_kidoku_" + std::to_string(getpid()) + ".arc";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        auto* a = new CArcFile;
        a->SetKey(QM_ARC_KEY_MAIN);
        // Kept for the run: every read opens the archive again.
        if (!a->Open(path.c_str())) __builtin_trap();
        return a;
    }();
    return arc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    static CArcScriptSource source(Archive());
    static CReadFlagManager flags;
    static bool built = false;
    if (!built) {
        flags.SetSource(&source);
        if (!flags.Build(*Archive())) __builtin_trap();
        built = true;
    }
    // In memory: exactly the input's bytes.
    std::vector<uint8_t> copy(data, data + size);
    int loaded = flags.LoadBytes(copy.data(), copy.size());
    // Only exact files are taken: what is written back is the file but for its reserved word.
    if (loaded && !std::equal(copy.begin() + 4, copy.end(), flags.SaveBytes().begin() + 4))
        __builtin_trap();

    // From a file, as the game reads it.
    static const std::string path = "/tmp/qm_fuzz_kidoku_" + std::to_string(getpid()) + ".dat";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        if (flags.LoadFile(path.c_str()) != loaded) __builtin_trap();
    }
    int32_t position = size ? int32_t(data[0]) - 8 : 0;
    flags.SeekScript(size & 1 ? "a.txt" : "B.TXT", position);
    flags.MarkCurrentRead();
    flags.IsCurrentRead();
    flags.MarkChoiceSeen(position);
    flags.IsCurrentChoiceSeen();
    flags.NextMessage();
    flags.NextChoice();
    flags.IsRead(int(position), position);
    return 0;
}
