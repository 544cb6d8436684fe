// qm-lib: scrambles a layout table into the ".lib" form the game reads, and back.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/lists/core/LibScramble.h"
#include "tools/host/HostFiles.h"

namespace {

const char* const kUsage =
    "usage: qm-lib scramble IN.csv OUT.lib\n"
    "       qm-lib unscramble IN.lib OUT.csv\n"
    "\n"
    "Layout tables (\".lib\" in the system archive) are Shift-JIS text with the first byte of\n"
    "the table key added to every byte; unscramble subtracts it again.\n";

// Returns the exit status for failed work, so main can return the call directly; wrong usage exits
// with 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qm-lib: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string cmd = argv[1];
    // Checked before any file is opened, and it leaves "unscramble" as the only case for the else
    // below.
    if (cmd != "scramble" && cmd != "unscramble") return Fail("unknown command " + cmd);
    std::vector<uint8_t> data;
    std::string error;
    if (!ReadFileBytes(argv[2], &data, &error)) return Fail(error);
    if (cmd == "scramble")
        ScrambleLib(data.data(), uint32_t(data.size()), kLibKey);
    else
        DescrambleLib(data.data(), uint32_t(data.size()), kLibKey);
    // The bytes were changed in place in memory, and the output is opened only now, so IN and OUT
    // may be the same path. Opening it empties an existing file, so a failed write does not bring
    // the old contents back.
    if (!WriteFileBytes(argv[3], data, &error)) return Fail(error);
    return 0;
}
