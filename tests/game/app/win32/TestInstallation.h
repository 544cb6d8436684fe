#pragma once
// The application pointed at an installation folder of its own: the folder (ending in a
// backslash) and the five main archive paths in it; and the removal of such a folder. Without
// GoogleTest, so that the benchmarks set up the application as the tests do.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app/win32/GameApp.h"

inline void PointAtInstallation(CGameApp& app, const std::string& dir) {
    std::snprintf(app.m_InstallPath, sizeof app.m_InstallPath, "%s", dir.c_str());
    app.m_ScriptArc = dir + "script.arc";
    app.m_PictArc = dir + "pict.arc";
    app.m_SoundArc = dir + "sound.arc";
    app.m_DataArc = dir + "data.arc";
    app.m_LibArc = dir + "lib.arc";
}

inline void RemoveTestInstallation(const std::string& dir) {
    std::string cmd = "rmdir /s /q \"" + dir + "\" >nul 2>nul";
    std::system(cmd.c_str());
}
