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
#include "tools/core/ArcWriter.h"

inline bool WriteBenchArchive(const std::string& path, const std::vector<ArcSource>& files,
                              const char* key) {
    std::string error;
    const std::vector<uint8_t> arc = BuildArchive(files, false, key, &error);
    if (arc.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(arc.data(), 1, arc.size(), f) == arc.size();
    std::fclose(f);
    return ok;
}

inline ArcSource BenchText(const char* name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

// Scripts into the script archive, data into the data archive, pictures into "std.arc"; the
// folder's path (ending in a backslash), or empty when it cannot be made.
inline std::string MakeBenchInstall(CGameApp* app, const char* folder,
                                    const std::vector<ArcSource>& scripts,
                                    const std::vector<ArcSource>& data,
                                    const std::vector<ArcSource>& pictures) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dir = std::string(temp) + folder + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::snprintf(app->m_InstallPath, sizeof app->m_InstallPath, "%s", dir.c_str());
    const struct {
        std::string* path;
        const char* file;
    } mains[] = {{&app->m_ScriptArc, "script.arc"}, {&app->m_PictArc, "pict.arc"},
                 {&app->m_SoundArc, "sound.arc"},   {&app->m_DataArc, "data.arc"},
                 {&app->m_LibArc, "lib.arc"}};
    for (const auto& m : mains) *m.path = dir + m.file;
    bool ok = WriteBenchArchive(dir + "script.arc", scripts, QM_ARC_KEY_MAIN) &&
              WriteBenchArchive(dir + "data.arc", data, QM_ARC_KEY_MAIN) &&
              WriteBenchArchive(dir + "sound.arc", {}, QM_ARC_KEY_MAIN) &&
              WriteBenchArchive(dir + "lib.arc", {}, QM_ARC_KEY_LIB);
    for (const char* n : CGameApp::kSubArcNames)
        ok = ok && WriteBenchArchive(dir + n,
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
