#pragma once
// The stage under test: an application with its archives and DirectDraw, pictures and clips
// written in memory into the archives, a target surface of the stage's size and pixel probes that
// read it back as red, green and blue whatever the display's format.
#include "tests/engine/pixels/core/RgbTestSupport.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "engine/pixels/core/BlendTables.h"
#include "engine/pixels/core/PixelFormat.h"
#include "game/app/win32/GameApp.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"
#include "tools/core/BmpWriter.h"

namespace stage_test {

using Bytes = std::vector<uint8_t>;
using Files = std::vector<std::pair<std::string, Bytes>>;

using Rgba = BmpPixel;

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline void Put(Bytes& v, size_t at, uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

inline Bytes Bmp(int w, int h, bool withAlpha, const std::function<Rgba(int, int)>& pixel) {
    return WriteBmp(w, h, withAlpha, pixel);
}

inline Bytes Solid(int w, int h, Rgba c, bool withAlpha = false) {
    return Bmp(w, h, withAlpha, [c](int, int) { return c; });
}

// An opaque picture inside a transparent border of `border` pixels.
inline Bytes Framed(int w, int h, int border, Rgba inside) {
    return Bmp(w, h, true, [=](int x, int y) {
        bool in = x >= border && y >= border && x < w - border && y < h - border;
        return in ? inside : Rgba{0, 255, 0, 0};
    });
}

struct ClipFrame {
    int32_t sx, sy, w, h, duration;
};

// A clip file: up to 40 frame records, loop count, picture name and blend flag.
inline Bytes Clip(const std::vector<ClipFrame>& frames, int32_t loops, const std::string& picture,
                  uint8_t blend = 0, size_t size = 1392) {
    Bytes f(1392, 0);
    for (size_t i = 0; i < frames.size() && i < 40; ++i) {
        const ClipFrame& c = frames[i];
        const int32_t v[7] = {c.sx, c.sy, c.w, c.h, 0, 0, c.duration};
        for (int k = 0; k < 7; ++k) Put(f, i * 28 + size_t(k) * 4, uint32_t(v[k]), 4);
    }
    Put(f, 1124, uint32_t(loops), 4);
    std::memcpy(&f[1129], picture.data(), std::min<size_t>(picture.size(), 260));
    f[1389] = blend;
    f.resize(size);
    return f;
}

// The application with archives of the given contents, DirectDraw, a story ready to start and a
// target surface of the stage's size.
class StageFixture : public DirectDrawFixture {
protected:
    static void SetUpTestSuite() { BuildBlendTables(); }

    // scripts go to the script archive, data to the data archive, pictures to the "std"
    // sub-archive (the picture search's fifth place).
    void OpenStage(const Files& scripts, const Files& data, const Files& pictures) {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        m_Dir = MakeTestInstallation(m_App, "qm_stage_");
        ASSERT_FALSE(m_Dir.empty());
        Files allScripts = scripts;
        allScripts.push_back({"main.txt", Text("")});
        WriteBytes(m_Dir + "script.arc", MakeStoredArchive(allScripts, QM_ARC_KEY_MAIN));
        Files allData = data;
        // A test may bring its own variable table.
        bool hasTable = false;
        for (const auto& f : data) hasTable = hasTable || f.first == "variable.csv";
        if (!hasTable)
            allData.push_back({"variable.csv", Text("type,name,value,min,max\r\n,a,0,-100,100\r\n")});
        WriteBytes(m_Dir + "data.arc", MakeStoredArchive(allData, QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "sound.arc", MakeStoredArchive({}, QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "lib.arc", MakeStoredArchive(TestLibTables(), QM_ARC_KEY_LIB));
        for (const char* n : CGameApp::kSubArcNames)
            WriteBytes(m_Dir + n, MakeStoredArchive(std::string(n) == "std.arc" ? pictures : Files{},
                                                    QM_ARC_KEY_MAIN));
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        m_App.GetImageShortcutList()->Load(CImageShortcutList::kFileName);
        m_App.GetEventCgList()->Load(CEventCgList::kFileName);
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("stage"));
        ASSERT_NE(m_Format, PIXEL_FORMAT_GDI);
        // The system tests run the cases again on a display of another depth and say which
        // format it must give.
        if (const char* expected = std::getenv("QM_EXPECT_FORMAT"))
            ASSERT_EQ(m_Format, std::atoi(expected));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        m_Game = m_App.GetGameMain();
        ASSERT_EQ(m_Target.CreateSurface(800, 600, CDirectDrawSurface::kCapsSystemMemory), 0);
        // The frame clock of animated objects is the program's: each case starts it afresh.
        CObjectSurface::SharedClock() = AnimationClock();
    }
    void TearDown() override {
        if (m_Game) m_Game->CloseStory();
        m_Target.Release();
        if (m_Game) m_App.GetWindow()->Destroy();
        UnregisterClassA(GetWindowClassName(), GetAppInstance());
        CloseDirectDraw();
        g_pApp = nullptr;
        if (!m_Dir.empty()) RemoveTestInstallation(m_Dir);
    }

    // One frame as the task list runs it: the update, the stage, then what the message-window
    // task draws over it (eye blinks and zooms).
    void Frame() {
        m_Game->Update();
        m_Game->DrawScene(&m_Target, 0, 0);
        m_Game->DrawEyeBlinks(&m_Target);
        m_Game->DrawZooms(&m_Target);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Start(const char* script, int frames) {
        m_Game->StartStory(script, nullptr);
        Frames(frames);
    }

    Rgb At(int x, int y) { return Read(m_Target, x, y); }
    Rgb Read(CDirectDrawSurface& s, int x, int y) {
        uint8_t* p = s.Lock();
        uint32_t v = 0;
        const int bpp = BytesPerPixel(s.GetFormat());
        std::memcpy(&v, p + y * s.GetPitch() + x * bpp, size_t(bpp));
        s.Unlock();
        if (s.GetFormat() == PIXEL_FORMAT_565)
            return {int((v >> 11) & 31) * 255 / 31, int((v >> 5) & 63) * 255 / 63,
                    int(v & 31) * 255 / 31};
        if (s.GetFormat() == PIXEL_FORMAT_555)
            return {int((v >> 10) & 31) * 255 / 31, int((v >> 5) & 31) * 255 / 31,
                    int(v & 31) * 255 / 31};
        return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    }
    // How far apart two colours may be: the 16-bit formats keep 5 or 6 bits of each channel.
    int Tolerance(int extra = 0) const { return (m_Format == PIXEL_FORMAT_565 ? 9 : 2) + extra; }
    static bool Near(Rgb a, Rgb b, int tol) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol &&
               std::abs(a.b - b.b) <= tol;
    }

    std::string m_Dir;
    CGameApp m_App;
    CGameMain* m_Game = nullptr;
    CDirectDrawSurface m_Target;
};


}  // namespace stage_test
