#pragma once
// A story that runs a frame at a time: the application with its archives opened from a test
// installation (scripts, data files and pictures), a window of its own for the listeners,
// DirectDraw on another window with a back buffer of the display's size and the two work
// surfaces, and the timed tasks' clock set by the test. The in-game state object is the
// application's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/Mouse.h"
#include "engine/pixels/core/EffectTable.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/TimedTask.h"
#include "screens/config/win32/Config.h"
#include "screens/history/win32/History.h"
#include "screens/saveload/win32/SaveLoad.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"
#include "tests/presentation/transition/win32/TransitionTestSupport.h"

namespace story_test {

using Bytes = std::vector<uint8_t>;
using Files = std::vector<std::pair<std::string, Bytes>>;

inline Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A bottom-up 32-bit BMP of one colour and one alpha value.
inline Bytes SolidBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Bytes f(54 + size_t(w) * h * 4, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, uint32_t(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    f[26] = 1;
    f[28] = 32;
    for (size_t i = 54; i < f.size(); i += 4) {
        f[i] = b;
        f[i + 1] = g;
        f[i + 2] = r;
        f[i + 3] = a;
    }
    return f;
}

class StoryFixture : public DirectDrawFixture {
protected:
    static constexpr int kMusicSubArc = 6;
    static uint32_t& Clock() {
        static uint32_t now = 0;
        return now;
    }
    static uint32_t ReadClock() { return Clock(); }

    // Scripts into the script archive, data files into the data archive, pictures into the
    // first picture sub-archive, layout tables into the system archive and music into the music
    // sub-archive; every other archive empty.
    void OpenStory(const Files& scripts, const Files& data, const Files& pictures = {},
                   const Files& tables = {}, const Files& music = {}) {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        m_Dir = MakeTestInstallation(m_App, "qm_gm_");
        ASSERT_FALSE(m_Dir.empty());
        Put("script.arc", MakeStoredArchive(scripts, QM_ARC_KEY_MAIN));
        Put("data.arc", MakeStoredArchive(data, QM_ARC_KEY_MAIN));
        Put("sound.arc", MakeStoredArchive({}, QM_ARC_KEY_MAIN));
        // The test installations' key table and system-button definitions, unless the test
        // brings its own.
        Files libFiles = tables;
        for (auto& t : TestLibTables()) {
            bool own = false;
            for (const auto& f : tables) own = own || f.first == t.first;
            if (!own) libFiles.push_back(t);
        }
        Put("lib.arc", MakeStoredArchive(libFiles, QM_ARC_KEY_LIB));
        for (int i = 0; i < CGameApp::kSubArcs; ++i)
            Put(CGameApp::kSubArcNames[i],
                MakeStoredArchive(i == 0 ? pictures : i == kMusicSubArc ? music : Files{},
                                  QM_ARC_KEY_MAIN));
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        m_App.GetReadFlags()->Build(*m_App.GetArchive(CGameApp::kArcScript));
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("game main"));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        m_Open = true;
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
    // Ends the story and takes the set-up down; once only, so a test's own TearDown may call it.
    void CloseStory() {
        if (!m_Open) return;
        m_Open = false;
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
    void TearDown() override { CloseStory(); }
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }
    std::string LogText() { return ReadInstallationLog(m_Dir); }
    // One frame of the game's loop, the clock moved on first.
    void Frame(uint32_t advanceMs = 0) {
        Clock() += advanceMs;
        RunFrame(&m_App);
    }
    bool Listed(const CTask* t) { return m_App.GetTaskList()->Exists(t) && !t->m_bKill; }
    // Sends a message through the application window's listeners, as the message pump does.
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        HWND w = m_App.GetWindow()->GetHandle();
        PostMessageA(w, message, wParam, lParam);
        MSG msg;
        while (PeekMessageA(&msg, w, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // Any screen or question an action opened over the story is closed, and the story runs again
    // as when a screen has faded back to it.
    void CloseScreens() {
        m_App.GetYesNoManager()->Close();
        m_App.GetConfig()->Close();
        m_App.GetSaveLoad()->Close();
        m_App.GetHistory()->Close();
        if (!Listed(m_Game)) m_Game->OnSubScreenClosed();
        Frame();
    }
    // A key pressed and released, a left click, the mouse moved to a point of the game area.
    void Key(WPARAM key) {
        Send(WM_KEYDOWN, key);
        Send(WM_KEYUP, key);
    }
    void Click() {
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
    }
    void MoveTo(int x, int y) {
        m_App.GetMouse()->WndProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    // How often the error log names a file: a picture or sound the installation lacks is named
    // once for every time it is asked for.
    int LogCount(const std::string& name) {
        const std::string log = LogText();
        int n = 0;
        for (size_t at = log.find(name); at != std::string::npos; at = log.find(name, at + 1)) ++n;
        return n;
    }
    // Starts the story and lets its opening fade end.
    void Begin(const char* script) {
        m_Game->StartStory(script, nullptr);
        for (int i = 0; i < 100 && !Listed(m_Game); ++i) Frame(100);
        ASSERT_TRUE(Listed(m_Game));
    }

    bool m_Open = false;
    std::string m_Dir;
    CGameApp m_App;
    CGameMain* m_Game = nullptr;
};

}  // namespace story_test
