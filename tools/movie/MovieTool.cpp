// qm-movie: disguises MPEG movies into the form the game's installation keeps them in, and back.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/core/MovieFile.h"
#include "tools/host/HostFiles.h"

namespace {

const char* const kUsage =
    "usage: qm-movie hide KEY IN.mpg OUT.bmp\n"
    "       qm-movie unhide KEY IN.bmp OUT.mpg\n"
    "\n"
    u8"KEY is the key block the data archive ships as \"鍵.bmp\" (any block works; the game takes\n"
    "its size as the size of the disguise's blocks). hide writes the installed form: the key\n"
    "block, the movie from the block's size on, and the movie's first bytes at the end; unhide\n"
    "gives the movie back.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "qm-movie: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The count is tested first, so argv[1] is read only when it exists. Past this point the
    // command is one of the two words.
    if (argc != 5 || (std::string(argv[1]) != "hide" && std::string(argv[1]) != "unhide")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    std::vector<uint8_t> key, in, out;
    // The || stops at the first failure, so error names the file that could not be read.
    if (!ReadFileBytes(argv[2], &key, &error) || !ReadFileBytes(argv[3], &in, &error))
        return Fail(error);
    // Hiding needs the key's bytes, while unhiding takes only their number: with a 1000-byte key
    // file it is passed 1000.
    const bool ok = std::string(argv[1]) == "hide"
                        ? HideMovie(in, key, &out, &error)
                        : UnhideMovie(in, uint32_t(key.size()), &out, &error);
    // The input path is added here for conversion errors; the file helpers already put the path in
    // theirs. Returning before the write leaves an existing OUT untouched.
    if (!ok) return Fail(std::string(argv[3]) + ": " + error);
    if (!WriteFileBytes(argv[4], out, &error)) return Fail(error);
    return 0;
}
