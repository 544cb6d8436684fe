// Time from the game program's start to its title menu answering a click, under Wine: the game is
// started as a player starts it, its intro is clicked away as soon as the window is there, and
// once the menu shows, the first entry is pressed; the moment the entry is drawn pressed is the
// figure. Also printed: when the window appeared and when the menu first showed.
//
//   title-bench GAME_EXE INSTALL_DIR [--runs N]
//
// INSTALL_DIR is a demo installation (qm-demo-install); the bench points the registry of the
// prefix at it. Run it inside a rig, with the wineserver already up. Prints one line per run and
// "median window_ms A menu_ms B answer_ms C".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/bench/win32/BenchClock.h"

namespace {

// The demo's first menu row and its looks (tools/demo/pictures/title.py); a place of no button.
constexpr int kRowX = 650, kRowY = 290, kSkipX = 20, kSkipY = 20;
constexpr COLORREF kNormal = RGB(70, 70, 110), kPressed = RGB(200, 90, 60);

bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

COLORREF PixelOf(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

void Post(HWND window, UINT message, int x, int y) {
    PostMessageA(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

bool PointRegistryAt(const std::string& dir) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brevik\\Quillmoren", 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::string base = dir.back() == '\\' ? dir : dir + "\\";
    const std::pair<const char*, std::string> values[] = {
        {"INSTALL_PATH", base},          {"PICT_ARC", base + "pict.arc"},
        {"SCRIPT_ARC", base + "script.arc"}, {"SOUND_ARC", base + "sound.arc"},
        {"DATA_ARC", base + "data.arc"}, {"LIB_ARC", base + "lib.arc"},
        {"MEDIA_TYPE", "DVD"}};
    for (const auto& v : values)
        RegSetValueExA(key, v.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.second.c_str()),
                       DWORD(v.second.size() + 1));
    DWORD type = 1;
    RegSetValueExA(key, "INSTALL_TYPE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&type),
                   sizeof type);
    RegCloseKey(key);
    return true;
}

struct Run {
    double windowMs, menuMs, answerMs;
};

bool RunOnce(const std::string& exe, Run* run) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + exe + "\"";
    const LONGLONG start = Now();
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    auto ms = [&] { return Seconds(Now() - start) * 1000.0; };
    bool ok = false;
    HWND window = nullptr;
    while (!window && ms() < 30000) {
        window = FindWindowA("BREVIK_QUILLMOREN", nullptr);
        if (!window) Sleep(1);
    }
    if (window) {
        run->windowMs = ms();
        // The intro is clicked away until the menu shows. The game takes one message a frame:
        // a click goes at most every five frames, so none wait in its queue.
        double lastClick = -1000;
        while (!Near(PixelOf(window, kRowX, kRowY), kNormal) && ms() < 30000) {
            if (ms() - lastClick > 170) {
                // The release a few frames after the press, as a hand gives it: the game drops
                // a release queued behind its press.
                Post(window, WM_MOUSEMOVE, kSkipX, kSkipY);
                Post(window, WM_LBUTTONDOWN, kSkipX, kSkipY);
                Sleep(100);
                Post(window, WM_LBUTTONUP, kSkipX, kSkipY);
                lastClick = ms();
            }
            Sleep(1);
        }
        run->menuMs = ms();
        // A press that the menu's last fade took is made again.
        double lastPress = -1000;
        while (!(ok = Near(PixelOf(window, kRowX, kRowY), kPressed)) && ms() < 30000) {
            if (ms() - lastPress > 170) {
                Post(window, WM_MOUSEMOVE, kRowX, kRowY);
                Post(window, WM_LBUTTONDOWN, kRowX, kRowY);
                lastPress = ms();
            }
            Sleep(1);
        }
        run->answerMs = ms();
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ok;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: title-bench GAME_EXE INSTALL_DIR [--runs N]\n");
        return 2;
    }
    int runs = 5;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (!PointRegistryAt(argv[2])) {
        std::fprintf(stderr, "the registry cannot be written\n");
        return 1;
    }
    std::vector<double> window, menu, answer;
    for (int i = 0; i < runs; ++i) {
        Run r = {};
        if (!RunOnce(argv[1], &r)) {
            std::fprintf(stderr, "run %d: the menu did not answer\n", i + 1);
            return 1;
        }
        std::printf("run %d window_ms %.0f menu_ms %.0f answer_ms %.0f\n", i + 1, r.windowMs,
                    r.menuMs, r.answerMs);
        window.push_back(r.windowMs);
        menu.push_back(r.menuMs);
        answer.push_back(r.answerMs);
    }
    std::printf("median window_ms %.0f menu_ms %.0f answer_ms %.0f\n", Median(window), Median(menu),
                Median(answer));
    return 0;
}
