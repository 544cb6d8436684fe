/*
 * Checks movie names and takes them apart. The path check compares the folder prefix and leaves
 * the rest to the plain-name check, which also turns away device names. Splitting does no such
 * checking and accepts any path. Both scans step over double-byte characters whole, so that a
 * trail byte is not mistaken for a separator or dot.
 */
#include "presentation/movie/core/MoviePath.h"

#include <cstring>

#include "engine/app/core/StrLowerSjis.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// "CON", "NUL", "COM1" ... whatever extension follows: Windows opens the device.
bool IsDeviceName(const char* name) {
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    size_t stem = 0;
    while (name[stem] && name[stem] != '.') ++stem;
    char upper[8] = {};
    // The longest names in the table have seven characters, so a longer stem cannot match, and a
    // shorter one leaves room for the terminator.
    if (stem >= sizeof upper) return false;
    for (size_t i = 0; i < stem; ++i) upper[i] = Upper(name[i]);
    for (const char* d : kDevices)
        if (std::strcmp(upper, d) == 0) return true;
    return stem == 4 && (std::strncmp(upper, "COM", 3) == 0 || std::strncmp(upper, "LPT", 3) == 0) &&
           upper[3] >= '0' && upper[3] <= '9';
}

}  // namespace

bool MoviePath::IsPlainName(const char* name) {
    if (!name || !*name || IsDeviceName(name)) return false;
    char previous = 0;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsSjisLeadByte(c)) {
            if (!p[1]) return false;  // a lead byte without its trail byte
            ++p;
            // A trail byte may equal a dot or separator in value, so it must not count in the
            // checks on the previous character.
            previous = 0;
            continue;
        }
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c)) return false;
        if (c == '.' && previous == '.') return false;
        previous = char(c);
    }
    return previous != '.' && previous != ' ';
}

bool MoviePath::IsMoviePath(const char* path) {
    if (!path) return false;
    // A path shorter than the folder differs at its terminator, which ends the loop before
    // anything past it is read.
    for (size_t i = 0; i < kFolderLength; ++i)
        if (Upper(path[i]) != Upper(kFolder[i])) return false;
    return IsPlainName(path + kFolderLength);
}

int MoviePath::Split(const char* path, char* base, size_t size) {
    const char* name = path;
    const char* dot = nullptr;
    for (const char* p = path; *p; ++p) {
        if (IsSjisLeadByte(static_cast<unsigned char>(*p)) && p[1]) {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':') {
            name = p + 1;
            // A dot seen so far belonged to a folder: in "a.b\c" the name is "c" and has no
            // extension.
            dot = nullptr;
        } else if (*p == '.') {
            dot = p;
        }
    }
    const size_t length = dot ? size_t(dot - name) : std::strlen(name);
    if (size) {
        size_t n = 0;
        while (n < length && n + 1 < size) {
            const bool lead = IsSjisLeadByte(static_cast<unsigned char>(name[n])) && n + 1 < length;
            // Stops rather than keep half a character: with size 4 and two double-byte characters,
            // only the first fits beside the terminator.
            if (lead && n + 2 >= size) break;
            n += lead ? 2 : 1;
        }
        std::memcpy(base, name, n);
        base[n] = '\0';
    }
    // The base has no extension, so this result is what tells the forms apart: "movie\op.bmp"
    // gives "op" and 1.
    return dot && std::strncmp(dot, ".bmp", 4) == 0 ? 1 : 0;
}
