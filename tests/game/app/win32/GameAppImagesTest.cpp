/*
 * The tests drive the application's three picture loaders, LoadImage, LoadDib and LoadAlphaMap,
 * with archives and loose files they write themselves. Each test writes its files through the
 * fixture, then calls InitFileAccess, and only then loads. The same name goes to all three
 * loaders, and the results are judged by size, pixels, source archive and the surface's
 * registration with the DirectDraw manager. The loaders answer 1 even when nothing was loaded, so
 * the state of the filled object is the real evidence, with the two error logs beside it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/core/ErrorLog.h"
#include "engine/app/win32/AppGlobals.h"
#include "engine/picture/win32/DIB.h"
#include "engine/display/win32/DirectDrawManager.h"
#include "engine/picture/win32/DirectDrawSurface.h"
#include "game/app/win32/GameApp.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/engine/picture/core/PngTestSupport.h"
#include "tests/engine/picture/win32/DirectDrawTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"

namespace {

using namespace picture_test;
using Bytes = std::vector<uint8_t>;
using Files = std::vector<std::pair<std::string, Bytes>>;

// An empty list gives an archive without entries, which SetUp puts under every name a test may
// leave alone.
Bytes Archive(const Files& files) { return MakeStoredArchive(files, QM_ARC_KEY_MAIN); }

// The application with an installation folder of its own, every archive present and opened, and
// the DirectDraw device of a window; the base directory is the installation folder, where loose
// pictures lie.
class GameAppImagesTest : public DirectDrawFixture {
protected:
    void SetUp() override {
        ASSERT_NE(_getcwd(m_OldDir, sizeof m_OldDir), nullptr);
        // The folder is made under the current directory, so this has to run before the change of
        // directory below.
        m_Dir = MakeTestInstallation(m_App, "qm_gai_");
        ASSERT_FALSE(m_Dir.empty());
        for (const char* n : {"script.arc", "data.arc", "sound.arc", "lib.arc"})
            Put(n, Archive({}));
        for (const char* n : CGameApp::kSubArcNames) Put(n, Archive({}));
        g_pApp = &m_App;
        // The base directory is taken from the current one, so the change comes first; the other
        // way round, loose pictures would be looked for in the old directory.
        ASSERT_EQ(_chdir(m_Dir.c_str()), 0);
        SetBaseDirectoryFromCurrent();
        // A failed ASSERT inside OpenDirectDraw leaves only that function; the wrapper makes it
        // end SetUp as well.
        ASSERT_NO_FATAL_FAILURE(OpenDirectDraw("pictures"));
    }
    void TearDown() override {
        CloseDirectDraw();
        g_pApp = nullptr;
        // Windows does not remove a folder that is a process's current directory, so the test
        // steps out of it before the removal.
        _chdir(m_OldDir);
        SetBaseDirectoryFromCurrent();
        RemoveTestInstallation(m_Dir);
    }
    // m_Dir ends in a backslash, so the name is simply appended. A file already there, such as an
    // empty archive from SetUp, is replaced.
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }
    // A log that was never created counts as empty, just like one of zero length.
    bool ErrorLogIsEmpty() {
        std::ifstream f(m_Dir + "GameErrorLog.txt", std::ios::binary);
        return !f || f.peek() == std::char_traits<char>::eof();
    }
    char m_OldDir[MAX_PATH] = {};
    std::string m_Dir;
    CGameApp m_App;
};

TEST_F(GameAppImagesTest, PicturesComeFromTheFirstSubArchiveOfTheSearchThatHoldsThem) {
    // Each case's picture lies in the slots named; every copy is as wide as its slot number + 1,
    // so the size tells which archive it was read from.
    struct Case {
        const char* name;
        std::set<int> slots;
        // The slot whose copy must win. Read as one order, the cases give 0, 1, 3, 2, 4, 5:
        // "ev.bmp" lies in 2 and 3 and must come from 3, while "ev1.bmp" lies in 2, 4 and 5 and
        // must come from 2.
        int expected;
    } cases[] = {{"all.bmp", {0, 1, 2, 3, 4, 5}, 0}, {"fx.bmp", {1, 2, 3, 4, 5}, 1},
                 {"ev.bmp", {2, 3}, 3},              {"ev1.bmp", {2, 4, 5}, 2},
                 {"std.bmp", {4, 5}, 4},             {"bg.png", {5}, 5}};
    std::vector<Files> contents(6);
    for (const Case& c : cases)
        for (int slot : c.slots) {
            // The ending of the name picks the encoder, so the contents match what the name
            // promises.
            bool png = std::strstr(c.name, ".png") != nullptr;
            contents[slot].push_back(
                {c.name, png ? MakePng(slot + 1, 2, PNG_COLOR_TYPE_RGB) : MakeBmp(slot + 1, 2, 24)});
        }
    // Sound archives may hold pictures too; they are never searched for them.
    Put("bgm.arc", Archive({{"sound.bmp", MakeBmp(9, 2, 24)}}));
    for (int slot = 0; slot < 6; ++slot) Put(CGameApp::kSubArcNames[slot], Archive(contents[slot]));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDirectDrawSurface surface;
        CDIB dib;
        CAlphaMap plane;
        EXPECT_EQ(m_App.LoadImage(c.name, &surface), 1);
        EXPECT_EQ(m_App.LoadDib(c.name, &dib), 1);
        EXPECT_EQ(m_App.LoadAlphaMap(c.name, &plane), 1);
        EXPECT_EQ(surface.GetArchive(), m_App.GetSubArchive(c.expected));
        EXPECT_TRUE(m_Mgr->IsRegistered(&surface));
        // For "ev.bmp" this is 3 + 1 = 4; the copy in slot 2 would be 3 wide.
        EXPECT_EQ(surface.GetWidth(), c.expected + 1);
        EXPECT_EQ(dib.GetWidth(), c.expected + 1);
        EXPECT_EQ(plane.GetWidth(), c.expected + 1);
    }
    CDirectDrawSurface surface;
    // The answer is 1 although nothing is found; the null surface is what shows that bgm.arc was
    // passed over.
    EXPECT_EQ(m_App.LoadImage("sound.bmp", &surface), 1);
    EXPECT_EQ(surface.GetSurface(), nullptr);
    // An archive given by the caller is read without a search.
    EXPECT_EQ(m_App.LoadImage("all.bmp", &surface, m_App.GetSubArchive(4)), 1);
    EXPECT_EQ(surface.GetArchive(), m_App.GetSubArchive(4));
    // Slot 4's copy is 4 + 1 = 5 wide; a search would have ended at slot 0 with a width of 1.
    EXPECT_EQ(surface.GetWidth(), 5);
    EXPECT_TRUE(ErrorLogIsEmpty());
}

TEST_F(GameAppImagesTest, PicturesInNoArchiveAreReadFromTheBaseDirectory) {
    Put("loose.bmp", MakeBmp(5, 3, 24, true, 1));
    Put("loose.png", MakePng(4, 3, PNG_COLOR_TYPE_RGB_ALPHA));
    Put("grey.bmp", MakeBmp(3, 2, 24));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"loose.bmp", 5, 3}, {"loose.png", 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDirectDrawSurface surface;
        CDIB dib;
        ASSERT_EQ(m_App.LoadImage(c.name, &surface), 1);
        ASSERT_EQ(m_App.LoadDib(c.name, &dib), 1);
        // These are ASSERTs because the pixel loop below reads through the objects and must not
        // run on empty ones.
        ASSERT_NE(surface.GetSurface(), nullptr);
        // No archive is the mark of a picture read from a loose file.
        EXPECT_EQ(surface.GetArchive(), nullptr);
        EXPECT_EQ(surface.GetFileName(), c.name);
        ASSERT_TRUE(dib.IsCreated());
        EXPECT_EQ(std::string(dib.GetName()), c.name);
        ASSERT_EQ(dib.GetWidth(), c.w);
        ASSERT_EQ(dib.GetHeight(), c.h);
        // Each pixel is compared at its own position, so swapped colour channels or rows read
        // upside down would show, not just a wrong size.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint8_t* p = dib.GetPixel(x, y);
                EXPECT_EQ(p[0], Blue(x, y));
                EXPECT_EQ(p[1], Green(x, y));
                EXPECT_EQ(p[2], Red(x, y));
                EXPECT_EQ(dib.GetAlphaMap()->GetRow(y)[x], Alpha(x, y));
                EXPECT_EQ(surface.GetAlphaMap()->GetRow(y)[x], Alpha(x, y));
            }
    }
    // The plane loader keeps the blue byte of each pixel.
    CAlphaMap plane;
    ASSERT_EQ(m_App.LoadAlphaMap("grey.bmp", &plane), 1);
    ASSERT_TRUE(plane.IsCreated());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(plane.GetRow(y)[x], Blue(x, y));
}

TEST_F(GameAppImagesTest, EachLoadReplacesWhatTheObjectHeld) {
    Put("system.arc", Archive({{"big.bmp", MakeBmp(6, 4, 24)}, {"small.png", MakePng(2, 2, 0)},
                               {"bad.bmp", MakeBmp(2, 2, 8)}}));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    CDirectDrawSurface surface;
    CDIB dib;
    CAlphaMap plane;
    ASSERT_EQ(m_App.LoadImage("big.bmp", &surface), 1);
    ASSERT_EQ(m_App.LoadDib("big.bmp", &dib), 1);
    ASSERT_EQ(m_App.LoadAlphaMap("big.bmp", &plane), 1);
    ASSERT_EQ(m_App.LoadImage("small.png", &surface), 1);
    ASSERT_EQ(m_App.LoadDib("small.png", &dib), 1);
    ASSERT_EQ(m_App.LoadAlphaMap("small.png", &plane), 1);
    EXPECT_EQ(surface.GetWidth(), 2);
    EXPECT_EQ(surface.GetFileName(), "small.png");
    EXPECT_EQ(dib.GetWidth(), 2);
    EXPECT_EQ(plane.GetWidth(), 2);
    EXPECT_EQ(plane.GetHeight(), 2);
    // Counts how often the manager lists this surface: two loads into one object must leave a
    // single entry, not one per load.
    size_t registered = 0;
    for (CDirectDrawSurface* s : m_Mgr->GetSurfaces()) registered += s == &surface;
    EXPECT_EQ(registered, 1u);
    // A picture that cannot be had leaves every object empty; the loaders still answer 1 and the
    // game's error log stays quiet: the engine log names a format it cannot read.
    struct Case {
        const char* name;
        const char* engineLog;
    } cases[] = {{"absent.bmp", nullptr},
                 {"bad.bmp", "CDIB::Readで無効なフォーマットのファイル bad.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three objects are filled afresh for each case. Without this the second case would
        // start from the empty objects the first one left, and would prove nothing about clearing.
        ASSERT_EQ(m_App.LoadImage("big.bmp", &surface), 1);
        ASSERT_EQ(m_App.LoadDib("big.bmp", &dib), 1);
        ASSERT_EQ(m_App.LoadAlphaMap("big.bmp", &plane), 1);
        // A marker as the last engine log entry: if it is still last after the three loads, none
        // of them wrote anything, which is what "absent.bmp" expects.
        g_ErrorLog.Write("before");
        EXPECT_EQ(m_App.LoadImage(c.name, &surface), 1);
        EXPECT_EQ(m_App.LoadDib(c.name, &dib), 1);
        EXPECT_EQ(m_App.LoadAlphaMap(c.name, &plane), 1);
        EXPECT_EQ(surface.GetSurface(), nullptr);
        EXPECT_FALSE(m_Mgr->IsRegistered(&surface));
        EXPECT_EQ(surface.GetFileName(), "");
        EXPECT_FALSE(dib.IsCreated());
        EXPECT_FALSE(plane.IsCreated());
        EXPECT_EQ(g_ErrorLog.GetLast(), c.engineLog ? c.engineLog : "before");
    }
    // This is the game's log file in the installation folder, not g_ErrorLog, which the markers
    // above were written to.
    EXPECT_TRUE(ErrorLogIsEmpty());
}

}  // namespace
