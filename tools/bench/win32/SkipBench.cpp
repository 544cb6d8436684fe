// Skip-mode throughput under Wine: script units per second through a long script of pages that
// wait for a click, in the game's own frame loop with presentation (skip mode leaves frames
// unpaced, so each frame ends one page). The script is skipped twice: first unread with the
// setting that lets skip run over unread text, then, read, without it.
//
//   skip-bench [--pages N] [--no-present]
//
// --no-present leaves the back buffer's presentation out of the frame, to show what the story's
// update and drawing cost.
//
// Prints a line a pass: "pass NAME pages P units U frames F seconds S units_per_s X
// frames_per_s Y".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/app/win32/TestInstallation.h"
#include "tools/bench/win32/BenchArchive.h"
#include "tools/bench/win32/BenchClock.h"
#include "tools/core/ArcWriter.h"

namespace {

// Each page: a counted command, its text, the click wait and the window's clearing.
constexpr int kUnitsPerPage = 4;

std::string Script(int pages) {
    std::string s = "<SystemIcon ON>";
    for (int i = 0; i < pages; ++i) s += "<Inc n>ページ" + std::to_string(i) + "の文章<KW><WinClear>";
    return s + "<Mov done, 1>";
}

bool Write(const std::string& path, const std::vector<ArcSource>& files, const char* key) {
    return WriteBenchArchive("skip-bench", path, files, key);
}

bool MakeInstallation(const std::string& dir, int pages) {
    CreateDirectoryA(dir.c_str(), nullptr);
    const char* variables = "種類,変数名,初期値,最小値,最大値\r\nNUM,n,0,0,10000000\r\nNUM,done,0,0,1\r\n";
    bool ok = Write(dir + "script.arc", {TextSource("main.txt", Script(pages))}, QM_ARC_KEY_MAIN) &&
              Write(dir + "data.arc", {TextSource("variable.csv", variables)}, QM_ARC_KEY_MAIN) &&
              Write(dir + "sound.arc", {}, QM_ARC_KEY_MAIN) &&
              Write(dir + "lib.arc", TestLibSources(), QM_ARC_KEY_LIB);
    for (const char* n : CGameApp::kSubArcNames) ok = ok && Write(dir + n, {}, QM_ARC_KEY_MAIN);
    return ok;
}

class BenchApp : public CGameApp {
public:
    BenchApp(int pages, bool present) : m_Pages(pages), m_Present(present) {}

    int MainLoop() override {
        GetGameSize(&m_ScreenWidth, &m_ScreenHeight);
        if (!Init()) return 0;
        CGameMain* game = GetGameMain();
        game->LoadSettings();
        // Without presentation: what the story's own update and drawing cost a frame.
        if (!m_Present) GetTaskList()->Remove(GetDraw());
        m_Ok = Pass("unread", 1) && Pass("read", 0);
        game->CloseStory();
        GetWindow()->Destroy();
        return 0;
    }
    bool Ok() const { return m_Ok; }

private:
    // One run through the script in skip mode; false when skip did not take it to its end.
    bool Pass(const char* name, int skipUnread) {
        CGameMain* game = GetGameMain();
        game->StartStory(nullptr, nullptr);
        // The opening fade, then the first page.
        while (PumpMessage() && !(game->IsListed() && game->m_Flags.clickWait)) {
            RunFrame();
            ::Sleep(1);
        }
        game->m_Settings[SystemSettings::kSkipUnread] = skipUnread;
        game->SetSkipMode(1);
        if (!game->IsSkipMode()) {
            std::fprintf(stderr, "skip-bench: %s: skip mode refused\n", name);
            return false;
        }
        CNumList* vars = GetNumList();
        long long frames = 0;
        const LONGLONG start = Now();
        while (vars->GetValue("done") != 1 && game->IsSkipMode() && PumpMessage()) {
            RunFrame();
            ++frames;
        }
        const double s = Seconds(Now() - start);
        const int pages = vars->GetValue("n");
        game->SetSkipMode(0);
        if (vars->GetValue("done") != 1 || pages != m_Pages) {
            std::fprintf(stderr, "skip-bench: %s: skip ended after %d pages of %d\n", name, pages,
                         m_Pages);
            return false;
        }
        const long long units = (long long)pages * kUnitsPerPage;
        std::printf("pass %s pages %d units %lld frames %lld seconds %.2f units_per_s %.0f "
                    "frames_per_s %.0f\n",
                    name, pages, units, frames, s, double(units) / s, double(frames) / s);
        std::fflush(stdout);
        return true;
    }

    int m_Pages;
    bool m_Present;
    bool m_Ok = false;
};

}  // namespace

int main(int argc, char** argv) {
    int pages = 2000;
    bool present = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pages") && i + 1 < argc) {
            pages = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--no-present")) {
            present = false;
        } else {
            std::fputs("usage: skip-bench [--pages N] [--no-present]\n", stderr);
            return 2;
        }
    }
    if (pages < 1) return 2;
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    const std::string dir = std::string(cwd) + "\\qm_skip_bench_" +
                            std::to_string(GetCurrentProcessId()) + "\\";
    if (!MakeInstallation(dir, pages)) return 1;
    BenchApp app(pages, present);
    PointAtInstallation(app, dir);
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    app.Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    RemoveTestInstallation(dir);
    return app.Ok() ? 0 : 1;
}
