// Presents the engine's 800x600 back buffer every frame through the game's own presentation and
// frame limiter, with a test pattern drawn once: corners red, blue, yellow and magenta, a white
// centre, grey elsewhere. Used to measure frames per second under Wine and to look at the
// window, stretched and full-screen modes.
//
//   present-bench [--mode window|size1|size2|fullscreen|centred] [--fps N] [--frames N] [--hold]
//
// Prints one line "mode MODE result R fullscreen F centred C format P" once the mode is set,
// then (without --hold) after N frames "frames N fps X median_ms M worst_ms W" and ends. With
// --hold it presents until its window is closed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/pixels/core/PixelFormat.h"
#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/QovApp.h"
#include "engine/app/win32/TimeSource.h"

namespace {

struct Options {
    std::string mode = "window";
    int fps = 30;
    int frames = 300;
    bool hold = false;
};

void FillBlock(CDirectDrawSurface* s, int x0, int y0, int x1, int y1, uint32_t value) {
    uint8_t* pixels = s->Lock();
    if (!pixels) return;
    int bpp = BytesPerPixel(s->GetFormat());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::memcpy(pixels + y * s->GetPitch() + x * bpp, &value, bpp);
    s->Unlock();
}

void DrawPattern(CDirectDrawSurface* s) {
    int f = s->GetFormat();
    FillBlock(s, 0, 0, 800, 600, PackColour(f, 128, 128, 128));
    FillBlock(s, 0, 0, 40, 40, PackColour(f, 255, 0, 0));
    FillBlock(s, 760, 0, 800, 40, PackColour(f, 0, 0, 255));
    FillBlock(s, 0, 560, 40, 600, PackColour(f, 255, 255, 0));
    FillBlock(s, 760, 560, 800, 600, PackColour(f, 255, 0, 255));
    FillBlock(s, 380, 280, 420, 320, PackColour(f, 255, 255, 255));
}

// Marks the whole game area dirty every frame, so every frame presents 800x600.
class CPatternTask : public CTask {
public:
    explicit CPatternTask(CDraw* draw) : m_pDraw(draw) {
        SetName("CPatternTask");
        SetCallback(TASK_PHASE_DRAW, &CPatternTask::Draw);
    }
    int Draw() {
        m_pDraw->GetBackBuffer()->AddDirtyRect(0, 0, 800, 600);
        return 0;
    }

private:
    CDraw* m_pDraw;
};

// Takes the frame start times: runs right after the draw object's present and wait.
class CClockTask : public CTask {
public:
    CClockTask() {
        SetName("CClockTask");
        SetCallback(TASK_PHASE_UPDATE, &CClockTask::Tick);
    }
    int Tick() {
        m_Times.push_back(GetTimeMs());
        return 0;
    }
    std::vector<uint32_t> m_Times;
};

class CBenchApp : public CQovApp {
public:
    explicit CBenchApp(const Options& o) : m_Options(o) {}
    int MainLoop() override {
        CDraw* draw = GetDraw();
        CPatternTask pattern(draw);
        CClockTask clock;
        // Equal priorities run in the reverse order of adding: the clock runs after the draw.
        GetTaskList()->AddTask(&clock, TASK_PRI_FLIP);
        GetTaskList()->AddTask(draw, TASK_PRI_FLIP);
        GetTaskList()->AddTask(&pattern, TASK_PRI_SCENE);
        DrawPattern(draw->GetBackBuffer());
        int result = 0;
        const std::string& m = m_Options.mode;
        if (m == "size1" || m == "size2") {
            m_SizeMode = m == "size1" ? 1 : 2;
            int w, h;
            GetClientSize(&w, &h);
            GetWindow()->SetClientSize(w, h);
            GetWindow()->Centre();
        } else if (m == "fullscreen") {
            result = draw->SetFullScreen(1);
            if (result != 0) draw->SetFullScreen(0);
        } else if (m == "centred") {
            result = draw->SetFullScreenCentred(1);
            if (result != 0) draw->SetFullScreen(0);
        }
        std::printf("mode %s result %d fullscreen %d centred %d format %d\n", m.c_str(), result,
                    draw->IsFullScreen(), draw->IsCentred(), draw->GetBackBuffer()->GetFormat());
        std::fflush(stdout);
        draw->SetFrameRate(static_cast<uint32_t>(m_Options.fps));
        while (PumpMessage()) {
            CTaskList* tasks = GetTaskList();
            tasks->Lock();
            tasks->Run(TASK_PHASE_UPDATE);
            tasks->Run(TASK_PHASE_DRAW);
            tasks->Unlock();
            if (!m_Options.hold &&
                clock.m_Times.size() > static_cast<size_t>(m_Options.frames))
                break;
        }
        if (!m_Options.hold) Report(clock.m_Times);
        GetTaskList()->Remove(&pattern);
        GetTaskList()->Remove(&clock);
        if (draw->IsFullScreen()) draw->SetFullScreen(0);
        return 0;
    }

private:
    static void Report(const std::vector<uint32_t>& t) {
        std::vector<uint32_t> d;
        for (size_t i = 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
        if (d.empty()) return;
        uint32_t total = t.back() - t.front();
        std::vector<uint32_t> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        std::printf("frames %u fps %.1f median_ms %u worst_ms %u\n",
                    static_cast<unsigned>(d.size()),
                    total ? 1000.0 * static_cast<double>(d.size()) / total : 0.0,
                    sorted[sorted.size() / 2], sorted.back());
        std::fflush(stdout);
    }
    Options m_Options;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--mode" && i + 1 < argc) o.mode = argv[++i];
        else if (a == "--fps" && i + 1 < argc) o.fps = std::atoi(argv[++i]);
        else if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
        else if (a == "--hold") o.hold = true;
    }
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    CBenchApp app(o);
    app.Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    return 0;
}
