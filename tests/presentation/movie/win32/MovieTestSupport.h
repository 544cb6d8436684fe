#pragma once
// The movie tests' installation: a game application pointed at a folder of the test's own whose
// data archive holds the disguise's key block and whose "movie" folder holds the fixture movies
// (made with ffmpeg at build time) in their disguised form; a window, DirectDraw and an 800x600
// back buffer; and a probe that reads the frame number the fixtures show as eight bars.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"
#include "tools/core/MovieFile.h"

namespace movie_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline std::string Fixture(const char* name) { return std::string(QM_MOVIE_FIXTURES) + "\\" + name; }

// Any block serves as the key; its size is the size of the disguise's blocks.
inline Bytes Key() {
    Bytes key(1000);
    for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(i * 31 + 7);
    return key;
}

// The installed form of an MPEG file, as the content tools make it.
inline Bytes Disguise(const Bytes& mpeg, const Bytes& key) {
    Bytes file;
    std::string error;
    EXPECT_TRUE(HideMovie(mpeg, key, &file, &error)) << error;
    return file;
}

// The frame number the fixture shows (bar b white for bit b), -1 when the picture is not one of
// its frames (a bar neither black nor white).
inline int FrameNumber(CDirectDrawSurface* surface, int y = 300) {
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != 0) return -1;
    int n = 0;
    bool clean = true;
    for (int b = 0; b < 8; ++b) {
        const COLORREF c = GetPixel(dc, 100 * b + 50, y);
        const int r = GetRValue(c), g = GetGValue(c), bl = GetBValue(c);
        const bool white = r > 192 && g > 192 && bl > 192, black = r < 64 && g < 64 && bl < 64;
        if (!white && !black) clean = false;
        if (white) n |= 1 << b;
    }
    surface->ReleaseDC(dc);
    return clean ? n : -1;
}

inline COLORREF PixelAt(CDirectDrawSurface* surface, int x, int y) {
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != 0) return CLR_INVALID;
    const COLORREF c = GetPixel(dc, x, y);
    surface->ReleaseDC(dc);
    return c;
}

using Files = std::vector<std::pair<std::string, Bytes>>;

class MovieAppFixture : public DirectDrawFixture {
protected:
    static constexpr const char* kOverlayName = "overlay.bmp";

    // The archives' contents of a test that runs a story.
    virtual Files ScriptFiles() const { return {}; }
    virtual Files DataFiles() const { return {}; }

    void SetUp() override {
        InitAppGlobals(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW, 103, 1, 2);
        m_Dir = MakeTestInstallation(m_App, "qm_mv_");
        ASSERT_FALSE(m_Dir.empty());
        WriteInstallationArchives(m_Dir);
        Files data = DataFiles();
        data.push_back({CMovieDxShow::kKeyName, Key()});
        WriteBytes(m_Dir + "data.arc", MakeStoredArchive(data, QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "script.arc", MakeStoredArchive(ScriptFiles(), QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "system.arc",
                   MakeStoredArchive({{kOverlayName, picture_test::MakeBmp(800, 600, 24)}},
                                     QM_ARC_KEY_MAIN));
        _mkdir((m_Dir + "movie").c_str());
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("movie"));
        ASSERT_EQ(m_App.GetWindow()->Create(), 1);
        ASSERT_EQ(m_App.GetDraw()->GetBackBuffer()->CreateSurface(
                      800, 600, CDirectDrawSurface::kCapsSystemMemory),
                  0);
        m_Movie = m_App.GetMovie();
    }
    void TearDown() override {
        if (m_Movie) m_Movie->Stop(0);
        m_App.GetTaskList()->Sweep();
        m_App.GetDraw()->GetBackBuffer()->Release();
        m_App.GetWindow()->Destroy();
        UnregisterClassA(GetWindowClassName(), GetAppInstance());
        CloseDirectDraw();
        g_pApp = nullptr;
        RemoveTestInstallation(m_Dir);
    }

    // A fixture movie into the movie folder, disguised under name; its installed bytes.
    Bytes Install(const char* fixture, const char* name) {
        const Bytes mpeg = ReadAll(Fixture(fixture));
        EXPECT_FALSE(mpeg.empty()) << fixture;
        const Bytes file = Disguise(mpeg, Key());
        WriteBytes(m_Dir + "movie\\" + name, file);
        return file;
    }
    Bytes Installed(const char* name) { return ReadAll(m_Dir + "movie\\" + name); }
    void WriteText(const char* name, const std::string& text) {
        std::ofstream(m_Dir + name, std::ios::binary) << text;
    }
    std::string LogText() {
        std::ifstream f(m_Dir + "GameErrorLog.txt", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // One frame of the game's loop: messages, both passes, the sweep.
    void RunFrame() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        CTaskList* tasks = m_App.GetTaskList();
        tasks->Lock();
        tasks->Run(TASK_PHASE_UPDATE);
        tasks->Run(TASK_PHASE_DRAW);
        tasks->Unlock();
        Sleep(1);
    }
    // Frames until the condition holds; false when it did not within the movie's own time many
    // times over.
    template <class Condition>
    bool RunUntil(Condition condition, DWORD limitMs = 60000) {
        const DWORD start = GetTickCount();
        while (!condition()) {
            if (GetTickCount() - start > limitMs) return false;
            RunFrame();
        }
        return true;
    }
    void Send(UINT message, WPARAM wParam = 0) {
        HWND w = m_App.GetWindow()->GetHandle();
        PostMessageA(w, message, wParam, 0);
        MSG msg;
        while (PeekMessageA(&msg, w, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // This process's restored copies in the game's copy folder (other tests run beside it).
    static std::vector<std::string> Copies() {
        char folder[MAX_PATH];
        std::vector<std::string> names;
        if (!CMovieDxShow::GetCopyFolder(folder, sizeof folder)) return names;
        WIN32_FIND_DATAA found;
        const std::string mine = "qm" + std::to_string(GetCurrentProcessId()) + "_*";
        HANDLE find = FindFirstFileA((std::string(folder) + mine).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(std::string(folder) + found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        return names;
    }
    static bool Exists(const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string m_Dir;
    CGameApp m_App;
    CMovieDxShow* m_Movie = nullptr;
};

}  // namespace movie_test
