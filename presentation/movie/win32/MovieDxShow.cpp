#include "presentation/movie/win32/MovieDxShow.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/display/win32/DirectDrawManager.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/movie/core/MovieDisguise.h"
#include "presentation/movie/core/MoviePath.h"

namespace {

const char* const kTextMissing = "ムービーファイルが見当たりません。";
const char* const kTextInitError = "ムービー再生で初期化エラーが発生しました。";
const char* const kCaptionInitError = "ERROR.DxShow";
const char* const kTextBadName = "[×]ムービーのファイル名が正しくありません";
// Copies are named "qm<process>_<n>.mpg": no two players share one.
const char* const kCopyPattern = "qm*.mpg";
constexpr int kDeleteTries = 100;
constexpr DWORD kDeleteRetryMs = 10;
const DWORD kPiece = 1 << 20;

bool CanRead(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

HWND MainWindow() { return g_pApp ? g_pApp->GetWindow()->GetHandle() : nullptr; }

int IsYesNoUp() {
    CGameApp* app = GetGameApp();
    return app && app->GetGameMain() && app->GetGameMain()->IsYesNoOpen();
}

bool ReadAt(HANDLE file, uint64_t offset, uint8_t* buffer, DWORD n) {
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    DWORD got = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
           ::ReadFile(file, buffer, n, &got, nullptr) && got == n;
}

void CloseFile(HANDLE* file) {
    if (*file != INVALID_HANDLE_VALUE) CloseHandle(*file);
    *file = INVALID_HANDLE_VALUE;
}

}  // namespace

CMovieDxShow::CMovieDxShow() {
    SetName("CMovieDxShow::【ムービー】");
    SetHandlerName("CMovieDxShow");
    SetCallback(TASK_PHASE_UPDATE, &CMovieDxShow::Update);
    SetCallback(TASK_PHASE_DRAW, &CMovieDxShow::Step);
    RemoveStaleCopies();
}

CMovieDxShow::~CMovieDxShow() {
    m_Stream.Release();
    if (m_bDisguised) HideFile(m_Path);
    CloseFile(&m_hCopy);
}

int CMovieDxShow::IsListed() const { return g_pApp && g_pApp->GetTaskList()->Exists(this); }

int CMovieDxShow::Play(const char* name, int toScreen, CDirectDrawSurface* target) {
    CGameApp* app = GetGameApp();
    if (IsListed() && m_bDisguised) {
        m_Stream.Release();
        HideFile(m_Path);
    }
    if (!app->IsMovieEnabled()) {
        m_bToScreen = toScreen;
        m_bEnded = 1;
        return 0;
    }
    Stop(1);
    m_bToScreen = toScreen;
    m_pTarget = target;
    m_bDisguised = 0;
    m_Path[0] = '\0';
    // The name comes from a script or a save file: only a file of the movie folder is played.
    if (!MoviePath::IsMoviePath(name)) {
        app->GetErrorLog()->ReportWithName(kTextBadName, name ? name : "", 1);
        return Refuse();
    }
    char path[MAX_PATH];
    char base[MAX_PATH];
    if (MoviePath::Split(name, base, sizeof base)) {
        char installed[MAX_PATH];
        app->GetInstallFilePath(name, sizeof installed, installed);
        if (CanRead(installed) && UnhideFile(installed, path, sizeof path)) {
            m_bDisguised = 1;
            std::snprintf(m_Path, sizeof m_Path, "%s", path);
        } else {
            char relative[MAX_PATH];
            std::snprintf(relative, sizeof relative, "%s%s.mpg", MoviePath::kFolder, base);
            app->GetInstallFilePath(relative, sizeof path, path);
        }
    } else {
        app->GetInstallFilePath(name, sizeof path, path);
    }
    if (!CanRead(path)) {
        MessageBoxA(MainWindow(), kTextMissing, path, MB_ICONERROR);
        return Refuse();
    }
    if (!m_Stream.Open(path, GetDirectDrawManager()->GetDirectDraw())) {
        MessageBoxA(MainWindow(), kTextInitError, kCaptionInitError, MB_ICONERROR);
        return Refuse();
    }
    if (target) {
        target->Release();
        target->CreateSurface(m_Stream.GetWidth(), m_Stream.GetHeight(),
                              CDirectDrawSurface::kCapsSystemMemory);
    }
    Begin();
    std::snprintf(m_Path, sizeof m_Path, "%s", path);
    m_bSkipped = 0;
    m_bEnded = 0;
    return 1;
}

int CMovieDxShow::Refuse() {
    // Nothing plays, so nothing loops either: whoever waits on this movie goes on.
    Finish(0);
    m_bLoop = 0;
    return 0;
}

void CMovieDxShow::Begin() {
    g_pApp->GetWindow()->GetHandlerList()->Add(this, 0);
    CTaskList* tasks = g_pApp->GetTaskList();
    if (tasks->Exists(this)) {
        // Ended earlier in this pass: revived in place, or the sweep would unlink it.
        m_bKill = 0;
        m_bSuspend = 0;
    } else {
        tasks->AddTask(this, TASK_PRI_SYSTEM);
    }
    m_Event.SetFinished(0);
    m_Stream.Start();
    m_bEnded = 0;
}

void CMovieDxShow::Stop(int quiet) { Finish(quiet); }

void CMovieDxShow::Finish(int quiet) {
    m_Stream.Release();
    if (!quiet && IsListed()) {
        g_pApp->GetDraw()->SetSkipFlip(0);
        g_pApp->GetWindow()->SetIgnoreMessage(0);
        m_Event.RaiseLinked();
        m_bKill = 1;
        SetRemoved(1);
        m_Event.SetFinished(1);
        m_bLoop = 0;
    }
    m_bEnded = 1;
    if (m_bDisguised) HideFile(m_Path);
    if (m_Overlay.GetSurface() || m_Overlay.IsCreated()) m_Overlay.Release();
}

int CMovieDxShow::Update() {
    if (m_Event.IsResetRequested()) {
        m_Event.SetFinished(0);
        m_Event.SetResetRequest(0);
    }
    return m_Event.IsFinished();
}

int CMovieDxShow::Step() {
    if (m_Event.IsResetRequested()) {
        m_Event.SetFinished(0);
        m_Event.SetResetRequest(0);
    }
    if (m_Event.IsFinished()) return 0;
    // A skipped movie stands at its end, where a synchronous decode would wait for a frame
    // that never comes: it is not decoded again.
    const HRESULT decoded = m_bEnded ? S_FALSE : m_Stream.Update();
    if (m_bToScreen) {
        CDirectDrawSurface* destination = m_pTarget ? m_pTarget : g_pApp->GetDraw()->GetBackBuffer();
        BlitFrame(destination, 0, 0, kFrameWidth, kFrameHeight, 0, 0);
        destination->AddDirtyRect(0, 0, kFrameWidth, kFrameHeight);
    }
    // The stream's own end, or a stream that cannot decode any more, ends the movie too: the
    // duration of an MPEG system stream is an estimate that the clock need not reach.
    const bool over = !m_Stream.IsOpen() || decoded == MS_S_ENDOFSTREAM ||
                      (FAILED(decoded) && decoded != MS_E_NOTRUNNING);
    if (!over && m_Stream.GetTime() < m_Stream.GetDuration() && !m_bEnded) return 0;
    if (m_bLoop && m_Stream.IsOpen()) {
        m_Stream.Restart();
        return 0;
    }
    Finish(0);
    return 0;
}

void CMovieDxShow::Skip() {
    if (IsYesNoUp()) return;
    // Stopped where it stands rather than sought to its end: releasing a stream sought to its
    // end while it runs never returns under Wine. Either way the next draw ends the movie.
    m_Stream.Pause();
    m_bSkipped = 1;
    m_bEnded = 1;
    m_pTarget = nullptr;
}

LRESULT CMovieDxShow::WndProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_DEVMODECHANGE:
    case WM_DISPLAYCHANGE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTEISCHANGING:
    case WM_PALETTECHANGED:
        m_Stream.RecreateSample();
        return 0;
    case WM_KEYUP:
        if (wParam != VK_RETURN) return 0;
        [[fallthrough]];
    case WM_LBUTTONUP:
        if (m_bSkippable != 1 || m_bLoop != 0) return 0;
        Skip();
        return IsYesNoUp() ? 0 : 1;
    default:
        return 0;
    }
}

int CMovieDxShow::LoadOverlayImage(const char* name) {
    m_Overlay.Release();
    return GetGameApp()->LoadImage(name, &m_Overlay);
}

int CMovieDxShow::BlitFrame(CDirectDrawSurface* destination, int x, int y, int w, int h, int sx,
                            int sy) {
    if (!destination || !destination->GetSurface()) return 0;
    CDirectDrawSurface* frame = m_Stream.GetFrameSurface();
    if (!frame->GetSurface()) return 0;
    HDC to = nullptr, from = nullptr;
    if (destination->GetDC(&to) != 0) return 0;
    if (frame->GetDC(&from) != 0) {
        destination->ReleaseDC(to);
        return 0;
    }
    ::BitBlt(to, x, y, w, h, from, sx, sy, SRCCOPY);
    frame->ReleaseDC(from);
    destination->ReleaseDC(to);
    return 1;
}

int CMovieDxShow::GetCopyFolder(char* buffer, int size) {
    char temp[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof temp, temp);
    if (n == 0 || n >= sizeof temp) return 0;
    const int written = std::snprintf(buffer, size_t(size), "%sQuillmoren\\", temp);
    if (written <= 0 || written >= size) return 0;
    return CreateDirectoryA(buffer, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
}

void CMovieDxShow::RemoveStaleCopies() {
    char folder[MAX_PATH];
    if (!GetCopyFolder(folder, sizeof folder)) return;
    char pattern[MAX_PATH];
    std::snprintf(pattern, sizeof pattern, "%s%s", folder, kCopyPattern);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        char path[MAX_PATH];
        std::snprintf(path, sizeof path, "%s%s", folder, found.cFileName);
        // A copy that a running player holds cannot be removed: it is left to that player.
        DeleteFileA(path);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

int CMovieDxShow::UnhideFile(const char* installed, char* copy, int size) {
    const int key = GetGameApp()->GetFileSize(kKeyName, CGameApp::kArcData);
    char folder[MAX_PATH];
    if (key <= 0 || !GetCopyFolder(folder, sizeof folder)) return 0;
    HANDLE in = CreateFileA(installed, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER length;
    std::vector<uint8_t> head(static_cast<size_t>(key));
    const uint32_t b = uint32_t(key);
    if (!GetFileSizeEx(in, &length) || !MovieDisguise::Fits(uint64_t(length.QuadPart), b) ||
        !ReadAt(in, MovieDisguise::SavedHeadOffset(uint64_t(length.QuadPart), b), head.data(), b)) {
        CloseHandle(in);
        return 0;
    }
    const uint64_t fileSize = uint64_t(length.QuadPart);
    // Numbered within the process, so that no two players of one process share a name either.
    static unsigned copies = 0;
    std::snprintf(copy, size_t(size), "%sqm%lu_%u.mpg", folder, GetCurrentProcessId(), ++copies);
    HANDLE out = CreateFileA(copy, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY, nullptr);
    bool ok = out != INVALID_HANDLE_VALUE;
    std::vector<uint8_t> piece(kPiece);
    for (uint64_t at = 0; ok && at < fileSize;) {
        const DWORD n = DWORD(fileSize - at < kPiece ? fileSize - at : kPiece);
        DWORD written = 0;
        ok = ReadAt(in, at, piece.data(), n);
        if (ok) MovieDisguise::Restore(fileSize, b, head.data(), at, piece.data(), n, piece.data());
        ok = ok && WriteFile(out, piece.data(), n, &written, nullptr) && written == n;
        at += n;
    }
    CloseHandle(in);
    if (ok) {
        // Held without sharing its removal, before the writer lets it go, so that no other
        // player's clean-up can remove it while it plays.
        CloseFile(&m_hCopy);
        m_hCopy = CreateFileA(copy, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = m_hCopy != INVALID_HANDLE_VALUE;
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (!ok) {
        CloseFile(&m_hCopy);
        DeleteFileA(copy);
        return 0;
    }
    return 1;
}

int CMovieDxShow::HideFile(const char* copy) {
    char folder[MAX_PATH];
    if (!copy || !GetCopyFolder(folder, sizeof folder) ||
        _strnicmp(copy, folder, std::strlen(folder)) != 0)
        return 0;
    CloseFile(&m_hCopy);
    // The stream's file reader lets the copy go on a thread of its own, a little after the stream
    // is released: a copy still held is tried again for a while, so that none is left behind.
    for (int tries = 0; !DeleteFileA(copy) && tries < kDeleteTries; ++tries) {
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) break;
        ::Sleep(kDeleteRetryMs);
    }
    return 0;
}
