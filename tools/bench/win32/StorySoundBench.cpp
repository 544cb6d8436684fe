// CPU time of the story sound under Wine: the game's frame loop (30 frames a second, without
// presentation) runs for a while with nothing playing, then with music streaming, two effects and
// a voice playing and one fade running; the difference is what the sound costs (the channels'
// per-frame ramp work on the main thread, the streaming refills on the timer thread, Wine's
// mixing).
//
//   story-sound-bench SOUNDS_DIR [--seconds N]
//
// SOUNDS_DIR holds bgm/, se/ and vo/ as the demo's sounds are made (tools/demo/make-sounds.sh).
// Prints "idle ...", "sound ..." and "cost cpu_ms_per_s X frame_us Y": the process's CPU time per
// second and the time of one pass of the task list that the sound adds.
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
#include "tools/bench/BenchFile.h"
#include "tools/bench/win32/BenchArchive.h"
#include "tools/core/ArcWriter.h"

namespace {

double FileTimeSeconds(const FILETIME& t) {
    return (uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
}

double ProcessCpuSeconds() {
    FILETIME create, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &create, &exit, &kernel, &user);
    return FileTimeSeconds(kernel) + FileTimeSeconds(user);
}

double ThreadCpuSeconds() {
    FILETIME create, exit, kernel, user;
    GetThreadTimes(GetCurrentThread(), &create, &exit, &kernel, &user);
    return FileTimeSeconds(kernel) + FileTimeSeconds(user);
}

struct Sample {
    double cpuMsPerSecond;    // the whole process
    double mainMsPerSecond;   // the main thread
    double framesPerSecond;
    double frameUs;           // one pass of the task list, on the clock
};

double Microseconds(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(ticks) * 1e6 / double(f.QuadPart);
}

bool WriteArchive(const std::string& path, const std::vector<ArcSource>& files,
                  const char* key = QM_ARC_KEY_MAIN) {
    return WriteBenchArchive("story-sound-bench", path, files, key);
}

// An installation folder with the sounds in the sub-archives the game searches for sounds.
bool MakeInstallation(const std::string& sounds, const std::string& dir) {
    CreateDirectoryA(dir.c_str(), nullptr);
    const char* soundArchive[][2] = {{"bgm.arc", "bgm"}, {"se.arc", "se"}, {"vo.arc", "vo"}};
    const char* names[][2] = {{"bgm", "bgm01.ogg"},   {"se", "se_chime.mp3"}, {"se", "ok.ogg"},
                              {"vo", "v_a001.ogg"}};
    for (const char* n : CGameApp::kSubArcNames) {
        std::vector<ArcSource> files;
        for (const auto& a : soundArchive) {
            if (std::strcmp(a[0], n)) continue;
            for (const auto& f : names) {
                if (std::strcmp(f[0], a[1])) continue;
                ArcSource s{f[1], ReadWholeFile(sounds + "\\" + f[0] + "\\" + f[1])};
                if (s.data.empty()) {
                    std::fprintf(stderr, "cannot read %s\\%s\n", f[0], f[1]);
                    return false;
                }
                files.push_back(std::move(s));
            }
        }
        if (!WriteArchive(dir + n, files)) return false;
    }
    const std::string main = "// bench\r\n";
    return WriteArchive(dir + "script.arc", {{"main.txt", {main.begin(), main.end()}}}) &&
           WriteArchive(dir + "data.arc", {}) && WriteArchive(dir + "lib.arc", TestLibSources(), QM_ARC_KEY_LIB);
}

class BenchApp : public CGameApp {
public:
    explicit BenchApp(double seconds) : m_Seconds(seconds) {}

    int MainLoop() override {
        GetGameSize(&m_ScreenWidth, &m_ScreenHeight);
        if (!Init()) return 0;
        // Presentation is not the sound's: without it the sound's share stands out of the
        // noise. The loop keeps the game's 30 frames a second itself.
        GetTaskList()->Remove(GetDraw());
        CGameMain* game = GetGameMain();
        game->LoadSettings();
        game->StartStory(nullptr, nullptr);
        Measure(1.0);  // settle
        const Sample idle = Measure(m_Seconds);
        for (const char* tag : {"<SoundLoad 0, bgm01.ogg>", "<SoundLoopPos 0, 2000>",
                                "<SoundRun 0, Play>", "<SoundLoad 2, se_chime.mp3>",
                                "<SoundLoop 2, ON>", "<SoundRun 2, Play>", "<SoundLoad 3, ok.ogg>",
                                "<SoundLoop 3, ON>", "<SoundRun 3, Play>",
                                "<SoundLoad 5, v_a001.ogg>", "<SoundLoop 5, ON>",
                                "<SoundRun 5, Play>", "<SoundFade 2, Out, 600000>"})
            game->RunCommand(tag);
        Measure(1.0);
        const Sample sound = Measure(m_Seconds);
        const bool allPlaying = game->m_Sound.script[0].IsPlaying() &&
                                game->m_Sound.script[2].IsPlaying() &&
                                game->m_Sound.script[3].IsPlaying() &&
                                game->m_Sound.script[5].IsPlaying() &&
                                game->m_Sound.script[2].GetRamp().IsRunning();
        Print("idle", idle);
        Print("sound", sound);
        std::printf("cost cpu_ms_per_s %.2f frame_us %.1f all_playing %d\n",
                    sound.cpuMsPerSecond - idle.cpuMsPerSecond, sound.frameUs - idle.frameUs,
                    allPlaying ? 1 : 0);
        std::fflush(stdout);
        game->CloseStory();
        GetWindow()->Destroy();
        return 0;
    }

private:
    Sample Measure(double seconds) {
        const DWORD t0 = GetTickCount();
        const double cpu0 = ProcessCpuSeconds(), main0 = ThreadCpuSeconds();
        int frames = 0;
        LONGLONG inFrames = 0;
        while (GetTickCount() - t0 < DWORD(seconds * 1000)) {
            if (!PumpMessage()) break;
            LARGE_INTEGER a, b;
            QueryPerformanceCounter(&a);
            RunFrame();
            QueryPerformanceCounter(&b);
            inFrames += b.QuadPart - a.QuadPart;
            ++frames;
            const DWORD next = t0 + DWORD(frames * 1000 / 30);
            const DWORD now = GetTickCount();
            if (int32_t(next - now) > 0) ::Sleep(next - now);
        }
        const double wall = (GetTickCount() - t0) / 1000.0;
        return {(ProcessCpuSeconds() - cpu0) * 1000.0 / wall,
                (ThreadCpuSeconds() - main0) * 1000.0 / wall, frames / wall,
                frames ? Microseconds(inFrames) / frames : 0.0};
    }
    static void Print(const char* what, const Sample& s) {
        std::printf("%s cpu_ms_per_s %.2f main_ms_per_s %.2f frames_per_s %.1f frame_us %.1f\n",
                    what, s.cpuMsPerSecond, s.mainMsPerSecond, s.framesPerSecond, s.frameUs);
    }

    double m_Seconds;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: story-sound-bench SOUNDS_DIR [--seconds N]\n");
        return 2;
    }
    double seconds = 10;
    for (int i = 2; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[++i]);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dir =
        std::string(temp) + "qm_story_sound_bench_" + std::to_string(GetCurrentProcessId()) + "\\";
    if (!MakeInstallation(argv[1], dir)) return 1;
    BenchApp app(seconds);
    PointAtInstallation(app, dir);
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    app.Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    std::string cmd = "rmdir /s /q \"" + dir + "\" >nul 2>nul";
    std::system(cmd.c_str());
    return 0;
}
