#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/presentation/movie/win32/MovieTestSupport.h"

namespace {

using namespace movie_test;

class MovieDxShowTest : public MovieAppFixture {
protected:
    // The frame numbers the back buffer showed, each once, until the condition held.
    template <class Condition>
    std::vector<int> Watch(Condition condition) {
        CDirectDrawSurface* back = m_App.GetDraw()->GetBackBuffer();
        std::vector<int> frames;
        EXPECT_TRUE(RunUntil([&] {
            const int n = FrameNumber(back);
            if (n >= 0 && (frames.empty() || frames.back() != n)) frames.push_back(n);
            return condition(frames);
        }));
        return frames;
    }
};

TEST_F(MovieDxShowTest, PlaysARestoredCopyToItsEndFrameByFrameIntoTheBackBuffer) {
    const Bytes installed = Install("bars.mpg", "bars.bmp");
    m_App.GetDraw()->GetBackBuffer()->Fill(255, 0, 0);
    ASSERT_EQ(m_Movie->Play("movie\\bars.bmp", 1, nullptr), 1);
    EXPECT_EQ(m_Movie->IsListed(), 1);
    EXPECT_EQ(m_Movie->IsDisguised(), 1);
    // The installation is only read: the movie plays from a copy of the game's own.
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(std::string(m_Movie->GetPath()), copies[0]);
    const Bytes mpeg = ReadAll(Fixture("bars.mpg"));
    Bytes restored = mpeg;
    restored.resize(mpeg.size() + Key().size(), 0);
    EXPECT_EQ(ReadAll(copies[0]), restored);
    EXPECT_EQ(Installed("bars.bmp"), installed);

    const std::vector<int> frames = Watch([&](const std::vector<int>&) { return m_Movie->IsEnded(); });
    // Every frame shown is a later one than the one before: in order, none twice. Wine's
    // decoder delivers most of the 90 (the benchmark counts them).
    ASSERT_GE(frames.size(), 45u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << i;
    EXPECT_GE(frames.back(), 60);
    // The end: the task goes at the sweep, the copy is gone, the installed file is as it was.
    RunFrame();
    EXPECT_EQ(m_Movie->IsListed(), 0);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Installed("bars.bmp"), installed);
    EXPECT_EQ(m_Movie->IsSkipped(), 0);
}

TEST_F(MovieDxShowTest, AMovieCutShortEndsWhereItsDataEnds) {
    // A third of a ten-second movie: its stream ends long before its time could reach the
    // duration the player may estimate from the file.
    Bytes mpeg = ReadAll(Fixture("bars10.mpg"));
    mpeg.resize(mpeg.size() / 3);
    WriteBytes(m_Dir + "movie\\cut.bmp", Disguise(mpeg, Key()));
    ASSERT_EQ(m_Movie->Play("movie\\cut.bmp", 1, nullptr), 1);
    const std::vector<int> frames = Watch([&](const std::vector<int>&) { return m_Movie->IsEnded(); });
    EXPECT_FALSE(frames.empty());
    RunFrame();
    EXPECT_EQ(m_Movie->IsListed(), 0);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(MovieDxShowTest, AMovieThatIsNotDisguisedPlaysFromTheMovieFolderAsItIs) {
    const Bytes mpeg = ReadAll(Fixture("bars.mpg"));
    WriteBytes(m_Dir + "movie\\plain.mpg", mpeg);
    ASSERT_EQ(m_Movie->Play("movie\\plain.mpg", 1, nullptr), 1);
    EXPECT_EQ(m_Movie->IsDisguised(), 0);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(std::string(m_Movie->GetPath()), m_Dir + "movie\\plain.mpg");
    m_Movie->Stop(0);
    EXPECT_EQ(Installed("plain.mpg"), mpeg);
}

TEST_F(MovieDxShowTest, ALoopingMovieStartsAgainAtItsEnd) {
    Install("bars.mpg", "bars.bmp");
    m_Movie->SetLoop(1);
    ASSERT_EQ(m_Movie->Play("movie\\bars.bmp", 1, nullptr), 1);
    // A frame earlier than the one before it: the movie came round again.
    const std::vector<int> frames = Watch([](const std::vector<int>& f) {
        return f.size() >= 2 && f.back() < f[f.size() - 2] && f.back() < 20;
    });
    EXPECT_EQ(m_Movie->IsEnded(), 0);
    EXPECT_EQ(m_Movie->IsListed(), 1);
    m_Movie->Stop(0);
    EXPECT_EQ(m_Movie->IsLooping(), 0);
    EXPECT_EQ(m_Movie->IsEnded(), 1);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(MovieDxShowTest, EnterOrALeftClickSkipsOnlyASkippableMovieThatDoesNotLoop) {
    Install("bars10.mpg", "long.bmp");
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        int skippable, loop;
        bool skips;
    };
    const Case cases[] = {
        {"Enter", WM_KEYUP, VK_RETURN, 1, 0, true},
        {"left click", WM_LBUTTONUP, 0, 1, 0, true},
        {"another key", WM_KEYUP, VK_SPACE, 1, 0, false},
        {"Enter pressed, not released", WM_KEYDOWN, VK_RETURN, 1, 0, false},
        {"not skippable", WM_LBUTTONUP, 0, 0, 0, false},
        {"looping", WM_KEYUP, VK_RETURN, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Movie->SetSkippable(c.skippable);
        m_Movie->SetLoop(c.loop);
        ASSERT_EQ(m_Movie->Play("movie\\long.bmp", 1, nullptr), 1);
        RunFrame();
        Send(c.message, c.key);
        EXPECT_EQ(m_Movie->IsSkipped(), c.skips ? 1 : 0);
        EXPECT_EQ(m_Movie->IsEnded(), c.skips ? 1 : 0);
        // The next draw ends a skipped movie; the sweep unlists it.
        RunFrame();
        RunFrame();
        EXPECT_EQ(m_Movie->IsListed(), c.skips ? 0 : 1);
        m_Movie->Stop(0);
        EXPECT_TRUE(Copies().empty());
    }
}

TEST_F(MovieDxShowTest, MoviesSwitchedOffPlayNothingAndKeepTheOverlay) {
    const Bytes installed = Install("bars.mpg", "bars.bmp");
    WriteText("movie.ini", "off\r\n");
    ASSERT_EQ(m_Movie->LoadOverlayImage(kOverlayName), 1);
    EXPECT_EQ(m_Movie->Play("movie\\bars.bmp", 0, nullptr), 0);
    EXPECT_EQ(m_Movie->IsEnded(), 1);
    EXPECT_EQ(m_Movie->IsListed(), 0);
    EXPECT_NE(m_Movie->GetOverlaySurface()->GetSurface(), nullptr);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Installed("bars.bmp"), installed);
    // Any other first word leaves them on; a started movie lets the overlay go.
    WriteText("movie.ini", "OFF\r\n");
    EXPECT_EQ(m_Movie->Play("movie\\bars.bmp", 0, nullptr), 1);
    EXPECT_EQ(m_Movie->GetOverlaySurface()->GetSurface(), nullptr);
}

TEST_F(MovieDxShowTest, ANameOutsideTheMovieFolderIsRefusedAndLogged) {
    // A file beside the installation's own that a hostile name would reach.
    const Bytes outside = Disguise(ReadAll(Fixture("bars.mpg")), Key());
    WriteBytes(m_Dir + "outside.bmp", outside);
    const char* const names[] = {"movie\\..\\outside.bmp", "outside.bmp", "movie\\sub\\x.bmp",
                                 "movie\\C:outside.bmp", "movie\\NUL.bmp", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        m_Movie->SetLoop(1);
        EXPECT_EQ(m_Movie->Play(name, 1, nullptr), 0);
        EXPECT_EQ(m_Movie->IsEnded(), 1);
        // Nothing plays, so nothing loops: whoever waits goes on.
        EXPECT_EQ(m_Movie->IsLooping(), 0);
        EXPECT_EQ(m_Movie->IsListed(), 0);
    }
    EXPECT_EQ(ReadAll(m_Dir + "outside.bmp"), outside);
    EXPECT_TRUE(Copies().empty());
    const std::string log = LogText();
    EXPECT_NE(log.find("[×]ムービーのファイル名が正しくありません [movie\\..\\outside.bmp]"),
              std::string::npos)
        << log;
}

TEST_F(MovieDxShowTest, ATargetSurfaceGetsTheVideosSizeAndEachFrame) {
    Install("bars.mpg", "bars.bmp");
    CDirectDrawSurface target;
    ASSERT_EQ(target.CreateSurface(16, 16, CDirectDrawSurface::kCapsSystemMemory), 0);
    ASSERT_EQ(m_Movie->Play("movie\\bars.bmp", 1, &target), 1);
    EXPECT_EQ(target.GetWidth(), 800);
    EXPECT_EQ(target.GetHeight(), 600);
    target.Fill(255, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return FrameNumber(&target) > 0; }));
    m_Movie->Stop(0);
}

TEST_F(MovieDxShowTest, CopiesLeftBehindAreRemovedButNotOnesAPlayerHolds) {
    Install("bars10.mpg", "long.bmp");
    ASSERT_EQ(m_Movie->Play("movie\\long.bmp", 1, nullptr), 1);
    const std::vector<std::string> held = Copies();
    ASSERT_EQ(held.size(), 1u);
    // A copy of a player that crashed, and a file that is no copy.
    char folder[MAX_PATH];
    ASSERT_EQ(CMovieDxShow::GetCopyFolder(folder, sizeof folder), 1);
    const std::string stale = std::string(folder) + "qm" + std::to_string(GetCurrentProcessId()) +
                              "_999.mpg";
    const std::string other = std::string(folder) + "notes.txt";
    WriteBytes(stale, {1, 2, 3});
    WriteBytes(other, {4});
    {
        CMovieDxShow next;  // what the next start of the game makes
    }
    EXPECT_FALSE(Exists(stale));
    EXPECT_TRUE(Exists(other));
    EXPECT_TRUE(Exists(held[0]));
    DeleteFileA(other.c_str());
    RunFrame();
    EXPECT_EQ(m_Movie->IsEnded(), 0);
    m_Movie->Stop(0);
    EXPECT_FALSE(Exists(held[0]));
}

}  // namespace
