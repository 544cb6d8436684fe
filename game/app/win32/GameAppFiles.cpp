// The game application's file access: which archive serves which file, the installation folder
// and the small utilities of paths, numbers and dates.
#include <direct.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/app/core/DataReport.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "game/app/core/AppUtil.h"
#include "game/app/win32/GameApp.h"

namespace {

// Heading of the box that lists missing archives. Each missing path follows on a line of its own
// behind kTextArcMissingLine.
const char* const kTextArcMissing = "以下のアーカイブファイルが存在しません";
const char* const kTextArcMissingLine = "\r\n・";
const char* const kTextArcNoData = "[×]アーカイブデータがありませんでした";
const char* const kTextSubArcNoData = "[×]サブアーカイブデータがありませんでした";
const char* const kTextNotInArchive = "[×]ファイルがアーカイブファイル内に見つかりませんでした";
const char* const kTextNoSize = "[×]ファイルのサイズが取得できませんでした";
const char* const kTextBadSlot = "[×]アーカイブの番号が正しくありません";

// Picture and sound search orders over the sub-archives.
const int kImageOrder[] = {0, 1, 3, 2, 4, 5};
// Indexes into kSubArcNames, tried from left to right: bgm.arc, se.arc, then vo.arc. Reordering
// that table means changing these lists too.
const int kSoundOrder[] = {6, 7, 8};

void ShowMissingArchiveBox(const char* text) { MessageBoxA(nullptr, text, nullptr, MB_OK); }

// Opening for reading tests that the file is there and also that it can be read.
bool CanOpen(const char* path) {
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

const char* const CGameApp::kSubArcNames[kSubArcs] = {
    "system.arc", "effect.arc", "ev1.arc", "ev2.arc", "std.arc",
    "bg.arc",     "bgm.arc",    "se.arc",  "vo.arc"};

// Makes empty readers only and opens no file. This has to run before InitFileAccess, which uses
// these objects without testing for null.
void CGameApp::CreateArchives() {
    CArcFile::SetMissingFileHandler(&ShowMissingArchiveBox);
    for (auto& a : m_pArc) a = std::make_unique<CArcFile>();
    for (auto& a : m_pSubArc) a = std::make_unique<CArcFile>();
}

// The archive lookups use these pointers untested, so no read may follow this call. The DirectDraw
// manager holds a plain pointer to the picture reader, which ends here as well.
void CGameApp::DeleteArchives() {
    // The readers' reports must not reach the error log once it is gone.
    SetDataReport(nullptr, nullptr);
    for (auto& a : m_pArc) a.reset();
    for (auto& a : m_pSubArc) a.reset();
}

// The error log comes first because opening archives already reports into it. The sub-archives are
// tried only when the main ones succeed, and 1 means that both groups passed.
int CGameApp::InitFileAccess() {
    char logPath[MAX_PATH];
    GetInstallFilePath("GameErrorLog.txt", sizeof logPath, logPath);
    m_pErrorLog->Init(1, GetWindow()->GetHandle(), logPath);
    SetDataReport(&CGameErrorLog::ReportData, m_pErrorLog.get());
    std::memset(m_ArcStat, 0, sizeof m_ArcStat);
    return OpenArchives() && OpenSubArchives() ? 1 : 0;
}

// Works in two passes: all needed files are checked first, so that one box can name every missing
// one, and only then is any opened.
int CGameApp::OpenArchives() {
    const std::string* paths[kMainArcs] = {&m_ScriptArc, &m_PictArc, &m_SoundArc, &m_DataArc,
                                           &m_LibArc};
    std::string text = kTextArcMissing;
    bool missing = false;
    for (int slot = 0; slot < kMainArcs; ++slot) {
        // These two slots have no file to check: sounds are read through FindSoundArchive and
        // pictures through FindImageArchive, both from the sub-archives.
        if (slot == kArcPict || slot == kArcSound) continue;
        if (!CanOpen(paths[slot]->c_str())) {
            text += kTextArcMissingLine + *paths[slot];
            missing = true;
        }
    }
    if (missing) {
        MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
        return 0;
    }
    std::memset(m_ArcStat, 0, sizeof m_ArcStat);
    OpenArchive(kArcScript, m_ScriptArc.c_str(), QM_ARC_KEY_MAIN);
    OpenArchive(kArcData, m_DataArc.c_str(), QM_ARC_KEY_MAIN);
    OpenArchive(kArcLib, m_LibArc.c_str(), QM_ARC_KEY_LIB);
    // The picture archive object (never opened) is the DirectDraw manager's reload archive.
    GetDirectDrawManager()->SetArchive(m_pArc[kArcPict].get());
    return 1;
}

// Returns 1 even when the archive will not open: the failure goes to the error log and startup
// continues. OpenSubArchives is stricter and stops at the first failure.
int CGameApp::OpenArchive(int slot, const char* path, const char* key) {
    CArcFile* arc = m_pArc[slot].get();
    arc->GetCache()->SetCapacity(0);
    arc->SetKey(key);
    if (arc->Open(path)) {
        // The file's modification time is kept for FormatArchiveDate.
        stat(path, &m_ArcStat[slot]);
    } else {
        m_pErrorLog->ReportWithName(kTextArcNoData, path, 1);
    }
    return 1;
}

// Like OpenArchives, checks all files before opening any. The names are fixed and lie in the
// installation folder, while the main archives use their stored paths as they are.
int CGameApp::OpenSubArchives() {
    std::string text = kTextArcMissing;
    bool missing = false;
    char path[MAX_PATH];
    for (int slot = 0; slot < kSubArcs; ++slot) {
        GetInstallFilePath(kSubArcNames[slot], sizeof path, path);
        if (!CanOpen(path)) {
            text += std::string(kTextArcMissingLine) + path;
            missing = true;
        }
    }
    if (missing) {
        MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
        return 0;
    }
    for (int slot = 0; slot < kSubArcs; ++slot) {
        // The path is built again because the checking loop used one buffer for all slots and left
        // the last name in it.
        GetInstallFilePath(kSubArcNames[slot], sizeof path, path);
        CArcFile* arc = m_pSubArc[slot].get();
        arc->GetCache()->SetCapacity(0);
        arc->SetKey(QM_ARC_KEY_MAIN);
        if (!arc->Open(path)) {
            m_pErrorLog->ReportWithName(kTextSubArcNoData, path, 1);
            return 0;
        }
    }
    return 1;
}

// Drops the old contents before the lookup, so a name that is not found leaves *buffer null.
// ReadArchiveFile alone would leave the old contents in place in that case.
int CGameApp::ReadFile(const char* name, int slot, char** buffer, int* size) {
    if (*buffer) FreeBuffer(buffer);
    return ReadArchiveFile(name, slot, buffer, size);
}

// Finds the reader, asks for the size, allocates and then reads. *buffer must be null or hold an
// earlier allocation, because AllocZeroed frees it. The caller owns the result and releases it
// with FreeBuffer, also after a failed read, which can leave a buffer allocated. *size is set on
// success only.
int CGameApp::ReadArchiveFile(const char* name, int slot, char** buffer, int* size) {
    CArcFile* arc = nullptr;
    if (slot == kArcSound) {
        arc = FindSoundArchive(name);
        if (!arc) {
            m_pErrorLog->ReportWithName(kTextNotInArchive, name, 1);
            return 0;
        }
    } else if (slot >= 0 && slot < kMainArcs) {
        arc = m_pArc[slot].get();
    } else {
        m_pErrorLog->ReportWithName(kTextBadSlot, name, 1);
        return 0;
    }
    int bytes = 0;
    if (!arc->GetSize(name, &bytes)) {
        m_pErrorLog->ReportWithName(kTextNoSize, name, 1);
        return 0;
    }
    // An entry of 10 bytes gets 11 zeroed ones, so text has a terminating zero behind it.
    if (!AllocZeroed(buffer, bytes)) return 0;
    if (!arc->Read(name, *buffer)) {
        m_pErrorLog->ReportWithName(kTextNotInArchive, name, 1);
        return 0;
    }
    *size = bytes;
    return 1;
}

int CGameApp::Exists(const char* name, int slot) {
    if (slot < 0 || slot >= kMainArcs) return 0;
    return m_pArc[slot]->Exists(name);
}

// A slot out of range gives 0, the same answer as an empty entry.
int CGameApp::GetFileSize(const char* name, int slot) {
    int bytes = 0;
    if (slot < 0 || slot >= kMainArcs) return 0;
    m_pArc[slot]->GetSize(name, &bytes);
    return bytes;
}

// The first archive holding the name wins. Slot 3 is tried before slot 2, so a picture in both
// ev1.arc and ev2.arc comes from ev2.arc. Null means that none holds it, and the picture loaders
// pass that null on.
CArcFile* CGameApp::FindImageArchive(const char* name) {
    for (int slot : kImageOrder)
        if (m_pSubArc[slot]->Exists(name)) return m_pSubArc[slot].get();
    return nullptr;
}

CArcFile* CGameApp::FindSoundArchive(const char* name) {
    for (int slot : kSoundOrder)
        if (m_pSubArc[slot]->Exists(name)) return m_pSubArc[slot].get();
    return nullptr;
}

// Setting the pointer to null makes a second call harmless, since free accepts null.
void CGameApp::FreeBuffer(char** buffer) {
    std::free(*buffer);
    *buffer = nullptr;
}

// Whatever *buffer held is freed first. A negative size therefore returns 0 with *buffer null.
int CGameApp::AllocZeroed(char** buffer, int size) {
    FreeBuffer(buffer);
    if (size < 0) return 0;
    // One byte at least, so that an empty entry still gets a buffer to free.
    *buffer = static_cast<char*>(std::calloc(size_t(size) + 1, 1));
    return *buffer ? 1 : 0;
}

void CGameApp::GetInstallPath(char* buffer, int size) const {
    if (size <= 0) return;
    std::snprintf(buffer, size_t(size), "%s", m_InstallPath);
}

// No separator is put in between, so m_InstallPath must end with a backslash: "C:\Game\" and
// "bg.arc" give "C:\Game\bg.arc". A result too long for the buffer is cut off but still
// terminated.
void CGameApp::GetInstallFilePath(const char* name, int size, char* buffer) const {
    if (size <= 0) return;
    std::snprintf(buffer, size_t(size), "%s%s", m_InstallPath, name);
}

void CGameApp::GetInstallFolderFilePath(const char* folder, const char* name, int size,
                                        char* buffer) const {
    if (size <= 0) return;
    std::snprintf(buffer, size_t(size), "%s%s\\%s", m_InstallPath, folder, name);
}

// A folder that already exists counts as success, so this can be called on every start. Parent
// folders are not created.
int CGameApp::MakeInstallDir(const char* name) const {
    char path[MAX_PATH];
    GetInstallFilePath(name, sizeof path, path);
    return _mkdir(path) == 0 || errno == EEXIST ? 1 : 0;
}

// Movies are on unless the first word of movie.ini is exactly "off" in lower case. A missing or
// empty file leaves them on.
int CGameApp::IsMovieEnabled() const {
    char path[MAX_PATH];
    GetInstallFilePath("movie.ini", sizeof path, path);
    FILE* f = std::fopen(path, "r");
    if (!f) return 1;
    char word[260] = {};
    // The width 259 leaves room for the terminator in the 260 bytes.
    int got = std::fscanf(f, "%259s", word);
    std::fclose(f);
    return got == 1 && std::strcmp(word, "off") == 0 ? 0 : 1;
}

int CGameApp::GetExtension(const char* path, char* buffer, int size) const {
    // The leading :: picks the free function; without it the member would call itself. The
    // wrappers below do the same.
    return ::GetExtension(path, buffer, size);
}

int CGameApp::IsExtension(const char* path, const char* extension) const {
    return ::IsExtension(path, extension);
}

int CGameApp::FormatNumber(char* buffer, int size, int value, int fullWidth, int commas) const {
    return ::FormatNumber(buffer, size, value, fullWidth, commas);
}

int CGameApp::IsPointInRect(int x, int y, int left, int top, int width, int height) const {
    return ::IsPointInRect(x, y, left, top, width, height);
}

int CGameApp::GetFileTitle(const char* path, char* buffer, int size) const {
    return ::GetFileTitle(path, buffer, size);
}

int CGameApp::IsLeadByte(const char* text) const { return ::IsLeadByte(text); }

int CGameApp::FormatNow(char* buffer, int size) const {
    time_t now = time(nullptr);
    return FormatDateTime(*localtime(&now), buffer, size);
}

// Returns 0 for a slot out of range or a time that cannot be converted. A slot whose file was
// never examined still holds time zero from the memset.
int CGameApp::FormatArchiveDate(int slot, char* buffer, int size) const {
    if (slot < 0 || slot >= kMainArcs) return 0;
    time_t t = m_ArcStat[slot].st_mtime;
    const struct tm* local = localtime(&t);
    if (!local) return 0;
    return ::FormatArchiveDate(*local, buffer, size);
}
