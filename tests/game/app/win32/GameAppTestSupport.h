#pragma once
// An installation folder of the test's own under the current directory, named after the test,
// with the application's five main archive paths pointing into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <string>

#include "game/app/win32/GameApp.h"

inline std::string MakeTestInstallation(CGameApp& app, const char* prefix) {
    char cwd[MAX_PATH] = {};
    if (!_getcwd(cwd, sizeof cwd)) return "";
    // A parameterised test's name holds "/": one folder all the same.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::string dir = std::string(cwd) + "\\" + prefix + name + "\\";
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
