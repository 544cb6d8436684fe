#pragma once
// The frame of the transition and weather tests: DirectDraw on a window of its own, an engine
// application whose task list runs the tasks a frame at a time, the timed tasks' clock set by the
// test, and surfaces read back pixel by pixel.
#include "tests/engine/pixels/core/RgbTestSupport.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "engine/app/win32/QovApp.h"
#include "engine/pixels/core/EffectTable.h"
#include "game/app/win32/GameTask.h"
#include "presentation/transition/win32/TimedTask.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"

// The clock the timed tasks read in these tests.
inline uint32_t& TestClock() {
    static uint32_t now = 0;
    return now;
}
inline uint32_t ReadTestClock() { return TestClock(); }

// One frame of the main loop: the update pass, the draw pass, then the listeners' purge.
inline void RunFrame(CQovApp* app) {
    CTaskList* tasks = app->GetTaskList();
    tasks->Lock();
    tasks->Run(TASK_PHASE_UPDATE);
    tasks->Run(TASK_PHASE_DRAW);
    tasks->Unlock();
    app->GetWindow()->GetHandlerList()->Purge();
}

// An owner that counts its completion callbacks.
class CountingOwner : public CGameTask {
public:
    int OnDone() {
        ++done;
        return 0;
    }
    TaskCallback Callback() { return static_cast<TaskCallback>(&CountingOwner::OnDone); }
    int done = 0;
};


class TaskFrameFixture : public DirectDrawFixture {
protected:
    static void SetUpTestSuite() {
        // The circle's maps, once for the whole program as the engine does.
        if (g_EffectTable.GetWidth() != 800) g_EffectTable.BuildFrom(800, 600, nullptr);
    }
    void SetUp() override {
        g_pApp = &m_App;
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("transitions"));
        ASSERT_NE(m_Format, PIXEL_FORMAT_GDI);
        TestClock() = 100000;
        CTimedTask::SetClock(&ReadTestClock);
    }
    void TearDown() override {
        CTimedTask::SetClock(nullptr);
        m_App.GetTaskList()->RemoveAll();
        CloseDirectDraw();
        g_pApp = nullptr;
    }
    void Frame() { RunFrame(&m_App); }
    // A frame at `ms` after the start time the tests use.
    void FrameAt(uint32_t ms) {
        TestClock() = 100000 + ms;
        Frame();
    }
    bool Listed(const CTask* t) { return m_App.GetTaskList()->Exists(t) && !t->m_bKill; }
    void Make(CDirectDrawSurface* s, int w, int h, Rgb c) {
        ASSERT_EQ(s->CreateSurface(w, h, CDirectDrawSurface::kCapsSystemMemory), 0);
        s->Fill(c.r, c.g, c.b);
    }
    uint32_t Raw(CDirectDrawSurface& s, int x, int y) {
        uint8_t* p = s.Lock();
        uint32_t v = 0;
        const int bpp = BytesPerPixel(s.GetFormat());
        std::memcpy(&v, p + y * s.GetPitch() + x * bpp, size_t(bpp));
        s.Unlock();
        return v & ColourKeyMaskOf(s.GetFormat());
    }
    // The pixel's channels at 8 bits (16-bit fields widened by shifting).
    Rgb At(CDirectDrawSurface& s, int x, int y) {
        const uint32_t v = Raw(s, x, y);
        if (m_Format == PIXEL_FORMAT_565)
            return {int((v >> 11) & 31) << 3, int((v >> 5) & 63) << 2, int(v & 31) << 3};
        return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    }
    // The colour as the display's format holds it.
    Rgb Held(Rgb c) {
        if (m_Format == PIXEL_FORMAT_565) return {c.r & ~7, c.g & ~3, c.b & ~7};
        return c;
    }
    bool Same(Rgb a, Rgb b, int tolerance = 0) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    CQovApp m_App;
};

