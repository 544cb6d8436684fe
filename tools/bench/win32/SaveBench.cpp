// Saving and loading a full story state under Wine: ten image slots with pictures (one moving,
// one scrolling, one rotating), five zoom slots, three windows and the choice page with full
// pages, a full backlog, 300 numeric and 60 string variables and a snowfall; saved with
// CGameMain::SaveGame (thumbnail, serializing, the atomic write and "option.dat") and loaded with
// CGameMain::LoadGame (reading, checking, rebuilding the story and loading its pictures), then
// the memory-only writer and reader alone.
//
//   save-bench [--rounds N]
//
// Prints one line a case "CASE median_ms M worst_ms W" and "file_bytes B". Run it inside a rig
// from a scratch folder (it writes an installation in the temporary folder).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/pixels/core/BlendTables.h"
#include "game/app/win32/GameApp.h"
#include "game/story/win32/GameMain.h"
#include "presentation/text/core/MessageText.h"
#include "tools/bench/win32/BenchClock.h"
#include "tools/bench/win32/BenchInstall.h"
#include "tools/core/BmpWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Times each call of run on its own, so one slow round shows in worst_ms without shifting the
// median much. After the ascending sort, index size / 2 is the median: with 30 rounds that is
// ms[15], the upper of the two middle values. The vector must not be empty here, so rounds has to
// be at least 1.
void Measure(const char* name, int rounds, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const LONGLONG t0 = Now();
        run();
        ms.push_back(Seconds(Now() - t0) * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s median_ms %.3f worst_ms %.3f\n", name, ms[ms.size() / 2], ms.back());
}

// Builds the story script as one string of tags, in order: the ten images, their motions, the zoom
// slots, the snow and the text, ending in a wait. Slot 0 gets the background and slots 1 to 9
// share three pictures, each shifted by 40 per slot, so slot 9 is loaded with c.bmp at 360, 50.
std::string Story() {
    std::string s;
    const char* pictures[] = {"bg.bmp", "a.bmp", "b.bmp", "c.bmp", "a.bmp",
                              "b.bmp",  "c.bmp", "a.bmp", "b.bmp", "c.bmp"};
    for (int i = 0; i < 10; ++i)
        s += "<ImageLoad " + std::to_string(i) + ", " + pictures[i] + ", " +
             std::to_string(i * 40) + ", 50>";
    s += "<ImageMove 2, 1000000, 400, 100><ImageScroll 3, ON, -2, 0>"
         "<ImageMoveRotate 4, 右, 1, 0, -1024, -1024><ImageRGBA 5, 0, 255, 0, 128>";
    for (int z = 0; z < 5; ++z)
        s += "<ZoomSrc " + std::to_string(z) + ", 0, 0, 400, 300><ZoomDst " + std::to_string(z) +
             ", " + std::to_string(z * 150) + ", 400, 150, 110><ZoomVisible " +
             std::to_string(z) + ", ON>";
    s += "<EasySnow ON><SceneSet 第一話>【美香】\r\n";
    // Five characters repeated 60 times give 300 characters of message text before the wait.
    for (int i = 0; i < 60; ++i) s += "あいうえお";
    return s + "<KW>";
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, and the lower bound of 1 keeps Measure
            // from indexing an empty vector. A trailing "--rounds" without a value falls through
            // to the usage message.
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: save-bench [--rounds N]\n");
            return 2;
        }
    }
    InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
    // A function-local static is constructed when control reaches it, so after InitAppGlobals, and
    // destroyed at program exit, after main's own locals.
    static CGameApp app;
    std::string variables = "type,name,value,min,max\r\n";
    // Every third variable gets the g_ prefix: g_v0, v1, v2, g_v3 and so on, which makes 100 of
    // one kind and 200 of the other. Numeric rows leave the type column empty, while the string
    // rows below say STR.
    for (int i = 0; i < 300; ++i)
        variables += (i % 3 ? ",v" : ",g_v") + std::to_string(i) + ",1,0,1000\r\n";
    for (int i = 0; i < 60; ++i) variables += "STR,s" + std::to_string(i) + ",文字列の値\r\n";
    // The leftmost four columns get alpha 0 and the rest 255, so each picture holds both values.
    const auto picture = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        return WriteBmp(w, h, true, [=](int x, int) {
            return BmpPixel{r, g, b, uint8_t(x < 4 ? 0 : 255)};
        });
    };
    const std::vector<ArcSource> pictures = {{"bg.bmp", picture(800, 600, 90, 140, 200)},
                                             {"a.bmp", picture(300, 500, 230, 90, 90)},
                                             {"b.bmp", picture(300, 500, 90, 230, 90)},
                                             {"c.bmp", picture(300, 500, 90, 120, 230)}};
    const std::string dir = MakeBenchInstall(
        &app, "qm-save-bench", {TextSource("main.txt", "\r\n"), TextSource("story.txt", Story())},
        {TextSource("variable.csv", variables)}, pictures);
    if (dir.empty()) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qm_save_bench";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "save-bench", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    CDirectDrawManager* mgr = GetDirectDrawManager();
    CDirectDrawSurface primary;
    if (mgr->Init(window, 0, 0) != 0 || mgr->CreatePrimary(&primary) != 0) {
        std::fprintf(stderr, "save-bench: no DirectDraw\n");
        return 1;
    }
    BuildBlendTables();
    app.GetWindow()->Create();
    for (int i = 0; i < 2; ++i)
        app.GetWorkSurface(i)->CreateSurface(800, 600, CDirectDrawSurface::kCapsSystemMemory);

    CGameMain* game = app.GetGameMain();
    game->StartStory("story.txt", nullptr);
    for (int i = 0; i < 5; ++i) game->Update();
    // Every window's and the choice page's page full, and a full backlog.
    CMessageText* text = app.GetMessageText();
    std::string page;
    for (int i = 0; i < 190; ++i) page += "か";
    for (int w = 0; w < 3; ++w) {
        MessageWindowState* s = game->GetWindowState(w);
        // Clearing first keeps text already on the page from adding to the 190 characters. The
        // length passed is in bytes, not characters.
        text->ClearPage(&s->page);
        text->AppendText(&s->page, page.c_str(), uint32_t(page.size()));
    }
    for (int i = 0; i < 100; ++i) game->AppendBacklog(game->GetWindowState(0), 0);

    // This untimed save checks the result, which the timed calls below ignore, and leaves a file
    // for the later rounds to replace and load.
    if (!game->SaveGame("save1.sav")) {
        std::fprintf(stderr, "save-bench: the first save failed\n");
        return 1;
    }
    Measure("save_game", rounds, [&] { game->SaveGame("save1.sav"); });
    Measure("load_game", rounds, [&] { game->LoadGame("save1.sav"); });
    std::unique_ptr<SaveFile> file(new SaveFile);
    std::vector<uint8_t> bytes;
    {
        char path[MAX_PATH];
        game->GetSaveFilePath("save1.sav", path, sizeof path);
        FILE* f = std::fopen(path, "rb");
        bytes.resize(SaveFile::kFixedBytes * 4);
        // Shrinks the buffer to the count fread returned, so bytes.size() is the length printed
        // and parsed. A failed open leaves it empty.
        bytes.resize(f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0);
        if (f) std::fclose(f);
    }
    std::printf("file_bytes %zu\n", bytes.size());
    // This must run before write_bytes, since it fills the SaveFile that the writer serializes.
    // Both use ten times the rounds, 300 by default.
    Measure("read_bytes", rounds * 10, [&] { ReadSaveBytes(bytes.data(), bytes.size(), file.get()); });
    Measure("write_bytes", rounds * 10, [&] { bytes = WriteSaveBytes(*file); });

    game->CloseStory();
    for (int i = 0; i < 2; ++i) app.GetWorkSurface(i)->Release();
    primary.Release();
    mgr->ClearSurfaces();
    app.GetWindow()->Destroy();
    DestroyWindow(window);
    char saved[MAX_PATH];
    game->GetSaveFilePath("save1.sav", saved, sizeof saved);
    // RemoveDirectoryA only removes an empty folder, so the save file has to go first.
    DeleteFileA(saved);
    RemoveDirectoryA((dir + "save").c_str());
    RemoveBenchInstall(dir);
    return 0;
}
