#pragma once
// A scratch installation for the benchmarks that run a real game application: the five main and
// nine sub-archives written into a folder of the temporary folder, the application's paths set to
// them and its file access opened; and the folder removed again.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "tests/game/app/win32/TestInstallation.h"
#include "tools/bench/win32/BenchArchive.h"

// Stored, not packed: what the benchmarks measure is not the unpacking.
inline bool WriteStoredArchive(const std::string& path, const std::vector<ArcSource>& files,
                               const char* key) {
    return WriteBenchArchive("bench", path, files, key, false);
}

// Scripts into the script archive, data into the data archive, pictures into "std.arc", the
// game's tables into the system archive; the
// folder's path (ending in a backslash), or empty when it cannot be made.
inline std::string MakeBenchInstall(CGameApp* app, const char* folder,
                                    const std::vector<ArcSource>& scripts,
                                    const std::vector<ArcSource>& data,
                                    const std::vector<ArcSource>& pictures) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dir = std::string(temp) + folder + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    PointAtInstallation(*app, dir);
    bool ok = WriteStoredArchive(dir + "script.arc", scripts, QM_ARC_KEY_MAIN) &&
              WriteStoredArchive(dir + "data.arc", data, QM_ARC_KEY_MAIN) &&
              WriteStoredArchive(dir + "sound.arc", {}, QM_ARC_KEY_MAIN) &&
              WriteStoredArchive(dir + "lib.arc", TestLibSources(), QM_ARC_KEY_LIB);
    for (const char* n : CGameApp::kSubArcNames)
        ok = ok && WriteStoredArchive(dir + n,
                                     std::strcmp(n, "std.arc") == 0 ? pictures
                                                                    : std::vector<ArcSource>{},
                                     QM_ARC_KEY_MAIN);
    g_pApp = app;
    if (!ok || !app->InitFileAccess()) {
        std::fprintf(stderr, "cannot set up the installation in %s\n", dir.c_str());
        return "";
    }
    return dir;
}

// The archives, the game's own files and the folders.
inline void RemoveBenchInstall(const std::string& dir) {
    for (const char* n : {"script.arc", "data.arc", "sound.arc", "lib.arc", "GameErrorLog.txt",
                          "sys\\kidoku.dat", "sys\\option.dat"})
        DeleteFileA((dir + n).c_str());
    for (const char* n : CGameApp::kSubArcNames) DeleteFileA((dir + n).c_str());
    RemoveDirectoryA((dir + "sys").c_str());
    RemoveDirectoryA(dir.c_str());
    g_pApp = nullptr;
}
