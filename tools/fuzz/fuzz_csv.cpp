// Fuzz target: Shift-JIS table text through the field reader and the start-up list parsers.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/core/DataReport.h"
#include "game/lists/core/CsvReader.h"
#include "game/lists/core/EventCgList.h"
#include "game/lists/core/ImageShortcutList.h"

namespace {

void Quiet(void*, const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    const char* text = reinterpret_cast<const char*>(data);
    uint32_t count = uint32_t(size);

    CCsvReader csv;
    uint32_t pos = 0;
    char line[CCsvReader::kWorkSize];
    // The cap of 64 lines bounds the time spent on an input made of many short lines.
    for (int lines = 0; pos < count && lines < 64; ++lines) {
        uint32_t step = csv.ReadLine(text + pos, count, pos, line, sizeof line);
        for (int n = 0; n < 7; ++n) {
            // Destinations of every small size, exactly allocated for the sanitizers.
            std::vector<char> dest(size_t(n * 3 + 1));
            // As n goes from 0 to 6 the destination grows from 1 to 19 bytes in steps of three.
            csv.GetField(line, sizeof line, dest.data(), uint32_t(dest.size()), ",", n);
            int value = 0;
            csv.GetFieldInt(line, sizeof line, &value, ",", n);
        }
        // A step of zero would leave pos where it is and read the same line again.
        if (step == 0) break;
        pos += step;
    }
    std::vector<char> token(8);
    csv.ReadToken(text, count, token.data(), uint32_t(token.size()), ",", "、");
    csv.SkipLine(text, count, "\n");

    // Both lists live across runs, so Parse is also called on an object that earlier inputs went
    // through.
    static auto cg = std::make_unique<CEventCgList>();
    static auto shortcuts = std::make_unique<CImageShortcutList>();
    // Gives Parse a buffer of its own, since a libFuzzer target must not change data.
    std::vector<char> copy(text, text + size);
    cg->Parse(copy.data(), count, size % 2 ? "list.lib" : "list.csv");
    cg->SetLoaded(1);
    cg->Find("ev01");
    shortcuts->Parse(text, count, "省略.csv");
    shortcuts->Find("mika");
    return 0;
}
