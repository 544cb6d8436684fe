// Fuzz target: the save-file reader. A save is larger than the inputs the runner makes, so the
// input edits a valid file: its first two bytes give the size change, then each edit is a 3-byte
// offset, a length and that many bytes laid over the file. A file that is taken must write back
// as exactly its bytes; a refused one must leave the record it was read into unchanged.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/saves/core/SaveFile.h"

namespace {

std::vector<uint8_t> Base() {
    SaveFile f;
    std::strcpy(f.scriptName, "main.txt");
    f.calls.top = 1;
    std::strcpy(f.calls.name[0], "a.txt");
    f.window[0].page.cellCount = 3;
    f.window[0].page.rubyCount = 1;
    f.images.resize(2);
    f.zooms.resize(1);
    f.nums.resize(2);
    f.strs.resize(1);
    return WriteSaveBytes(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> base = Base();
    static const std::vector<uint8_t> kept = [] {
        SaveFile k;
        k.images.resize(1);
        return WriteSaveBytes(k);
    }();
    std::vector<uint8_t> file = base;
    size_t at = 0;
    if (size >= 2) {
        const int16_t delta = int16_t(data[0] | data[1] << 8);
        file.resize(size_t(int64_t(file.size()) + delta), 0);
        at = 2;
    }
    while (size - at >= 4) {
        const size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % (file.size() + 1);
        size_t n = data[at + 3];
        at += 4;
        n = std::min(n, size - at);
        n = std::min(n, file.size() - offset);
        std::memcpy(file.data() + offset, data + at, n);
        at += n;
    }
    SaveFile out;
    out.images.resize(1);
    // An exact copy on the heap, so that reading past it is caught.
    std::vector<uint8_t> exact(file);
    if (ReadSaveBytes(exact.data(), exact.size(), &out) == SAVE_FAULT_NONE) {
        if (WriteSaveBytes(out) != file) __builtin_trap();
        char summary[SaveHeader::kSummarySize];
        for (const MessageWindowState& w : out.window) BuildSaveSummary(w.page, summary);
    } else if (WriteSaveBytes(out) != kept) {
        __builtin_trap();
    }
    SaveHeader header;
    ReadSaveHeader(exact.data(), exact.size(), &header);
    if (std::memchr(header.summary, 0, sizeof header.summary) == nullptr) __builtin_trap();
    // The raw input as a whole file too.
    std::vector<uint8_t> raw(data, data + size);
    SaveFile other;
    if (ReadSaveBytes(raw.data(), raw.size(), &other) != SAVE_FAULT_SIZE) __builtin_trap();
    return 0;
}
