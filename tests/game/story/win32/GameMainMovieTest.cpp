// The story's movie: the movie commands, the wait that holds the script, the movie on the stage.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "game/commands/core/CommandResult.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "tests/presentation/movie/win32/MovieTestSupport.h"

namespace {

using namespace movie_test;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

class GameMainMovieTest : public MovieAppFixture {
protected:
    Files ScriptFiles() const override {
        return {{"main.txt", B("<Inc a>")},
                {"movie.txt", B("<ImageMovieLoad bars.bmp><Mov a, 1>")},
                {"loop.txt", B("<ImageMovieLoad bars.bmp, Loop><Mov a, 1>")},
                {"overlay.txt", B(std::string("<ImageMovieLoad bars.bmp, スキップしない, ") +
                                  kOverlayName + "><Mov a, 1>")},
                {"hostile.txt", B("<ImageMovieLoad ..\\main.txt, Loop><Mov a, 1>")}};
    }
    Files DataFiles() const override {
        return {{"variable.csv", B("type,name,value,min,max\r\n,a,0,0,10\r\n"
                                   ",g_endmovie1,0,0,1\r\n")}};
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MovieAppFixture::SetUp());
        m_Game = m_App.GetGameMain();
        m_Installed = Install("bars.mpg", "bars.bmp");
    }
    void TearDown() override {
        if (m_Game) m_Game->CloseStory();
        MovieAppFixture::TearDown();
    }
    int Var(const char* name) { return m_Game->Vars()->GetValue(name); }

    CGameMain* m_Game = nullptr;
    Bytes m_Installed;
};

TEST_F(GameMainMovieTest, AMovieHoldsTheScriptUntilItEndsAndIsTheWholeStage) {
    m_Game->StartStory("movie.txt", nullptr);
    m_App.GetUpdateCross()->Finish();  // the story runs once its opening fade has ended
    CDirectDrawSurface* back = m_App.GetDraw()->GetBackBuffer();
    RunFrame();
    ASSERT_EQ(m_Game->m_Flags.movieWait, 1);
    EXPECT_STREQ(m_Game->m_MovieState.file, "movie\\bars.bmp");
    EXPECT_EQ(m_Game->m_MovieState.loop, 0);
    EXPECT_EQ(m_Game->IsWaitingForMovie(), 1);
    // The stage shows the movie's frames through the movie frame surface as long as it plays;
    // the tag after the movie waits.
    std::vector<int> frames;
    ASSERT_TRUE(RunUntil([&] {
        if (m_Game->m_Flags.movieWait == 0) return true;
        const int n = FrameNumber(back);
        if (n >= 0 && (frames.empty() || frames.back() != n)) frames.push_back(n);
        EXPECT_EQ(Var("a"), 0);
        return false;
    }));
    ASSERT_GE(frames.size(), 45u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << i;
    RunFrame();
    EXPECT_EQ(Var("a"), 1);
    EXPECT_EQ(m_App.GetMovie()->IsListed(), 0);
    EXPECT_EQ(Installed("bars.bmp"), m_Installed);
}

TEST_F(GameMainMovieTest, ALoopingMovieLetsTheScriptGoOnAndTheCommandsStopAndPauseIt) {
    m_Game->StartStory("loop.txt", nullptr);
    m_App.GetUpdateCross()->Finish();  // the story runs once its opening fade has ended
    // The movie command stops this frame's steps; the next frame goes on.
    RunFrame();
    RunFrame();
    CMovieDxShow* movie = m_App.GetMovie();
    EXPECT_EQ(Var("a"), 1);
    EXPECT_EQ(m_Game->m_Flags.movieWait, 1);
    EXPECT_EQ(m_Game->IsWaitingForMovie(), 0);
    EXPECT_EQ(m_Game->m_MovieState.loop, 1);
    EXPECT_EQ(movie->IsEnded(), 0);
    EXPECT_EQ(m_Game->RunCommand("<ImageMoviePause ON>"), CMD_CONTINUE);
    EXPECT_EQ(m_Game->m_MovieState.paused, 1);
    RunFrame();  // a paused movie is drawn and does not end
    EXPECT_EQ(movie->IsEnded(), 0);
    EXPECT_EQ(m_Game->RunCommand("<ImageMoviePause OFF>"), CMD_CONTINUE);
    EXPECT_EQ(m_Game->m_MovieState.paused, 0);
    EXPECT_EQ(m_Game->RunCommand("<ImageMovieStop>"), CMD_CONTINUE);
    EXPECT_EQ(movie->IsEnded(), 1);
    EXPECT_STREQ(m_Game->m_MovieState.file, "");
    // The wait ends at the next update; the stage is the story's again.
    RunFrame();
    EXPECT_EQ(m_Game->m_Flags.movieWait, 0);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(GameMainMovieTest, AMovieThatDoesNotPlayEndsTheWaitAndTheStoryGoesOn) {
    struct Case {
        const char* script;
        const char* movieIni;
        bool overlayShown;  // the first frame shows the overlay picture in the movie's place
        bool logged;        // the name is reported in the error log
    };
    const Case cases[] = {
        {"overlay.txt", "off", true, false},
        {"hostile.txt", "on", false, true},
    };
    CDirectDrawSurface* back = m_App.GetDraw()->GetBackBuffer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        WriteText("movie.ini", c.movieIni);
        m_Game->StartStory(c.script, nullptr);
        m_App.GetUpdateCross()->Finish();  // the story runs once its opening fade has ended
        back->Fill(0, 0, 255);
        RunFrame();
        EXPECT_EQ(Var("a"), 0);
        if (c.overlayShown) {
            EXPECT_STREQ(m_Game->m_MovieState.overlay, kOverlayName);
            EXPECT_EQ(PixelAt(back, 10, 20), RGB(picture_test::Red(10, 20),
                                                 picture_test::Green(10, 20),
                                                 picture_test::Blue(10, 20)));
        }
        // The next update ends the wait, the one after steps on.
        RunFrame();
        EXPECT_EQ(m_Game->m_Flags.movieWait, 0);
        RunFrame();
        EXPECT_EQ(Var("a"), 1);
        EXPECT_EQ(LogText().find("ムービーのファイル名") != std::string::npos, c.logged)
            << LogText();
        m_Game->LeaveStory();
    }
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Installed("bars.bmp"), m_Installed);
}

TEST_F(GameMainMovieTest, AnEndingMovieCanBeSkippedOnlyOnceItWasSeen) {
    Install("bars.mpg", "ed1.bmp");
    struct Case {
        const char* tag;
        int seen;  // g_endmovie1
        int skippable;
    };
    const Case cases[] = {
        {"<ImageMovieLoad ed1.bmp>", 0, 0},
        {"<ImageMovieLoad ED1.bmp>", 0, 0},
        {"<ImageMovieLoad ed1.bmp>", 1, 1},
        {"<ImageMovieLoad bars.bmp>", 0, 1},
    };
    m_Game->StartStory("main.txt", nullptr);
    m_App.GetUpdateCross()->Finish();  // the story runs once its opening fade has ended
    CMovieDxShow* movie = m_App.GetMovie();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " seen " << c.seen);
        m_Game->Vars()->SetValue("g_endmovie1", c.seen, 0);
        movie->SetSkippable(-1);
        EXPECT_EQ(m_Game->RunCommand(c.tag), CMD_MOVIE);
        EXPECT_EQ(movie->IsSkippable(), c.skippable);
        movie->Stop(0);
    }
}

// A save keeps the movie: a looping one plays again after loading, one that holds the script
// is not brought back.
TEST_F(GameMainMovieTest, ALoadedSavePlaysItsLoopingMovieAgain) {
    CMovieDxShow* movie = m_App.GetMovie();
    struct Case {
        const char* script;
        int loops;
    };
    for (const Case& c : {Case{"loop.txt", 1}, Case{"movie.txt", 0}}) {
        SCOPED_TRACE(c.script);
        m_Game->StartStory(c.script, nullptr);
        m_App.GetUpdateCross()->Finish();
        RunFrame();
        RunFrame();
        ASSERT_EQ(m_Game->m_Flags.movieWait, 1);
        ASSERT_EQ(m_Game->SaveGame("movie.sav"), 1);
        m_Game->StartStory("main.txt", nullptr);
        m_App.GetUpdateCross()->Finish();
        RunFrame();
        ASSERT_EQ(m_Game->m_Flags.movieWait, 0);
        ASSERT_EQ(m_Game->LoadGame("movie.sav"), 1);
        EXPECT_EQ(m_Game->m_Flags.movieWait, c.loops);
        EXPECT_EQ(m_Game->m_MovieState.loop, c.loops);
        EXPECT_STREQ(m_Game->m_MovieState.file, c.loops ? "movie\\bars.bmp" : "");
        EXPECT_EQ(movie->IsEnded(), c.loops ? 0 : 1);
        RunFrame();
        EXPECT_EQ(movie->IsEnded(), c.loops ? 0 : 1);
        movie->Stop(0);
    }
}

}  // namespace
