#pragma once
// The application pointed at an installation folder of its own: the folder (ending in a
// backslash) and the five main archive paths in it; and the removal of such a folder. Without
// GoogleTest, so that the benchmarks set up the application as the tests do.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/app/win32/GameApp.h"
#include "game/lists/core/LibScramble.h"
#include "tools/core/ArcWriter.h"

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

// A layout table as the system archive stores it: CR LF lines, scrambled.
inline std::vector<uint8_t> ScrambledTable(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    ScrambleLib(bytes.data(), uint32_t(bytes.size()), kLibKey);
    return bytes;
}

// The system-button definitions of one group of nothing but a button off the screen without a
// picture (so that skip and auto may run), and headings in their place.
inline std::string TestSystemButtonText(const std::string& buttonBlocks) {
    std::string s = "システムボタン定義\r\n番号,ファイル\r\n";
    s += "0,×\r\n□画像定義終了\r\n";
    for (int i = 0; i < 9; ++i) s += "見出し\r\n";
    return s + buttonBlocks + "□定義終了\r\n";
}

inline std::string OffScreenButtonBlock() {
    std::string s = "グループ,×,,×,絶対,\r\n";
    for (int i = 0; i < 5; ++i) s += "状態,0,-100,-100,0,0,1,1\r\n";
    return s;
}

// The key table and system-button definitions (of both window types) every test installation
// holds: the left button and Enter decide, the right button cancels.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> TestLibTables() {
    const std::string keys =
        "入力,動作\r\nホイール奥,\r\n中,\r\n左,決定\r\n右,取消\r\nEnter,決定\r\n";
    const std::string buttons = TestSystemButtonText(OffScreenButtonBlock());
    return {{"system1.lib", ScrambledTable(buttons)},
            {"system2.lib", ScrambledTable(keys)},
            {"system1-2.lib", ScrambledTable(buttons)}};
}

// The same for the archive writer of the content tools (the benchmarks).
inline std::vector<ArcSource> TestLibSources() {
    std::vector<ArcSource> sources;
    for (auto& [name, data] : TestLibTables()) sources.push_back({name, data});
    return sources;
}
