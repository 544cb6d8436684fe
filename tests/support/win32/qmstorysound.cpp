// Runs the game's frame loop with the story sound of an installation and sends it script
// commands and settings at given moments, for the story-sound system tests.
//
//   qmstorysound INSTALL_DIR [--set FIELD=VALUE]... [--at MS TAG]... [--at MS set FIELD=VALUE]...
//                [--end MS]
//
// --set changes a settings field before the story starts. Each --at runs a script command tag
// (for example "<SoundPlay 0, bgm.ogg>") or changes a settings field and applies the volumes,
// as the configuration screen does, once MS milliseconds have passed since the story started;
// each is printed with the moment it ran. The program ends at --end (default 5000 ms).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/app/win32/TestInstallation.h"

namespace {

struct Step {
    DWORD at;
    std::string what;
};

struct Options {
    std::vector<std::pair<int, int>> settings;
    std::vector<Step> steps;
    DWORD end = 5000;
};

bool ParseSetting(const char* text, std::pair<int, int>* out) {
    const char* eq = std::strchr(text, '=');
    if (!eq) return false;
    *out = {std::atoi(text), std::atoi(eq + 1)};
    return out->first >= 0 && out->first < SystemSettings::kCount;
}

class StorySoundApp : public CGameApp {
public:
    explicit StorySoundApp(const Options& options) : m_Options(options) {}

    int MainLoop() override {
        GetGameSize(&m_ScreenWidth, &m_ScreenHeight);
        if (!Init()) return 0;
        CGameMain* game = GetGameMain();
        game->LoadSettings();
        for (const auto& [field, value] : m_Options.settings) game->m_Settings[field] = value;
        game->ApplyVolumes();
        game->StartStory(nullptr, nullptr);
        const uint32_t t0 = GetTimeMs();
        size_t next = 0;
        for (;;) {
            if (!PumpMessage()) break;
            const DWORD now = GetTimeMs() - t0;
            while (next < m_Options.steps.size() && m_Options.steps[next].at <= now)
                Do(m_Options.steps[next++], now);
            if (now >= m_Options.end) break;
            RunFrame();
            ::Sleep(1);
        }
        game->CloseStory();
        GetWindow()->Destroy();
        return 0;
    }

private:
    void Do(const Step& step, DWORD now) {
        CGameMain* game = GetGameMain();
        std::pair<int, int> setting;
        if (step.what.compare(0, 4, "set ") == 0 && ParseSetting(step.what.c_str() + 4, &setting)) {
            game->m_Settings[setting.first] = setting.second;
            game->ApplyVolumes();
        } else {
            game->RunCommand(step.what.c_str());
        }
        std::printf("at %lu %s\n", static_cast<unsigned long>(now), step.what.c_str());
        std::fflush(stdout);
    }

    Options m_Options;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qmstorysound INSTALL_DIR [options]\n");
        return 2;
    }
    Options options;
    for (int i = 2; i < argc; ++i) {
        std::pair<int, int> setting;
        if (!std::strcmp(argv[i], "--set") && i + 1 < argc && ParseSetting(argv[i + 1], &setting)) {
            options.settings.push_back(setting);
            ++i;
        } else if (!std::strcmp(argv[i], "--at") && i + 2 < argc) {
            options.steps.push_back({DWORD(std::atol(argv[i + 1])), argv[i + 2]});
            i += 2;
        } else if (!std::strcmp(argv[i], "--end") && i + 1 < argc) {
            options.end = DWORD(std::atol(argv[++i]));
        } else {
            std::fprintf(stderr, "qmstorysound: bad argument %s\n", argv[i]);
            return 2;
        }
    }
    // Steps run in the order of their moments; equal moments keep their order.
    for (size_t i = 1; i < options.steps.size(); ++i)
        for (size_t j = i; j > 0 && options.steps[j].at < options.steps[j - 1].at; --j)
            std::swap(options.steps[j], options.steps[j - 1]);

    StorySoundApp app(options);
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    PointAtInstallation(app, dir);
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    app.Run(800, 600, 2048, 0, 0, 1, 1280, 768);
    std::printf("done\n");
    return 0;
}
