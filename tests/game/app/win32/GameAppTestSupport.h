#pragma once
// An installation folder of the test's own under the current directory, named after the test,
// with the application's five main archive paths pointing into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/app/win32/TestInstallation.h"

inline std::string MakeTestInstallation(CGameApp& app, const char* prefix) {
    char cwd[MAX_PATH] = {};
    if (!_getcwd(cwd, sizeof cwd)) return "";
    // A parameterised test's name holds "/": one folder all the same.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::string dir = std::string(cwd) + "\\" + prefix + name + "\\";
    _mkdir(dir.c_str());
    PointAtInstallation(app, dir);
    return dir;
}

// Every archive the game opens into the installation folder: empty, but for a key table of four
// bytes and the test installations' system-button definitions in the system archive.
inline void WriteInstallationArchives(const std::string& dir) {
    for (const char* n : {"script.arc", "data.arc", "sound.arc"})
        WriteBytes(dir + n, MakeStoredArchive({}, QM_ARC_KEY_MAIN));
    WriteBytes(dir + "lib.arc", MakeStoredArchive({{"system2.lib", {'k', 'e', 'y', 's'}},
                                                   TestLibTables()[0]},
                                                  QM_ARC_KEY_LIB));
    for (const char* n : CGameApp::kSubArcNames) WriteBytes(dir + n, MakeStoredArchive({}, QM_ARC_KEY_MAIN));
}

// What the game's error log in the installation holds so far.
inline std::string ReadInstallationLog(const std::string& dir) {
    std::ifstream f(dir + "GameErrorLog.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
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
