#pragma once
// A test installation for the extras: layout tables made from rows, lists and variables in the
// data archive, solid pictures, the mouse moved and clicked through the application's listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/win32/Mouse.h"
#include "game/lists/core/LibScramble.h"
#include "game/script/core/NumList.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"
#include "tools/core/BmpWriter.h"

namespace extras_test {

using namespace story_test;

struct Rect {
    int x, y, w, h;
};

// A scrambled layout table whose rows have the rectangles given; each row's four pictures lie
// side by side in the parts sheet at x 0, 100, 200, 300 (normal, hover, pressed, disabled).
inline Bytes Table(const std::vector<Rect>& rows, const std::vector<int>& extra = {}) {
    std::string t = "table," + std::to_string(rows.size()) + "\r\nlabel,extra,x,y,w,h\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect& r = rows[i];
        t += "r," + std::to_string(i < extra.size() ? extra[i] : 0) + "," + std::to_string(r.x) +
             "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) +
             ",0,0,100,0,200,0,300,0\r\n";
    }
    Bytes b = B(t);
    ScrambleLib(b.data(), uint32_t(b.size()), kLibKey);
    return b;
}

// Parts sheet: red normal, green hover, blue pressed, white disabled pictures, 100 wide each.
inline Bytes PartsSheet(int w = 400, int h = 300) {
    return WriteBmp(w, h, true, [](int x, int) -> BmpPixel {
        switch (x / 100) {
        case 0: return {255, 0, 0, 255};
        case 1: return {0, 255, 0, 255};
        case 2: return {0, 0, 255, 255};
        default: return {255, 255, 255, 255};
        }
    });
}

// The affection screen's chip sheet: the chips' colour tells the sheet row (0 red, 192 green, 384 blue); the
// close button's two pictures at y 576 are white (hovered) and grey.
inline Bytes LoveChips() {
    return WriteBmp(512, 608, true, [](int x, int y) -> BmpPixel {
        if (y >= 576) return x < 128 ? BmpPixel{255, 255, 255, 255} : BmpPixel{90, 90, 90, 255};
        if (y < 192) return {255, 0, 0, 255};
        if (y < 384) return {0, 255, 0, 255};
        return {0, 0, 255, 255};
    });
}

// The affection screen's variables, as rows of "variable.csv".
constexpr const char* kLoveVariables =
    ",g_好感度_ソラフェ,0,0,10\r\n,g_好感度_オルミナ,0,0,10\r\n,g_好感度_ヴェスカ,0,0,10\r\n"
    ",g_好感度_トゥメリ,0,0,10\r\n";

class ExtrasFixture : public StoryFixture {
protected:
    void Open(const Files& scripts, const Files& data, const Files& pictures, const Files& tables,
              const Files& music = {}) {
        ASSERT_NO_FATAL_FAILURE(OpenStory(scripts, data, pictures, tables, music));
        m_App.GetNumList()->Load(CNumList::kFileName);
    }
    void MoveMouse(int x, int y) {
        m_App.GetMouse()->WndProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    void ClickAt(int x, int y) {
        MoveMouse(x, y);
        Frame();
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
        Frame();
    }
    // A frame, then frames until the task is listed again (the fade it started has ended).
    void UntilListed(const CTask* task) {
        Frame();
        for (int i = 0; i < 30 && !Listed(task); ++i) Frame(100);
        ASSERT_TRUE(Listed(task));
    }
    // Starts the story, sets the variables and opens the screen through the story's opener.
    void OpenFromStory(int (CGameMain::*opener)(), CTask* screen,
                       const std::vector<std::pair<const char*, int>>& vars = {}) {
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        for (const auto& [name, value] : vars) SetVar(name, value);
        ASSERT_EQ((m_Game->*opener)(), 1);
        EXPECT_FALSE(Listed(m_Game));
        ASSERT_NO_FATAL_FAILURE(UntilListed(screen));
        Frame();
    }
    void SetVar(const char* name, int value) { m_App.GetNumList()->SetValue(name, value, 0); }
    Rgb Back(int x, int y) { return PixelAt(*m_App.GetDraw()->GetBackBuffer(), x, y); }
};

}  // namespace extras_test
