#pragma once
// An installation folder of the test's own under the current directory, named after the test,
// with the application's five main archive paths pointing into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <string>

#include "game/app/win32/GameApp.h"
#include "tests/engine/archive/core/ArcTestSupport.h"

inline std::string MakeTestInstallation(CGameApp& app, const char* prefix) {
    char cwd[MAX_PATH] = {};
    if (!_getcwd(cwd, sizeof cwd)) return "";
    std::string dir = std::string(cwd) + "\\" + prefix +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    _mkdir(dir.c_str());
    std::snprintf(app.m_InstallPath, sizeof app.m_InstallPath, "%s", dir.c_str());
    app.m_ScriptArc = dir + "script.arc";
    app.m_PictArc = dir + "pict.arc";
    app.m_SoundArc = dir + "sound.arc";
    app.m_DataArc = dir + "data.arc";
    app.m_LibArc = dir + "lib.arc";
    return dir;
}

inline void RemoveTestInstallation(const std::string& dir) {
    std::string cmd = "rmdir /s /q \"" + dir + "\" >nul 2>nul";
    std::system(cmd.c_str());
}

// Every archive the game opens into the installation folder: empty, but for a key table in the
// system archive.
inline void WriteInstallationArchives(const std::string& dir) {
    for (const char* n : {"script.arc", "data.arc", "sound.arc"})
        WriteBytes(dir + n, MakeStoredArchive({}, QM_ARC_KEY_MAIN));
    WriteBytes(dir + "lib.arc", MakeStoredArchive({{"system2.lib", {'k', 'e', 'y', 's'}}},
                                                  QM_ARC_KEY_LIB));
    for (const char* n : CGameApp::kSubArcNames) WriteBytes(dir + n, MakeStoredArchive({}, QM_ARC_KEY_MAIN));
}
