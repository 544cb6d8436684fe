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
#include "game/story/win32/GameMain.h"
#include "tools/bench/win32/BenchInstall.h"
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
    const std::string script =
        "<ImageLoad 0, bg.bmp, 0, 0><ImageLoad 1, a.bmp, 左><ImageLoad 2, b.bmp, 中>"
        "<ImageLoad 3, c.bmp, 右><ImageMove 2, 1000000, 400, 100>"
        "<ZoomSrc 0, 250, 100, 300, 225><ZoomDst 0, 560, 20, 220, 165><ZoomVisible 0, ON>";
    const std::vector<ArcSource> pictures = {
        {"bg.bmp", Picture(800, 600, 90, 140, 200, false)},
        {"a.bmp", Picture(300, 500, 230, 90, 90, true)},
        {"b.bmp", Picture(300, 500, 90, 230, 90, true)},
        {"c.bmp", Picture(300, 500, 90, 120, 230, true)},
    };
    const std::string dir = MakeBenchInstall(
        &app, "qm-stage-bench", {TextSource("main.txt", "\r\n"), TextSource("stage.txt", script)},
        {TextSource("variable.csv", "type,name,value,min,max\r\n")}, pictures);
    if (dir.empty()) return 1;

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
    RemoveBenchInstall(dir);
    return 0;
}
