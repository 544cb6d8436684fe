#pragma once
// A story that runs a frame at a time: the application with an installation of its own (scripts,
// variables and pictures in its archives), DirectDraw with a back buffer of the display's size,
// the application's window for the listeners, and the timed tasks' clock set by the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/pixels/core/EffectTable.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/TimedTask.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"
#include "tests/presentation/transition/win32/TransitionTestSupport.h"

class StoryFixture : public DirectDrawFixture {
protected:
    using Bytes = std::vector<uint8_t>;
    using Files = std::vector<std::pair<std::string, Bytes>>;

    static uint32_t& Clock() {
        static uint32_t now = 0;
        return now;
    }
    static uint32_t ReadClock() { return Clock(); }
    static Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

    // Scripts go into the script archive, pictures into the first picture sub-archive ("system").
    void OpenStory(const Files& scripts, const Files& pictures, const char* variables) {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        m_Dir = MakeTestInstallation(m_App, "qm_story_");
        ASSERT_FALSE(m_Dir.empty());
        Put("script.arc", MakeStoredArchive(scripts, QM_ARC_KEY_MAIN));
        Put("data.arc", MakeStoredArchive({{"variable.csv", B(variables)}}, QM_ARC_KEY_MAIN));
        Put("sound.arc", MakeStoredArchive({}, QM_ARC_KEY_MAIN));
        Put("lib.arc", MakeStoredArchive({}, QM_ARC_KEY_LIB));
        for (const char* n : CGameApp::kSubArcNames)
            Put(n, MakeStoredArchive(std::string(n) == "system.arc" ? pictures : Files{},
                                     QM_ARC_KEY_MAIN));
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        m_App.GetReadFlags()->Build(*m_App.GetArchive(CGameApp::kArcScript));
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("story"));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        CDirectDrawSurface* back = m_App.GetDraw()->GetBackBuffer();
        ASSERT_EQ(back->CreateSurface(1024, 768, CDirectDrawSurface::kCapsSystemMemory), 0);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(m_App.GetWorkSurface(i)->CreateSurface(
                          800, 600, CDirectDrawSurface::kCapsSystemMemory),
                      0);
        if (g_EffectTable.GetWidth() != 800) g_EffectTable.BuildFrom(800, 600, nullptr);
        Clock() = 50000;
        CTimedTask::SetClock(&ReadClock);
        m_Game = m_App.GetGameMain();
    }
    void TearDown() override {
        CTimedTask::SetClock(nullptr);
        if (m_Game) m_Game->CloseStory();
        m_App.GetTaskList()->RemoveAll();
        m_App.GetDraw()->GetBackBuffer()->Release();
        for (int i = 0; i < 2; ++i) m_App.GetWorkSurface(i)->Release();
        m_App.GetWindow()->Destroy();
        UnregisterClassA(GetWindowClassName(), GetAppInstance());
        CloseDirectDraw();
        g_pApp = nullptr;
        RemoveTestInstallation(m_Dir);
    }
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }
    // One frame of the game's loop, the clock moved on first.
    void Frame(uint32_t advanceMs = 0) {
        Clock() += advanceMs;
        RunFrame(&m_App);
    }
    bool Listed(const CTask* t) { return m_App.GetTaskList()->Exists(t) && !t->m_bKill; }
    // Starts the story and lets its opening fade end.
    void Begin(const char* script) {
        m_Game->StartStory(script, nullptr);
        for (int i = 0; i < 100 && !Listed(m_Game); ++i) Frame(100);
        ASSERT_TRUE(Listed(m_Game));
    }

    std::string m_Dir;
    CGameApp m_App;
    CGameMain* m_Game = nullptr;
};
