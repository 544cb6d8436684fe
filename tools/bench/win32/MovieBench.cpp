// Movie playback under Wine: the movie player of a game application plays a movie into the back
// buffer as the game's frame loop drives it (update and draw passes as fast as the player lets
// them run: its synchronous decode waits for each frame's time), and reports
//   frames decoded per second against the movie's own rate;
//   with the bars fixture (frame n shows n in eight bars), how many different frames were shown;
//   CPU time per decoded frame of the whole process (DirectShow's decoding threads included) and
//   of the main thread (the player's own work: decode call, the GDI copy into the back buffer);
//   the time Play takes to start (restoring the disguised file into its copy, opening the
//   stream); and how fast a disguised file is restored into its copy, on a file of --restore-mb
//   megabytes.
//
//   movie-bench MOVIE.mpg [--runs N] [--restore-mb M]
//
// Run inside a rig from a scratch folder (it writes an installation there). Prints one line a run:
// "movie NAME bytes B rate R decoded D shown F seconds S fps X cpu_ms_per_frame P
// main_ms_per_frame M play_ms T", then "restore bytes B seconds S mb_per_s X".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "game/app/win32/GameApp.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "tests/game/app/win32/TestInstallation.h"
#include "tools/bench/win32/BenchClock.h"
#include "tools/core/ArcWriter.h"
#include "tools/core/MovieFile.h"

namespace {

const char* const kUsage = "usage: movie-bench MOVIE.mpg [--runs N] [--restore-mb M]\n";

std::vector<uint8_t> ReadAll(const char* path) {
    std::vector<uint8_t> data;
    FILE* f = std::fopen(path, "rb");
    if (!f) return data;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    return data;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteArchive(const std::string& path, const std::vector<ArcSource>& files, const char* key) {
    std::string error;
    const std::vector<uint8_t> arc = BuildArchive(files, false, key, &error);
    return !arc.empty() && WriteAll(path, arc);
}

double CpuMs(const FILETIME& kernel, const FILETIME& user) {
    auto value = [](const FILETIME& t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return value(kernel) + value(user);
}

double ProcessCpuMs() {
    FILETIME c, e, k, u;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    return CpuMs(k, u);
}

double ThreadCpuMs() {
    FILETIME c, e, k, u;
    GetThreadTimes(GetCurrentThread(), &c, &e, &k, &u);
    return CpuMs(k, u);
}

// The bars fixture's frame number in the back buffer, -1 for any other picture.
int FrameNumber(CDirectDrawSurface* surface) {
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != 0) return -1;
    int n = 0;
    for (int b = 0; b < 8; ++b) {
        const COLORREF c = GetPixel(dc, 100 * b + 50, 300);
        const int grey = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
        if (grey > 64 && grey < 192) n = -1;
        if (n >= 0 && grey >= 192) n |= 1 << b;
    }
    surface->ReleaseDC(dc);
    return n;
}

const char* BaseName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

bool Measure(CGameApp& app, const char* movie, size_t bytes) {
    CMovieDxShow* player = app.GetMovie();
    CDirectDrawSurface* back = app.GetDraw()->GetBackBuffer();
    back->Fill(255, 0, 0);
    const LONGLONG playStart = Now();
    if (!player->Play("movie\\bench.bmp", 1, nullptr)) return false;
    const double playMs = Seconds(Now() - playStart) * 1000.0;
    const STREAM_TIME perFrame = player->GetStream()->GetTimePerFrame();
    const double rate = perFrame > 0 ? 1e7 / double(perFrame) : 0;
    CTaskList* tasks = app.GetTaskList();
    long long decoded = 0, shown = 0;
    int last = -2;
    const double cpu0 = ProcessCpuMs(), main0 = ThreadCpuMs();
    const LONGLONG start = Now();
    while (!player->IsEnded()) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        tasks->Lock();
        tasks->Run(TASK_PHASE_UPDATE);
        tasks->Run(TASK_PHASE_DRAW);
        tasks->Unlock();
        ++decoded;
        const int n = FrameNumber(back);
        if (n >= 0 && n != last) ++shown;
        last = n;
    }
    const double seconds = Seconds(Now() - start);
    const double cpu = ProcessCpuMs() - cpu0, mainCpu = ThreadCpuMs() - main0;
    tasks->Sweep();
    std::printf("movie %s bytes %zu rate %.2f decoded %lld shown %lld seconds %.2f fps %.1f "
                "cpu_ms_per_frame %.2f main_ms_per_frame %.2f play_ms %.1f\n",
                BaseName(movie), bytes, rate, decoded, shown, seconds, double(decoded) / seconds,
                cpu / double(decoded), mainCpu / double(decoded), playMs);
    return true;
}

// The restore alone, of a large disguised file into its copy and the copy's removal.
bool MeasureRestore(CGameApp& app, const std::string& dir, const std::vector<uint8_t>& key,
                    int megabytes) {
    std::vector<uint8_t> data(size_t(megabytes) << 20), hidden;
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 2654435761u >> 24);
    std::string error;
    const std::string path = dir + "movie\\large.bmp";
    if (!HideMovie(data, key, &hidden, &error) || !WriteAll(path, hidden)) return false;
    CMovieDxShow* player = app.GetMovie();
    char copy[MAX_PATH];
    const LONGLONG start = Now();
    const int restored = player->UnhideFile(path.c_str(), copy, sizeof copy);
    const double seconds = Seconds(Now() - start);
    if (!restored) return false;
    player->HideFile(copy);
    DeleteFileA(path.c_str());
    std::printf("restore bytes %zu seconds %.3f mb_per_s %.0f\n", hidden.size(), seconds,
                double(hidden.size()) / 1048576.0 / seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* movie = nullptr;
    int runs = 3, restoreMb = 64;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--restore-mb") && i + 1 < argc)
            restoreMb = std::atoi(argv[++i]);
        else if (!movie && argv[i][0] != '-')
            movie = argv[i];
        else
            movie = nullptr, i = argc;
    }
    if (!movie || runs < 1 || restoreMb < 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::vector<uint8_t> mpeg = ReadAll(movie);
    std::vector<uint8_t> key(822, 0x5A), hidden;
    std::string error;
    if (!HideMovie(mpeg, key, &hidden, &error)) {
        std::fprintf(stderr, "movie-bench: %s: %s\n", movie, error.c_str());
        return 1;
    }
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    const std::string dir = std::string(cwd) + "\\qm_movie_bench\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "movie").c_str(), nullptr);
    bool ok = false;
    {
        CGameApp app;
        g_pApp = &app;
        PointAtInstallation(app, dir);
        ok = WriteAll(dir + "movie\\bench.bmp", hidden) &&
             WriteArchive(app.m_ScriptArc, {}, QM_ARC_KEY_MAIN) &&
             WriteArchive(app.m_DataArc, {ArcSource{CMovieDxShow::kKeyName, key}}, QM_ARC_KEY_MAIN) &&
             WriteArchive(app.m_SoundArc, {}, QM_ARC_KEY_MAIN) &&
             WriteArchive(app.m_LibArc, {}, QM_ARC_KEY_LIB);
        for (const char* n : CGameApp::kSubArcNames)
            ok = ok && WriteArchive(dir + n, {}, QM_ARC_KEY_MAIN);
        ok = ok && app.InitFileAccess() && app.GetWindow()->Create();
        CDirectDrawManager* mgr = GetDirectDrawManager();
        CDirectDrawSurface primary;
        ok = ok && mgr->Init(app.GetWindow()->GetHandle(), 0, 0) == 0 &&
             mgr->CreatePrimary(&primary) == 0 &&
             app.GetDraw()->GetBackBuffer()->CreateSurface(800, 600,
                                                           CDirectDrawSurface::kCapsSystemMemory) == 0;
        if (!ok) std::fprintf(stderr, "movie-bench: the installation or DirectDraw failed\n");
        for (int r = 0; ok && r < runs; ++r) ok = Measure(app, movie, mpeg.size());
        for (int r = 0; ok && r < runs; ++r) ok = MeasureRestore(app, dir, key, restoreMb);
        app.GetMovie()->Stop(0);
        app.GetDraw()->GetBackBuffer()->Release();
        primary.Release();
        mgr->ClearSurfaces();
        app.GetWindow()->Destroy();
        g_pApp = nullptr;
    }
    RemoveTestInstallation(dir);
    return ok ? 0 : 1;
}
