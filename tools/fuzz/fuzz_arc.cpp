// Fuzz target: an archive file as the game's reader meets it (index, name lookups, reads and LZSS
// decoding), and the decoder alone on the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/DataReport.h"
#include "engine/archive/core/Lzss.h"

namespace {

void Quiet(void*, const char*, const char*) {}
void QuietMissing(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    CArcFile::SetMissingFileHandler(&QuietMissing);
    static const std::string path = "/tmp/qm_fuzz_arc_" + std::to_string(getpid()) + ".arc";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CArcFile arc;
    arc.SetKey(QM_ARC_KEY_MAIN);
    if (arc.Open(path.c_str())) {
        std::vector<std::string> names;
        for (const auto& r : arc.GetIndex()) names.push_back(r.first);
        for (const auto& n : names) {
            int bytes = 0;
            if (!arc.GetSize(n.c_str(), &bytes)) continue;
            std::vector<uint8_t> out(static_cast<size_t>(bytes));  // exactly the entry's size
            arc.Read(n.c_str(), out.data());
            arc.Exists(n.c_str());
        }
        std::string request(reinterpret_cast<const char*>(data), size < 300 ? size : 300);
        arc.Find(request.c_str());
    }

    // The decoder alone: the first two bytes give the decoded size.
    if (size >= 2) {
        uint32_t want = uint32_t(data[0]) | uint32_t(data[1]) << 8;
        std::vector<uint8_t> out(want);
        DecodeLzss(data + 2, uint32_t(size - 2), out.data(), want);
    }
    return 0;
}
