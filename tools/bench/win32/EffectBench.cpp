// CPU time per frame of every transition and every weather effect at full power (1999 particles,
// the screen full at once) under Wine, on the display's pixel format, as a share of the 33 ms
// frame of the game's 30 frames per second.
//
//   effect-bench [--frames N]
//
// Prints "format F", then one line an effect "NAME cpu_ms X wall_ms Y share_pct Z" (per frame,
// over N frames spread evenly over the effect's length; the share is of 33.3 ms), then
// "slowest NAME".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/win32/QovApp.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/pixels/core/EffectTable.h"
#include "presentation/transition/win32/UpdateBlind.h"
#include "presentation/transition/win32/UpdateCircle.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "presentation/transition/win32/UpdateImageBlind.h"
#include "presentation/transition/win32/UpdateImageCross.h"
#include "presentation/transition/win32/UpdateImageCross_Direction.h"
#include "presentation/transition/win32/UpdateMaskCross.h"
#include "presentation/transition/win32/UpdateNoise.h"
#include "presentation/transition/win32/UpdatePattern.h"
#include "presentation/transition/win32/UpdateWater.h"
#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30;

// Simulated milliseconds. Measure moves this by hand, so the effects advance by the same steps
// however long a frame really takes to compute.
uint32_t s_Now = 0;
uint32_t FakeClock() { return s_Now; }

// Kernel plus user time of the calling thread only; work on other threads is not counted. FILETIME
// counts units of 100 ns, so 10,000 of them make one millisecond.
double ThreadCpuMs() {
    FILETIME create, exit, kernel, user;
    GetThreadTimes(GetCurrentThread(), &create, &exit, &kernel, &user);
    auto value = [](const FILETIME& t) {
        return double(uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e4;
    };
    return value(kernel) + value(user);
}

double WallMs() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// One simulated frame: the update pass runs before the draw pass, both under a single lock of the
// task list.
void Frame(CQovApp* app) {
    CTaskList* tasks = app->GetTaskList();
    tasks->Lock();
    tasks->Run(TASK_PHASE_UPDATE);
    tasks->Run(TASK_PHASE_DRAW);
    tasks->Unlock();
}

// A picture with something to blend: colour ramps across and down.
void Paint(CDirectDrawSurface* s, int w, int h, int flip) {
    // Filled in blocks of 8 by 8. flip mirrors the ramp across, so at x = 0 the first colour value
    // is 0 in one picture and 255 in the other, and a blend of the two has real differences to
    // work on.
    s->CreateSurface(w, h, CDirectDrawSurface::kCapsSystemMemory);
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8)
            s->FillRect(x, y, 8, 8, flip ? 255 - x * 255 / w : x * 255 / w, y * 255 / h, 128);
}

struct Result {
    std::string name;
    double cpu, wall;
};

// Runs the effect for `frames` frames, the clock stepping through its length; restart() starts it
// again whenever it has ended.
Result Measure(CQovApp* app, const char* name, CTask* task, uint32_t length, int frames,
               const std::function<void()>& restart) {
    // Every effect begins at the same clock value, and its first start happens before the timers
    // are read. Restarts inside the loop are part of the measured time.
    s_Now = 1000;
    restart();
    const double cpu0 = ThreadCpuMs(), wall0 = WallMs();
    uint32_t start = s_Now;
    for (int i = 0; i < frames; ++i) {
        // Spreads the frames over the length: with 765 ms and 200 frames, frame 0 is at start + 1,
        // frame 100 at start + 383 and frame 199 at start + 762. The product is taken in 64 bits
        // so that a large frame count cannot wrap it.
        s_Now = start + uint32_t(uint64_t(i % frames) * length / frames) + 1;
        // An effect that has ended is no longer in the task list; it is started again at the
        // current time so that the frame does not measure an empty list.
        if (!app->GetTaskList()->Exists(task)) {
            start = s_Now;
            restart();
        }
        Frame(app);
    }
    return {name, (ThreadCpuMs() - cpu0) / frames, (WallMs() - wall0) / frames};
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    // The bound leaves room for the value, so a trailing --frames without a number is ignored and
    // 200 stays.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qm_effect_bench";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "effect-bench", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    CQovApp app;
    g_pApp = &app;
    CDirectDrawManager* mgr = GetDirectDrawManager();
    CDirectDrawSurface primary;
    // The order matters: the manager needs the window, and the primary surface needs the manager.
    // Both calls return 0 on success.
    if (!window || mgr->Init(window, 0, 0) != 0 || mgr->CreatePrimary(&primary) != 0) {
        std::fprintf(stderr, "effect-bench: no DirectDraw\n");
        return 1;
    }
    std::printf("format %d\n", mgr->GetFormat());
    g_EffectTable.BuildFrom(800, 600, nullptr);
    // Set before any effect starts, so that start times and frame times come from the same clock;
    // it is put back to nullptr after the last measurement.
    CTimedTask::SetClock(&FakeClock);

    CDirectDrawSurface out, from, to, work, pattern;
    Paint(&out, 1280, 768, 0);
    Paint(&from, 800, 600, 0);
    Paint(&to, 800, 600, 1);
    Paint(&work, 800, 600, 0);
    Paint(&pattern, 800, 100, 1);
    // Transparent except for one opaque 40 by 40 square in the middle of each 100 by 100 cell;
    // cell 2, for example, has it from x = 230 to 269. The eight cells match the 8, 100, 100 given
    // to the Pattern effect.
    pattern.GetAlphaMap()->Fill(0);
    for (int k = 0; k < 8; ++k) pattern.GetAlphaMap()->FillRect(100 * k + 30, 30, 40, 40, 255);
    CAlphaMap mask;
    mask.Create(800, 600);
    // A diagonal ramp from 0 at the top left to 254 at the bottom right, where x + y is 1398, so
    // the masked effects meet a wide range of mask values.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) mask.GetRow(y)[x] = uint8_t((x + y) * 255 / 1399);

    CUpdateCross cross;
    CUpdateMaskCross maskCross;
    CUpdateImageBlind imageBlind;
    CUpdateImageCross imageCross;
    CUpdateImageCross_Direction direction;
    CUpdateCircle circle;
    CUpdateBlind blind;
    CUpdateNoise noise;
    CUpdatePattern patternTask;
    CUpdateWater water;
    CEasyRain rain;
    CEasySnow snow;
    CEasyLeaf leaf;
    // Snow pictures are 16, 12 and 8 pixels square. Each leaf picture is a strip of eight 80-pixel
    // frames, which SetImageFrames below relies on.
    for (int i = 0; i < 3; ++i) {
        Paint(snow.GetImage(i), 16 - 4 * i, 16 - 4 * i, 0);
        Paint(leaf.GetImage(i), 80 * 8, 80, 0);
    }

    const uint32_t d = 1000;
    std::vector<Result> results;
    // The length given here only sets how far Measure steps the clock; it is separate from the
    // duration passed to Start. Cross, for instance, is started with 1000 but stepped through 765
    // ms.
    auto add = [&](const char* name, CTask* task, uint32_t length, std::function<void()> restart) {
        results.push_back(Measure(&app, name, task, length, frames, restart));
        const Result& r = results.back();
        std::printf("%s cpu_ms %.2f wall_ms %.2f share_pct %.1f\n", r.name.c_str(), r.cpu, r.wall,
                    100.0 * r.cpu / kFrameMs);
        std::fflush(stdout);
        // Clears out an effect that is still running, so that it does not add to the next one's
        // time. Circle and Waip even share one task object.
        app.GetTaskList()->RemoveAll();
    };
    add("Cross", &cross, 765, [&] { cross.Start(d, &out, &from, &to, nullptr, nullptr, nullptr); });
    add("MaskCross", &maskCross, d,
        [&] { maskCross.Start(d, &mask, &out, &from, &to, 0, nullptr, nullptr); });
    add("ImageBlind", &imageBlind, 765,
        [&] { imageBlind.Start(d, &mask, &out, &from, &to, 0, nullptr, nullptr); });
    add("ImageCross", &imageCross, 511,
        [&] { imageCross.Start(d, &mask, &out, &from, &to, nullptr, nullptr); });
    add("ImageCross_Direction", &direction, 3000,
        [&] { direction.Start(3000, &mask, &out, &from, &to, 0, nullptr, nullptr); });
    add("Circle", &circle, 1500, [&] { circle.Start(d, 1, &out, &from, &to, nullptr, nullptr); });
    add("Waip", &circle, d, [&] { circle.Start(d, 0, &out, &from, &to, nullptr, nullptr); });
    add("Blind", &blind, 990,
        [&] { blind.Start(990, 0, 0, &out, &from, &to, &work, nullptr, nullptr); });
    add("NoiseC", &noise, 510, [&] {
        noise.Start(d, &out, &from, &to, &work, nullptr, nullptr, nullptr);
    });
    add("Pattern", &patternTask, 875,
        [&] { patternTask.Start(d, 8, 100, 100, &out, &to, &pattern, nullptr, nullptr); });
    add("Water", &water, 2805, [&] { water.Start(3000, &out, &from, &to, &work, nullptr, nullptr); });
    // The weather effects are started without a duration, so 10000 only sets the step: 50 ms a
    // frame at the default 200 frames.
    add("EasyRain", &rain, 10000, [&] {
        rain.SetParams(1999, 0, 10, 5, 30);
        rain.Start(&out, TASK_PRI_SYSTEM, 1, 1);
    });
    add("EasySnow", &snow, 10000, [&] {
        snow.SetParams(1999, 0, 2.0, 5, 50, 20, 0.0);
        snow.Start(&out, TASK_PRI_SYSTEM, 1, 1);
    });
    add("EasyLeaf", &leaf, 10000, [&] {
        leaf.SetParams(1999, 10, 5.0, 10, 50, 80, 0.0, 0.2);
        leaf.Start(&out, TASK_PRI_SYSTEM, 1, 1);
        for (int i = 0; i < 3; ++i) leaf.SetImageFrames(i, 80, 80, 8, 5);
    });
    // At least one result is present by now. The strict comparison keeps the earlier effect on a
    // tie.
    const Result* slowest = &results[0];
    for (const Result& r : results)
        if (r.cpu > slowest->cpu) slowest = &r;
    std::printf("slowest %s\n", slowest->name.c_str());
    CTimedTask::SetClock(nullptr);
    // Surfaces are released before the window they were set up with is destroyed.
    for (CDirectDrawSurface* s : {&out, &from, &to, &work, &pattern}) s->Release();
    mgr->ClearSurfaces();
    primary.Release();
    g_pApp = nullptr;
    DestroyWindow(window);
    return 0;
}
