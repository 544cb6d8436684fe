// The cost of one frame of the story's stage under Wine: a background, three characters with
// alpha planes (one of them moving, so the stage is drawn again every frame) and a zoom slot,
// drawn by the in-game state object as the frame does (stage, eye blinks, zooms) into an 800x600
// surface; then the same stage once nothing moves, served from the scene cache.
//
//   stage-bench [--frames N]
//
// Prints "format F", then one line a case "CASE median_ms M worst_ms W share_of_frame_pct P"
// (the share of the 33.3 ms frame at 30 frames a second). Run it inside a rig; the screen's
// depth decides the pixel format (24: 8888, 16: 565).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/pixels/core/BlendTables.h"
#include "game/app/win32/GameApp.h"
#include "tests/game/app/win32/TestInstallation.h"
#include "game/story/win32/GameMain.h"
#include "tools/core/ArcWriter.h"
#include "tools/core/BmpWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An opaque ellipse of the colour in a transparent field, or opaque throughout.
Bytes Picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool ellipse) {
    return WriteBmp(w, h, true, [=](int x, int y) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        const bool in = !ellipse || dx * dx + dy * dy <= 1.0;
        return BmpPixel{r, g, b, uint8_t(in ? 255 : 0)};
    });
}

bool Write(const std::string& path, const std::vector<ArcSource>& files, const char* key) {
    std::string error;
    Bytes arc = BuildArchive(files, false, key, &error);
    if (arc.empty()) {
        std::fprintf(stderr, "stage-bench: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(arc.data(), 1, arc.size(), f) == arc.size();
    std::fclose(f);
    return ok;
}

ArcSource Text(const char* name, const std::string& text) {
    return {name, Bytes(text.begin(), text.end())};
}

double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(ticks) * 1000.0 / double(f.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// n frames of the stage as the frame draws it; prints the case's line.
void Measure(const char* name, CGameMain* game, CDirectDrawSurface* target, int n) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        const LONGLONG t0 = Now();
        game->DrawScene(target, 0, 0);
        game->DrawEyeBlinks(target);
        game->DrawZooms(target);
        ms.push_back(Milliseconds(Now() - t0));
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%s median_ms %.3f worst_ms %.3f share_of_frame_pct %.1f\n", name, median,
                ms.back(), median * 100.0 / (1000.0 / 30.0));
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: stage-bench [--frames N]\n");
            return 2;
        }
    }
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    static CGameApp app;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dir = std::string(temp) + "qm-stage-bench\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::snprintf(app.m_InstallPath, sizeof app.m_InstallPath, "%s", dir.c_str());
    const struct {
        std::string* path;
        const char* file;
    } mains[] = {{&app.m_ScriptArc, "script.arc"}, {&app.m_PictArc, "pict.arc"},
                 {&app.m_SoundArc, "sound.arc"},   {&app.m_DataArc, "data.arc"},
                 {&app.m_LibArc, "lib.arc"}};
    for (const auto& m : mains) *m.path = dir + m.file;
    const std::string script =
        "<ImageLoad 0, bg.bmp, 0, 0><ImageLoad 1, a.bmp, 左><ImageLoad 2, b.bmp, 中>"
        "<ImageLoad 3, c.bmp, 右><ImageMove 2, 1000000, 400, 100>"
        "<ZoomSrc 0, 250, 100, 300, 225><ZoomDst 0, 560, 20, 220, 165><ZoomVisible 0, ON>";
    bool ok = Write(dir + "script.arc", {Text("main.txt", "\r\n"), Text("stage.txt", script)},
                    QM_ARC_KEY_MAIN) &&
              Write(dir + "data.arc", {Text("variable.csv", "type,name,value,min,max\r\n")},
                    QM_ARC_KEY_MAIN) &&
              Write(dir + "sound.arc", {}, QM_ARC_KEY_MAIN) &&
              Write(dir + "lib.arc", TestLibSources(), QM_ARC_KEY_LIB);
    const std::vector<ArcSource> pictures = {
        {"bg.bmp", Picture(800, 600, 90, 140, 200, false)},
        {"a.bmp", Picture(300, 500, 230, 90, 90, true)},
        {"b.bmp", Picture(300, 500, 90, 230, 90, true)},
        {"c.bmp", Picture(300, 500, 90, 120, 230, true)},
    };
    for (const char* n : CGameApp::kSubArcNames)
        ok = ok && Write(dir + n, std::strcmp(n, "std.arc") == 0 ? pictures : std::vector<ArcSource>{},
                         QM_ARC_KEY_MAIN);
    if (!ok) {
        std::fprintf(stderr, "stage-bench: cannot write the archives in %s\n", dir.c_str());
        return 1;
    }
    g_pApp = &app;
    if (!app.InitFileAccess()) return 1;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qm_stage_bench";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "stage-bench", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    CDirectDrawManager* mgr = GetDirectDrawManager();
    CDirectDrawSurface primary;
    if (mgr->Init(window, 0, 0) != 0 || mgr->CreatePrimary(&primary) != 0) {
        std::fprintf(stderr, "stage-bench: no DirectDraw\n");
        return 1;
    }
    BuildBlendTables();
    app.GetWindow()->Create();
    std::printf("format %d\n", mgr->GetFormat());

    CGameMain* game = app.GetGameMain();
    game->StartStory("stage.txt", nullptr);
    game->Update();
    CDirectDrawSurface target;
    target.CreateSurface(800, 600, CDirectDrawSurface::kCapsSystemMemory);
    // A few frames first, so that the scene cache and the zoom's picture exist.
    for (int i = 0; i < 3; ++i) game->DrawScene(&target, 0, 0);
    Measure("moving", game, &target, frames);
    // The same stage faded to half: the characters take the opacity blend.
    for (int s = 1; s <= 3; ++s) {
        ImageSlot* slot = game->GetImageSlot(s);
        slot->fade.Start(1000000);
        slot->fade.fromX = slot->fade.toX = 128;
    }
    Measure("moving_half_opacity", game, &target, frames);
    for (int s = 1; s <= 3; ++s) game->GetImageSlot(s)->fade.active = 0;
    // Nothing moves any more: the cache takes the stage and is copied from then on.
    game->FinishMotions();
    game->DrawScene(&target, 0, 0);
    Measure("still_from_cache", game, &target, frames);

    game->CloseStory();
    target.Release();
    primary.Release();
    mgr->ClearSurfaces();
    app.GetWindow()->Destroy();
    DestroyWindow(window);
    for (const char* n : {"script.arc", "data.arc", "sound.arc", "lib.arc", "GameErrorLog.txt",
                          "sys\\kidoku.dat", "sys\\option.dat"})
        DeleteFileA((dir + n).c_str());
    for (const char* n : CGameApp::kSubArcNames) DeleteFileA((dir + n).c_str());
    RemoveDirectoryA((dir + "sys").c_str());
    RemoveDirectoryA(dir.c_str());
    g_pApp = nullptr;
    return 0;
}
