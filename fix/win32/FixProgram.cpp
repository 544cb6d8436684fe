/*
 * Replaces installed game files with those lying beside this program, after asking the user. Run
 * refuses to work beside the game, its menu or another copy, then calls RunHeld, which stops at
 * the first step that fails. FindSourceFolder and FindInstallFolder fill the two paths that
 * SourcesPresent and Replace read, so their order is fixed. The file work itself is left to
 * CFixReplacer, in two halves: Stage, then Commit.
 */
#include "fix/win32/FixProgram.h"

#include <windows.h>

#include <cstdio>

#include "fix/core/FixFileList.h"
#include "fix/win32/FixReplacer.h"

namespace {

const char kCaption[] = "『Quillmoren』不具合修正プログラム";
const char kGameMutex[] = "Quillmoren_app";
const char kMenuMutex[] = "Quillmoren_menu";
const char kFixMutex[] = "Quillmoren_fix";
const char kKey[] = "Software\\Brevik\\Quillmoren";
const char kInstallValue[] = "INSTALL_PATH";

const char kGameRunning[] =
    "『Quillmoren』が実行されています、終了後に再度当プログラムを実行して下さい。";
const char kMenuRunning[] =
    "『Quillmoren』メニューが実行されています、終了後に再度当プログラムを実行して下さい。";
const char* const kConfirmPieces[] = {
    "『Quillmoren』の不具合修正作業を開始します。\n",
    "このプログラムを開始する場合は『Quillmoren』が\n",
    "お客様のパソコンにインストールされている必要があります。\n",
    "不具合修正作業を開始しても宜しいでしょうか？",
};
const char kNotInstalled[] = "『Quillmoren』がインストールされていません。";
const char kNoInstallPath[] = "インストールパスの取得に失敗しました。";
const char kNotFound[] = "が見つかりません。";
const char kReplaceFailed[] = "の置き換えに失敗しました。修正前のファイルに戻しました。";
const char kDone[] = "不具合修正作業が完了しました。\n『Quillmoren』を起動しゲームをお楽しみ下さい。";

int Box(const char* text, UINT style) { return MessageBoxA(nullptr, text, kCaption, style); }

// name + tail in the program's 1024-byte text buffer.
void BoxAbout(const char* name, const char* tail, UINT style) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s%s", name, tail);
    Box(text, style);
}

bool MutexExists(const char* name) {
    // Opening, unlike creating, never brings the mutex into being. The handle is closed at once
    // because an open one would keep the name alive.
    HANDLE h = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
    if (!h) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

void CFixProgram::Run() {
    if (RefuseBesideGame()) return;
    if (MutexExists(kFixMutex)) return;  // another copy is at work: end without a word
    // The mutex is never waited on; its name merely has to exist until RunHeld returns, for
    // another copy's check to find.
    HANDLE own = CreateMutexA(nullptr, FALSE, kFixMutex);
    RunHeld();
    if (own) {
        ReleaseMutex(own);
        CloseHandle(own);
    }
}

void CFixProgram::RunHeld() {
    if (!Confirm()) return;
    if (!FindSourceFolder()) {
        // Without a usable folder of its own the program finds none of its files.
        BoxAbout(FixFileList[0], kNotFound, MB_ICONERROR);
        return;
    }
    // Both steps show their own message on failure, so nothing is added here.
    if (!FindInstallFolder() || !SourcesPresent()) return;
    Replace();
}

bool CFixProgram::RefuseBesideGame() {
    if (MutexExists(kGameMutex)) {
        Box(kGameRunning, MB_ICONERROR);
        return true;
    }
    if (MutexExists(kMenuMutex)) {
        Box(kMenuRunning, MB_ICONERROR);
        return true;
    }
    return false;
}

bool CFixProgram::Confirm() {
    char text[1024] = {};
    int used = 0;
    // Each piece starts on the terminator of the one before, with used as the running length.
    for (const char* piece : kConfirmPieces)
        used += std::snprintf(text + used, sizeof text - used, "%s", piece);
    return Box(text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// Uses the module's path rather than the current directory, which may be a different folder.
bool CFixProgram::FindSourceFolder() {
    char path[CFixPath::kSize] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, CFixPath::kSize);
    // A path that fills the buffer came back truncated (and, on older systems, unterminated).
    return length > 0 && m_Source.SetFolderOf(path, length);
}

bool CFixProgram::FindInstallFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        Box(kNotInstalled, MB_ICONERROR);
        return false;
    }
    char data[CFixPath::kSize] = {};
    DWORD type = REG_SZ;
    // Goes in as the buffer's capacity and comes back as the bytes stored. A terminated "C:\Game"
    // gives 8; SetFolder stops at the null after 7 and adds the backslash.
    DWORD size = sizeof data;
    LONG result = RegQueryValueExA(key, kInstallValue, nullptr, &type,
                                   reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    // Only a string value is a folder; one too long for the joined paths is refused as well.
    if (result != ERROR_SUCCESS || type != REG_SZ || !m_Install.SetFolder(data, size) ||
        !FixFilesFitIn(m_Install)) {
        Box(kNoInstallPath, MB_ICONERROR);
        return false;
    }
    return true;
}

bool CFixProgram::SourcesPresent() {
    for (int i = 0; FixFileList[i][0] != '\0'; ++i) {
        CFixPath path;
        // Opening the file tests that it can be read as well as that it exists; a path that does
        // not fit counts as not found.
        FILE* f = path.Join(m_Source, FixFileList[i]) ? std::fopen(path.Get(), "rb") : nullptr;
        if (!f) {
            BoxAbout(FixFileList[i], kNotFound, MB_ICONERROR);
            return false;
        }
        std::fclose(f);
    }
    return true;
}

void CFixProgram::Replace() {
    // Its destructor deletes copies still staged, so the early return below leaves none in the
    // installation folder.
    CFixReplacer replacer(m_Source, m_Install);
    // Stage only adds copies under the staged suffix; the installed files keep their names and
    // contents until Commit.
    if (!replacer.Stage()) {
        BoxAbout(replacer.FailedName(), kReplaceFailed, MB_ICONERROR);
        return;
    }
    // The game may have been started while the files were being copied in.
    if (RefuseBesideGame()) return;
    // Commit swaps the files in list order. When one fails it rolls back those already swapped,
    // and FailedName gives the one that stopped it.
    if (!replacer.Commit()) {
        BoxAbout(replacer.FailedName(), kReplaceFailed, MB_ICONERROR);
        return;
    }
    Box(kDone, MB_ICONINFORMATION);
}
