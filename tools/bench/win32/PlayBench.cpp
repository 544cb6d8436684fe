// The game program with a clock on its frame loop, for the measures of a play-through: the same
// entry, checks, window and main loop as Quillmoren.exe, driven from outside by a player's input
// (tools/bench/play-through-bench.py), plus one task just before the presentation that notes
// when each frame gets there, whether the back buffer holds a picture yet and whether skip mode
// is on. At exit it prints one line:
//
//   frames F median_ms M p99_ms P worst_ms W first_picture_ms T skip_frames S skip_seconds K
//   skip_frames_per_s R peak_working_set_kb B
//
// first_picture_ms runs from the window's appearance (the main loop's start) to the first frame
// whose back buffer is not all black; frame times are the intervals between frames.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tools/bench/win32/BenchClock.h"

namespace {

// Runs after every other task of a pass but the panic overlay and the presentation.
constexpr TaskPriority kClockPriority = TASK_PRI_PANIC - 1;

class FrameClock : public CTask {
public:
    void Start(CGameApp* app) {
        m_pApp = app;
        m_Start = Now();
        SetName("FrameClock");
    }

    int Execute(int phase) override {
        if (phase == TASK_PHASE_UPDATE) {
            const LONGLONG now = Now();
            if (m_Last) m_Intervals.push_back(Seconds(now - m_Last) * 1000.0);
            if (m_Last && m_Skipping) m_SkipTicks += now - m_Last;
            m_Last = now;
            // The picture drawn in the last pass is presented now.
            if (m_PictureDrawn && !m_FirstPicture) m_FirstPicture = now;
            m_Skipping = m_pApp->GetGameMain()->IsSkipMode() != 0;
            if (m_Skipping) ++m_SkipFrames;
        } else if (phase == TASK_PHASE_DRAW && !m_PictureDrawn) {
            m_PictureDrawn = BackBufferShowsSomething();
        }
        return 0;
    }

    void Print() const {
        std::vector<double> t = m_Intervals;
        std::sort(t.begin(), t.end());
        auto at = [&](double q) { return t.empty() ? 0.0 : t[size_t(q * (t.size() - 1))]; };
        PROCESS_MEMORY_COUNTERS memory = {};
        memory.cb = sizeof memory;
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        const double skip = Seconds(m_SkipTicks);
        std::printf("frames %u median_ms %.2f p99_ms %.2f worst_ms %.2f first_picture_ms %.0f "
                    "skip_frames %lld skip_seconds %.2f skip_frames_per_s %.0f "
                    "peak_working_set_kb %lu\n",
                    unsigned(t.size()), at(0.5), at(0.99), t.empty() ? 0.0 : t.back(),
                    m_FirstPicture ? Seconds(m_FirstPicture - m_Start) * 1000.0 : -1.0,
                    m_SkipFrames, skip, skip > 0 ? double(m_SkipFrames) / skip : 0.0,
                    (unsigned long)(memory.PeakWorkingSetSize / 1024));
        std::fflush(stdout);
    }

private:
    // Whether any byte of the game area's 800 x 600 is not zero (black is zero in every format).
    bool BackBufferShowsSomething() {
        CDirectDrawSurface* back = m_pApp->GetDraw()->GetBackBuffer();
        uint8_t* bits = back->Lock();
        if (!bits) return false;
        const int bytesPerPixel = back->GetSurfaceDesc().ddpfPixelFormat.dwRGBBitCount / 8;
        const int pitch = back->GetPitch();
        bool found = false;
        for (int y = 0; y < 600 && !found; ++y) {
            const uint8_t* row = bits + y * pitch;
            found = std::any_of(row, row + 800 * bytesPerPixel, [](uint8_t b) { return b != 0; });
        }
        back->Unlock();
        return found;
    }

    CGameApp* m_pApp = nullptr;
    LONGLONG m_Start = 0, m_Last = 0, m_FirstPicture = 0, m_SkipTicks = 0;
    long long m_SkipFrames = 0;
    bool m_PictureDrawn = false, m_Skipping = false;
    std::vector<double> m_Intervals;
};

class BenchApp : public CGameApp {
public:
    explicit BenchApp(FrameClock* clock) : m_pClock(clock) {}

    int MainLoop() override {
        m_pClock->Start(this);
        GetTaskList()->AddTask(m_pClock, kClockPriority);
        return CGameApp::MainLoop();
    }

private:
    FrameClock* m_pClock;
};

}  // namespace

int main() {
    // The clock outlives the application, whose task list it stands in to the end.
    FrameClock clock;
    std::unique_ptr<BenchApp> app(new BenchApp(&clock));
    if (!app->CheckSingleInstance() || !app->ReadInstallInfo(1)) return 1;
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    app->Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    app.reset();
    clock.Print();
    return 0;
}
