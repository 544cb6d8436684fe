// Message text under Wine: the time to lay out and render a full page of 400 cells into its glyph
// surface, and the per-frame cost of drawing three message windows (frames and text) while their
// pages fade in, as a share of the 33 ms frame. The windows are drawn as the story draws them:
// each frame weighted by its alpha plane, then the page's cells from the glyph surface by their
// fade steps.
//
//   text-bench [--frames N]
//
// Prints "layout_ms X", "render_ms X", "outline_char_us X", then one line a frame workload:
// "frame NAME ms X share_of_33ms P".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "presentation/text/core/MessageText.h"
#include "presentation/text/win32/OutlineText.h"
#include "presentation/text/win32/TextRenderer.h"

namespace {

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Ms(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * double(ticks) / double(f.QuadPart);
}

// The median of the times of n runs of fn, in milliseconds.
template <class Fn>
double MedianMs(int n, Fn&& fn) {
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        const LONGLONG start = Now();
        fn();
        times.push_back(Ms(Now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The sentence the pages repeat: wide characters with the odd full stop and comma.
const char kSentence[] = "古い時計台の鐘が鳴ると、町の人々は広場に集まって今日の話をする。";

std::string FullPageText() {
    std::string s;
    while (s.size() < 2 * 420) s += kSentence;
    return s;
}

struct Window {
    CDirectDrawSurface frame;
    CDirectDrawSurface glyphs;
    MessagePage page;
    int x, y;
};

bool MakeSurface(CDirectDrawSurface* s, int w, int h) {
    if (s->CreateSurface(w, h, CDirectDrawSurface::kCapsSystemMemory) != 0) return false;
    s->Fill(0, 0, 0);
    s->GetAlphaMap()->Fill(0);
    return true;
}

// Every cell back to a fading step, as in the frames after a page's reveal has begun.
void Refade(MessagePage* page) {
    for (int k = 0; k < page->cellCount; ++k) page->cells[k].fade = 1 + k % 9;
    for (int r = 0; r < page->rubyCount; ++r) page->ruby[r].fade = 1;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));

    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qm_text_bench";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "text bench", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    CDirectDrawManager* mgr = GetDirectDrawManager();
    CDirectDrawSurface primary;
    if (!window || mgr->Init(window, 0, 0) != 0 || mgr->CreatePrimary(&primary) != 0) {
        std::fprintf(stderr, "text-bench: no DirectDraw\n");
        return 1;
    }
    CDIB::BuildBlendTables();
    std::printf("format %d\n", mgr->GetFormat());

    CTextRenderer renderer;
    renderer.Init(window);
    COutlineText outline;
    CMessageText text;
    text.SetFaceSource(&renderer);
    text.SetRenderers(&renderer, &outline);
    text.SelectFont("ＭＳ ゴシック");

    // Layout: a page filled to its 400 cells by one append.
    const std::string full = FullPageText();
    std::vector<MessagePage> pages(4);
    MessagePage& page = pages[0];
    const double layout = MedianMs(200, [&] {
        text.ClearPage(&page);
        text.AppendText(&page, full.data(), uint32_t(full.size()));
    });
    std::printf("layout_ms %.3f cells %d\n", layout, int(page.cellCount));

    std::vector<Window> windows(3);
    const int sizes[3][4] = {{0, 456, 800, 144}, {40, 10, 720, 580}, {500, 0, 300, 600}};
    for (int i = 0; i < 3; ++i) {
        Window& w = windows[i];
        w.x = sizes[i][0];
        w.y = sizes[i][1];
        if (!MakeSurface(&w.frame, sizes[i][2], sizes[i][3]) || !MakeSurface(&w.glyphs, 800, 600)) {
            std::fprintf(stderr, "text-bench: no surfaces\n");
            return 1;
        }
        w.frame.Fill(240, 236, 250);
        w.frame.GetAlphaMap()->Fill(235);
    }
    CDirectDrawSurface target;
    MakeSurface(&target, 800, 600);

    text.SetOrigin(24, 8);
    text.SetAlignArea(0, 800, 600);
    const double render = MedianMs(10, [&] { text.Render(&page, &windows[1].glyphs, 0, 1); });
    std::printf("render_ms %.3f glyphs %d\n", render, int(page.cellCount));
    const double outlineChar = MedianMs(200, [&] { outline.DrawChar(&windows[1].glyphs, "鐘", 100, 100, 20); });
    std::printf("outline_char_us %.1f\n", outlineChar * 1000);

    // Window 0's first demo page: 74 characters over three lines.
    const std::string shortText(full.substr(0, 2 * 74));
    for (int i = 0; i < 3; ++i) {
        text.ClearPage(&windows[i].page);
        text.AppendText(&windows[i].page, (i == 1 ? full : shortText).data(),
                        uint32_t((i == 1 ? full : shortText).size()));
        text.Render(&windows[i].page, &windows[i].glyphs, 0, 1);
    }

    // One frame: each window's frame at opacity 179 (the default transparency), then its text.
    auto frame = [&](bool allFading, bool textOnly) {
        for (int i = 2; i >= 0; --i) {
            Window& w = windows[i];
            if (!textOnly)
                target.BitBltAlpha(w.x, w.y, w.frame.GetWidth(), w.frame.GetHeight(), &w.frame, 0, 0,
                                   255 - 76);
            if (allFading || i == 0) Refade(&w.page);
            text.DrawFade(&w.page, &target, w.x, w.y, &w.glyphs, 255);
        }
    };
    struct Workload {
        const char* name;
        bool allFading, textOnly;
    };
    const Workload workloads[] = {
        {"three_windows_window0_fading", false, false},
        {"three_windows_all_fading", true, false},
        {"three_pages_text_only_all_fading", true, true},
    };
    for (const Workload& w : workloads) {
        const double ms = MedianMs(frames, [&] { frame(w.allFading, w.textOnly); });
        std::printf("frame %s ms %.3f share_of_33ms %.1f%%\n", w.name, ms, 100.0 * ms / (1000.0 / 30));
    }
    for (Window& w : windows) {
        w.frame.Release();
        w.glyphs.Release();
    }
    target.Release();
    primary.Release();
    mgr->ClearSurfaces();
    DestroyWindow(window);
    return 0;
}
