#pragma once
// Points an application at an installation folder whose five main archives lie in it, as the
// registry does for an installed game.
#include <cstdio>
#include <string>

#include "game/app/win32/GameApp.h"

// dir ends in a backslash.
inline void PointAtInstallation(CGameApp& app, const std::string& dir) {
    std::snprintf(app.m_InstallPath, sizeof app.m_InstallPath, "%s", dir.c_str());
    app.m_ScriptArc = dir + "script.arc";
    app.m_PictArc = dir + "pict.arc";
    app.m_SoundArc = dir + "sound.arc";
    app.m_DataArc = dir + "data.arc";
    app.m_LibArc = dir + "lib.arc";
}
