#include "fix/win32/FixReplacer.h"

#include <windows.h>

namespace {

const DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

bool SizeOf(const CFixPath& path, ULONGLONG* size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.Get(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    *size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

// A copy takes the source's attributes, and a read-only file cannot be deleted or replaced.
bool Remove(const CFixPath& path) {
    SetFileAttributesA(path.Get(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.Get()) != FALSE;
}

// Whether an existing file could be overwritten: not read-only, not held by a process that
// shares no writing, and (on Windows) not a running program. The attribute is asked for itself:
// a privileged user may open a read-only file for writing, and a copy would still refuse it.
bool CanOverwrite(const CFixPath& path) {
    DWORD attributes = GetFileAttributesA(path.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    HANDLE h = CreateFileA(path.Get(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

CFixReplacer::CFixReplacer(const CFixPath& sourceFolder, const CFixPath& installFolder) {
    for (int i = 0; i < kCount; ++i) {
        Entry& e = m_Entries[i];
        e.name = FixFileList[i];
        e.pathsFit = e.source.Join(sourceFolder, e.name) && e.target.Join(installFolder, e.name) &&
                     e.staged.Join(installFolder, e.name, kFixStagedSuffix) &&
                     e.backup.Join(installFolder, e.name, kFixBackupSuffix);
    }
}

CFixReplacer::~CFixReplacer() { Discard(); }

const char* CFixReplacer::FailedName() const {
    return m_Failed >= 0 ? m_Entries[m_Failed].name : "";
}

bool CFixReplacer::Fail(int index) {
    m_Failed = index;
    return false;
}

bool CFixReplacer::StageOne(Entry& e) {
    if (!e.pathsFit) return false;
    if (!CopyFileA(e.source.Get(), e.staged.Get(), FALSE)) {
        // A copy that ran out of room may leave a partial file.
        Remove(e.staged);
        return false;
    }
    e.isStaged = true;
    ULONGLONG want = 0, got = 0;
    return SizeOf(e.source, &want) && SizeOf(e.staged, &got) && want == got;
}

bool CFixReplacer::Stage() {
    for (int i = 0; i < kCount; ++i) {
        if (!StageOne(m_Entries[i])) {
            Discard();
            return Fail(i);
        }
    }
    return true;
}

bool CFixReplacer::ReplaceOne(Entry& e) {
    if (!e.isStaged) return false;
    if (GetFileAttributesA(e.target.Get()) != INVALID_FILE_ATTRIBUTES) {
        e.existed = true;
    } else {
        DWORD error = GetLastError();
        // Anything but "not there" (access denied, a bad folder) must not be taken for absence.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
        e.existed = false;
    }
    if (e.existed) {
        if (!CanOverwrite(e.target)) return false;
        if (!MoveFileExA(e.target.Get(), e.backup.Get(), kMoveFlags)) return false;
    }
    // Without an old file, never overwrite one that appeared in the meantime.
    if (!MoveFileExA(e.staged.Get(), e.target.Get(),
                     e.existed ? kMoveFlags : MOVEFILE_WRITE_THROUGH)) {
        if (e.existed && !MoveFileExA(e.backup.Get(), e.target.Get(), kMoveFlags))
            m_RestoreFailed = true;
        return false;
    }
    e.isStaged = false;
    e.replaced = true;
    return true;
}

void CFixReplacer::RollBack() {
    for (int i = kCount - 1; i >= 0; --i) {
        Entry& e = m_Entries[i];
        if (!e.replaced) continue;
        // The new file may carry the source's read-only attribute; it is going away anyway.
        SetFileAttributesA(e.target.Get(), FILE_ATTRIBUTE_NORMAL);
        if (e.existed) {
            // Should this fail, the old file stays under its backup name rather than be lost.
            if (!MoveFileExA(e.backup.Get(), e.target.Get(), kMoveFlags)) m_RestoreFailed = true;
        } else {
            Remove(e.target);
        }
        e.replaced = false;
    }
}

bool CFixReplacer::Commit() {
    for (int i = 0; i < kCount; ++i) {
        if (!ReplaceOne(m_Entries[i])) {
            RollBack();
            Discard();
            return Fail(i);
        }
    }
    for (Entry& e : m_Entries)
        if (e.existed) Remove(e.backup);
    return true;
}

void CFixReplacer::Discard() {
    for (Entry& e : m_Entries) {
        if (!e.isStaged) continue;
        Remove(e.staged);
        e.isStaged = false;
    }
}
