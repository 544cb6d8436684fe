/*
 * Writes a file through a temporary neighbour that is moved over the target, and reads a file
 * whole within a size limit.
 */
#include "game/app/win32/AtomicFile.h"

#include <windows.h>

#include <cstdio>

void CAtomicFile::TempPathOf(const char* path, char* out, size_t size) {
    std::snprintf(out, size, "%s.tmp", path);
}

int CAtomicFile::Write(const char* path, const void* data, size_t size) {
    char temp[MAX_PATH];
    TempPathOf(path, temp, sizeof temp);
    // CREATE_ALWAYS also overwrites a temporary file left by an earlier run that was cut short.
    HANDLE f = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    const char* bytes = static_cast<const char*>(data);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        DWORD n = 0;
        const DWORD want = DWORD(size - done > 0x100000 ? 0x100000 : size - done);
        ok = WriteFile(f, bytes + done, want, &n, nullptr) && n == want;
        done += n;
    }
    // The data must be on the disk before the move, or the new name could outlast a crash without
    // its contents.
    ok = ok && FlushFileBuffers(f);
    // The handle shares nothing, so it must be closed before the move; it is closed after a failed
    // write too.
    ok = CloseHandle(f) && ok;
    if (ok) ok = MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileA(temp);
    return ok ? 1 : 0;
}

int CAtomicFile::ReadAll(const char* path, std::vector<uint8_t>* out) {
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart >= 0 &&
              uint64_t(size.QuadPart) <= kMaxRead;
    if (ok) {
        out->resize(size_t(size.QuadPart));
        DWORD n = 0;
        // An empty file succeeds without a read.
        ok = out->empty() || (ReadFile(f, out->data(), DWORD(out->size()), &n, nullptr) &&
                              n == out->size());
    }
    CloseHandle(f);
    if (!ok) out->clear();
    return ok ? 1 : 0;
}
