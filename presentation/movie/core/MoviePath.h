#pragma once
// Movie names as scripts, saves and the music room give them: "movie\" and a file name, relative
// to the installation folder. The name comes from data the player can edit (a save file), so
// only a plain file name inside the movie folder is ever turned into a path.
#include <cstddef>

struct MoviePath {
    static constexpr const char* kFolder = "movie\\";
    static constexpr size_t kFolderLength = 6;

    // A plain file name: not empty, no folder separator, drive or colon, no "..", no character
    // a Windows file name cannot hold, no trailing dot or space (Windows would drop them), and
    // not a device name such as "NUL" or "COM1". Shift-JIS aware: a trail byte 0x5C is part of
    // its character, not a separator.
    static bool IsPlainName(const char* name);
    // "movie\" (ASCII case ignored) followed by a plain file name.
    static bool IsMoviePath(const char* path);
    // The name without folders and extension into base (cut at a character boundary, always
    // terminated); 1 when the extension's first four characters are exactly ".bmp" (the
    // disguised form).
    static int Split(const char* path, char* base, size_t size);
};
