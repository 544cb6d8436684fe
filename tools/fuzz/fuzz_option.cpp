// Fuzz target: "option.dat" read against a small fixed variable table. A taken file leaves every
// setting in its range; a refused one changes nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/core/DataReport.h"
#include "game/saves/core/SystemData.h"
#include "game/script/core/NumList.h"

namespace {

void Quiet(void*, const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    static const std::string table = "種類,名前,値,最小,最大\r\n"
                                     ",g_clear,0,0,1\r\n"
                                     ",score,5,0,10\r\n"
                                     "STR,g_name,始め,,\r\n";
    CNumList vars;
    // The table is fixed, so a failure to parse it is no matter of the input and stops the run.
    if (!vars.Parse(table.data(), uint32_t(table.size()), "variable.csv")) __builtin_trap();
    SystemSettings settings;
    settings.SetDefaults();
    CgSeenBits seen;
    // A non-zero pattern, so that a refused read that cleared the bits would show in the
    // comparison with before.
    std::memset(seen.bits, 0x5A, sizeof seen.bits);
    const std::vector<uint8_t> before = WriteSystemDataBytes(vars, settings, seen);
    // A heap copy of the input's size lets the sanitizers catch a read past the end.
    std::vector<uint8_t> exact(data, data + size);
    if (ReadSystemDataBytes(exact.data(), exact.size(), &vars, &settings, &seen)) {
        // Settings just taken from a file must already be in range, so Sanitize may change nothing
        // in the copy.
        SystemSettings again = settings;
        again.Sanitize();
        if (std::memcmp(&again, &settings, sizeof again) != 0) __builtin_trap();
        if (std::memchr(settings.FontFace(), 0, SystemSettings::kFontFaceSize) == nullptr)
            __builtin_trap();
        // The g_clear row above allows 0 to 1, so a stored 2 must not come through.
        if (vars.GetValue("g_clear") < 0 || vars.GetValue("g_clear") > 1) __builtin_trap();
        // This byte began as 0x5A, so a taken file must have replaced it with zero.
        if (seen.bits[CgSeenBits::kBytes - 1] != 0) __builtin_trap();
    } else if (WriteSystemDataBytes(vars, settings, seen) != before) {
        __builtin_trap();
    }
    return 0;
}
