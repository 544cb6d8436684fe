#pragma once
// An installation folder of the test's own under the current directory, named after the test,
// with the application's five main archive paths pointing into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <string>

#include "game/app/win32/GameApp.h"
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
