#pragma once
// The application with its archives opened from a test installation, a window of its own and
// DirectDraw on another window: what the tests of the in-game state object need. The in-game
// state object is the application's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"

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
    // Scripts into the script archive, data files into the data archive and pictures into the
    // first picture sub-archive; every other archive empty.
    void OpenStory(const Files& scripts, const Files& data, const Files& pictures = {}) {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        m_Dir = MakeTestInstallation(m_App, "qm_gm_");
        ASSERT_FALSE(m_Dir.empty());
        Put("script.arc", MakeStoredArchive(scripts, QM_ARC_KEY_MAIN));
        Put("data.arc", MakeStoredArchive(data, QM_ARC_KEY_MAIN));
        Put("sound.arc", MakeStoredArchive({}, QM_ARC_KEY_MAIN));
        Put("lib.arc", MakeStoredArchive({}, QM_ARC_KEY_LIB));
        for (const char* n : CGameApp::kSubArcNames)
            Put(n, MakeStoredArchive(n == std::string(CGameApp::kSubArcNames[0]) ? pictures : Files{},
                                     QM_ARC_KEY_MAIN));
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        m_App.GetReadFlags()->Build(*m_App.GetArchive(CGameApp::kArcScript));
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("game main"));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        m_Game = m_App.GetGameMain();
    }
    void CloseStory() {
        if (m_Game) m_Game->CloseStory();
        m_App.GetWindow()->Destroy();
        UnregisterClassA(GetWindowClassName(), GetAppInstance());
        CloseDirectDraw();
        g_pApp = nullptr;
        RemoveTestInstallation(m_Dir);
    }
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }
    std::string LogText() { return ReadInstallationLog(m_Dir); }

    std::string m_Dir;
    CGameApp m_App;
    CGameMain* m_Game = nullptr;
};

}  // namespace story_test
