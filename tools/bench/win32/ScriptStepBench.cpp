// Script steps per second under Wine: the in-game state object's step loop
// (CGameMain::StepScript) inside a game application whose archives are made here, over a
// generated script of variable and flow commands without text. Four scripts of the same blocks:
//   flat     conditions and jumps, no calls;
//   calls    each block also calls a subroutine of the same script ("JumpR", "Return");
//   cross    the call goes into a second script (the call and the return each make a script
//            current again, read whole from the packed script archive);
//   waits    flat, with one message wait at the end, so that the script has message flags.
// The read-flag position follows every jump and return, and recounting it reads the script from
// the archive and walks it up to the position: after every "Return", and after every jump in a
// script with message flags.
//
//   script-step-bench [--blocks N] [--seconds S]
//
// Prints a line a script: "script NAME blocks N labels L bytes B units U commands C seconds S
// units_per_s X commands_per_s Y". Units are what the step loop handled; commands are those units
// that name a command (each block has one tag that names none).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/app/win32/TestInstallation.h"
#include "tools/bench/win32/BenchArchive.h"
#include "tools/bench/win32/BenchClock.h"
#include "tools/core/ArcWriter.h"

namespace {

const char* const kUsage = "usage: script-step-bench [--blocks N] [--seconds S]\n";
const char* const kScript = "bench.txt";
const char* const kCallee = "callee.txt";

enum class Call { None, Local, Cross };

struct Generated {
    std::string text;
    long long units = 0;     // units one pass hands to the dispatcher
    long long commands = 0;  // of them, tags that name a command
    int labels = 0;
};

// One pass runs the header, every block once and the footer. Each block's "If" jumps over a tag
// that must never run, the block calls its subroutine (or counts the call itself), tests a
// condition that never holds, builds a string and jumps to the next block.
Generated Generate(int blocks, Call kind, bool waits) {
    Generated g;
    auto tag = [&](const std::string& t, bool command = true) {
        g.text += t + "\r\n";
        ++g.units;
        if (command) ++g.commands;
    };
    auto label = [&](const std::string& name) {
        g.text += "[" + name + "]";
        ++g.labels;
    };
    tag("<JumpClear>");
    tag("<Jump start>");
    label("sub");
    g.text += "<Inc calls>\r\n<Return>\r\n";  // the subroutine, counted at each call
    label("start");
    tag("<Mov n, 0>");
    tag("<Mov calls, 0>");
    tag("<Mov total, 0>");
    const std::string call = kind == Call::Cross ? std::string("<JumpR ") + kCallee + ", top>"
                                                 : std::string("<JumpR sub>");
    for (int i = 0; i < blocks; ++i) {
        const std::string b = "b" + std::to_string(i);
        label(b);
        for (const char* t : {"<Inc n>", "<Add total, n>", "<Mul total, 3>", "<Div total, 2>",
                              "<Mod total, 100000>", "<Sub total, 1>", "<Rnd r, 1, 6>"})
            tag(t);
        tag("<If " + b + "x, (r > 0), &, r <= 6>");
        g.text += "<Mov wrong, 1>\r\n";  // jumped over
        label(b + "x");
        if (kind == Call::None) {
            tag("<Inc calls>");
        } else {
            tag(call);
            g.units += 2;  // the subroutine's "Inc" and "Return"
            g.commands += 2;
        }
        tag("<If " + b + "y, r = 7, |, n < 0>");
        label(b + "y");
        tag("<Mov str, block>");
        tag("<Add str, n>");
        tag("<Note block " + std::to_string(i) + ">", false);
        tag(i + 1 < blocks ? "<Jump b" + std::to_string(i + 1) + ">" : "<Jump end>");
    }
    label("end");
    tag("<Mov done, 1>");
    if (waits) tag("<KW>");
    return g;
}

const char* const kVariables =
    "種類,変数名,初期値,最小値,最大値\r\n"
    "NUM,n,0,0,1000000\r\nNUM,total,0,0,1000000000\r\nNUM,r,1,1,6\r\nNUM,calls,0,0,1000000\r\n"
    "NUM,wrong,0,0,1\r\nNUM,done,0,0,1\r\nSTR,str,\r\n";

bool WriteArchive(const std::string& path, const std::vector<ArcSource>& files, const char* key) {
    return WriteBenchArchive("script-step-bench", path, files, key);
}

// An installation folder under the current directory with every archive the application opens:
// the script archive holds the bench script and the callee, the data archive the variable table.
bool MakeInstallation(CGameApp& app, const std::string& dir, const Generated& g) {
    CreateDirectoryA(dir.c_str(), nullptr);
    PointAtInstallation(app, dir);
    const std::vector<ArcSource> scripts = {
        TextSource(kScript, g.text), TextSource(kCallee, "[top]<Inc calls>\r\n<Return>\r\n")};
    if (!WriteArchive(app.m_ScriptArc, scripts, QM_ARC_KEY_MAIN) ||
        !WriteArchive(app.m_DataArc, {TextSource("variable.csv", kVariables)}, QM_ARC_KEY_MAIN) ||
        !WriteArchive(app.m_SoundArc, {}, QM_ARC_KEY_MAIN) ||
        !WriteArchive(app.m_LibArc, {}, QM_ARC_KEY_LIB))
        return false;
    for (const char* n : CGameApp::kSubArcNames)
        if (!WriteArchive(dir + n, {}, QM_ARC_KEY_MAIN)) return false;
    return true;
}

// Runs whole passes of the script until the time is up; false when a pass did not do what the
// script says.
bool Measure(const char* name, Call kind, bool waits, int blocks, double seconds) {
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    const std::string dir = std::string(cwd) + "\\qm_script_step_bench_" + name + "\\";
    const Generated g = Generate(blocks, kind, waits);
    bool ok = false;
    {
        CGameApp app;
        g_pApp = &app;
        if (MakeInstallation(app, dir, g) && app.InitFileAccess()) {
            // As the game's start-up: the read flags of every script, then the variable table.
            app.GetReadFlags()->Build(*app.GetArchive(CGameApp::kArcScript));
            CNumList* vars = app.GetNumList();
            vars->Load(CNumList::kFileName);
            CGameMain* game = app.GetGameMain();
            game->ReadScript(kScript);
            long long passes = 0;
            const LONGLONG start = Now();
            LONGLONG end;
            do {
                game->m_Script.position = 0;
                game->StepScript();
                ++passes;
                end = Now();
            } while (Seconds(end - start) < seconds);
            const double s = Seconds(end - start);
            ok = vars->GetValue("n") == blocks && vars->GetValue("calls") == blocks &&
                 vars->GetValue("done") == 1 && vars->GetValue("wrong") == 0;
            if (ok) {
                std::printf("script %s blocks %d labels %d bytes %zu units %lld commands %lld "
                            "seconds %.2f units_per_s %.0f commands_per_s %.0f\n",
                            name, blocks, g.labels, g.text.size(), passes * g.units,
                            passes * g.commands, s, double(passes * g.units) / s,
                            double(passes * g.commands) / s);
            } else {
                std::fprintf(stderr,
                             "script-step-bench: %s: the pass went wrong (n %d calls %d done %d "
                             "wrong %d)\n",
                             name, vars->GetValue("n"), vars->GetValue("calls"),
                             vars->GetValue("done"), vars->GetValue("wrong"));
            }
        }
        g_pApp = nullptr;
    }
    RemoveTestInstallation(dir);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int blocks = 250;
    double seconds = 2.0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--blocks") && i + 1 < argc) {
            blocks = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (blocks < 1 || seconds <= 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool ok = Measure("flat", Call::None, false, blocks, seconds);
    ok = Measure("calls", Call::Local, false, blocks, seconds) && ok;
    ok = Measure("cross", Call::Cross, false, blocks, seconds) && ok;
    ok = Measure("waits", Call::None, true, blocks, seconds) && ok;
    return ok ? 0 : 1;
}
