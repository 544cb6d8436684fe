#pragma once
// A story with the application's screens over it, a frame at a time: layout tables of button
// rows laid out in a grid, a parts sheet whose pictures tell normal, hover and pressed apart by
// colour, the mouse moved and clicked through the application's listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/win32/Mouse.h"
#include "game/lists/core/LibScramble.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"
#include "tools/core/BmpWriter.h"

namespace screen_test {

using namespace story_test;

// Row n of a grid table: ten rows a line from (10, 10), 75 by 45 apart, each 60 by 35.
struct GridRect {
    int x, y, w, h;
};
inline GridRect GridRow(int n) { return {10 + (n - 1) % 10 * 75, 10 + (n - 1) / 10 * 45, 60, 35}; }

// A scrambled table of the given rows (row n is rects[n - 1]), their pictures at the sheet's
// colour blocks: normal (0, 0), hover (100, 0), pressed (200, 0), disabled (300, 0).
inline Bytes TableOf(const std::vector<GridRect>& rects) {
    std::string t = "table," + std::to_string(rects.size()) +
                    "\r\nlabel,extra,x,y,w,h,nx,ny,hx,hy,px,py,dx,dy\r\n";
    int n = 0;
    for (const GridRect& r : rects)
        t += "row" + std::to_string(++n) + ",0," + std::to_string(r.x) + "," +
             std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) +
             ",0,0,100,0,200,0,300,0\r\n";
    Bytes b(t.begin(), t.end());
    ScrambleLib(b.data(), uint32_t(b.size()), kLibKey);
    return b;
}

// Rows 1..rows in the grid.
inline Bytes GridTable(int rows) {
    std::vector<GridRect> rects;
    for (int n = 1; n <= rows; ++n) rects.push_back(GridRow(n));
    return TableOf(rects);
}

// The colours of the sheet: rows red (normal), green (hover), blue (pressed), white (disabled)
// in the first 50 lines; a magenta block at (0, 60) 32 x 18, a cyan one at (32, 60) 24 x 13, a
// yellow one at (560, 87) 8 x 14 and a white one at (0, 110) 344 x 53; transparent elsewhere.
inline Bytes PartsSheet() {
    return WriteBmp(600, 170, true, [](int x, int y) -> BmpPixel {
        if (y < 50) {
            switch (x / 100) {
            case 0: return {255, 0, 0, 255};
            case 1: return {0, 255, 0, 255};
            case 2: return {0, 0, 255, 255};
            case 3: return {255, 255, 255, 255};
            default: return {0, 0, 0, 0};
            }
        }
        if (y >= 60 && y < 78 && x < 32) return {255, 0, 255, 255};
        if (y >= 60 && y < 73 && x >= 32 && x < 56) return {0, 255, 255, 255};
        if (y >= 87 && y < 101 && x >= 560 && x < 568) return {255, 255, 0, 255};
        if (y >= 110 && y < 163 && x < 344) return {255, 255, 255, 255};
        return {0, 0, 0, 0};
    });
}

// The title's role: an owner that counts its wake-ups.
class CTitleOwner : public CGameTask {
public:
    int Woken() {
        ++woken;
        return 0;
    }
    int woken = 0;
};

// A box that is drawn and waits for the player is closed before it is answered; one that answers
// at once has no Close to call.
template <class Box>
auto CloseIfOpen(Box* box, int) -> decltype(box->Close(), void()) {
    if (box->IsOpen()) box->Close();
}
template <class Box>
void CloseIfOpen(Box*, long) {}

class ScreenFixture : public StoryFixture {
protected:
    // The player's answer to the yes/no box a click has asked; the next update acts on it.
    void AnswerBox(int answer) {
        CYesNoManager* box = m_App.GetYesNoManager();
        CloseIfOpen(box, 0);
        box->SetAnswer(answer);
    }
    // The glyph renderer's fonts, as the game's start-up makes them.
    void InitText() { m_App.GetTextRenderer()->Init(m_App.GetWindow()->GetHandle()); }
    void MoveMouse(int x, int y) {
        m_App.GetMouse()->WndProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    // A press and release at (x, y), then the frame that acts on it.
    void ClickAt(int x, int y) {
        MoveMouse(x, y);
        Frame();
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
        Frame();
    }
    void ClickRow(int n) {
        const GridRect r = GridRow(n);
        ClickAt(r.x + r.w / 2, r.y + r.h / 2);
    }
    // A frame (a screen just opened composes itself and starts its fade in it), then frames
    // until the task runs listed (its fade has ended), at most two seconds of the clock.
    bool WaitListed(const CTask* task) {
        Frame();
        for (int i = 0; i < 20 && !Listed(task); ++i) Frame(100);
        return Listed(task);
    }
    Rgb Back(int x, int y) { return PixelAt(*m_App.GetDraw()->GetBackBuffer(), x, y); }
};

}  // namespace screen_test
