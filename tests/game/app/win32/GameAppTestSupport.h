#pragma once
// An installation folder of the test's own under the current directory, named after the test,
// with the application's five main archive paths pointing into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <string>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/app/win32/TestInstallation.h"

inline std::string MakeTestInstallation(CGameApp& app, const char* prefix) {
    char cwd[MAX_PATH] = {};
    if (!_getcwd(cwd, sizeof cwd)) return "";
    std::string dir = std::string(cwd) + "\\" + prefix +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    _mkdir(dir.c_str());
    PointAtInstallation(app, dir);
    return dir;
}

inline void RemoveTestInstallation(const std::string& dir) {
    std::string cmd = "rmdir /s /q \"" + dir + "\" >nul 2>nul";
    std::system(cmd.c_str());
}

// The end of a test with the application as the global one, a window of its own and an
// installation: the story released, the window gone, the folder removed.
inline void EndTestApplication(CGameApp& app, const std::string& dir) {
    if (g_pApp == &app) app.GetGameMain()->CloseStory();
    app.GetWindow()->Destroy();
    UnregisterClassA(GetWindowClassName(), GetAppInstance());
    g_pApp = nullptr;
    RemoveTestInstallation(dir);
}
