/*
 * Runs the picture, scene, movie and music screens of the extras against a small made-up
 * installation, driving them with mouse messages and frames and reading the result from back
 * buffer pixels and from the screens' state. SetUp builds the layout tables, lists, pictures and
 * variables, then marks one flag and two event pictures as the player's progress. Each test opens
 * a screen and waits until it is listed, because input sent during a fade would come too early.
 * Several tests go on into the story and back, which ties the screens to the return mode kept by
 * the game object. Clicks are aimed by layout rows, so the row helpers and the coordinates in the
 * tests must change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/lists/core/EventCgList.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeMovie.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "tests/screens/gallery/win32/ExtrasTestSupport.h"
#include "presentation/movie/win32/MovieDxShow.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/support/sound/SoundFixture.h"
#include "tools/bench/BenchFile.h"

namespace {

using namespace extras_test;

// Cells 1-12 in a 4 x 3 grid of 160 x 110, the switch buttons 13-16 along the top, tabs 17-22
// along the bottom.
std::vector<Rect> GridRows() {
    // Row numbers are one-based positions in this vector, so the order of the loops fixes them.
    // Index 12 is row 13, the first switch button, and index 17 is row 18, the second tab.
    std::vector<Rect> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({40 + 170 * (i % 4), 80 + 120 * (i / 4), 160, 110});
    for (int i = 0; i < 4; ++i) rows.push_back({40 + 100 * i, 20, 90, 30});
    for (int i = 0; i < 6; ++i) rows.push_back({40 + 100 * i, 480, 90, 30});
    return rows;
}

// Takes the one-based cell number as the screens count it, so Cell(1) is the first rectangle.
Rect Cell(int i) { return GridRows()[size_t(i - 1)]; }

// Music room: rows 1-10 the buttons in a row at the top, 11-20 the list rows.
std::vector<Rect> MusicRows() {
    // Button n covers x from 10 + 70 * (n - 1), so the clicks at x 15, 295 and 505 hit rows 1, 5
    // and 8. List row 11 starts at y 120 and each further one 30 lower, which puts y 215 in row
    // 14.
    std::vector<Rect> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({10 + 70 * i, 10, 60, 30});
    for (int i = 0; i < 10; ++i) rows.push_back({300, 120 + 30 * i, 200, 16});
    return rows;
}

// Every variable starts at 0, so a test unlocks an entry by setting its flag. The lists also name
// g_no, which is not declared here and serves as the flag that stays unset.
const char* const kVariables =
    "type,name,value,min,max\r\n"
    ",g_cg_a,0,0,10\r\n,g_cg_b,0,0,10\r\n,g_sc_a,0,0,10\r\n,g_mv_a,0,0,10\r\n"
    ",g_scene_mode,0,0,10\r\n,g_scene_page,0,0,100\r\n,g_scene_no,0,0,100\r\n";

// The gallery lists have three lines before their first entry. The sound list in SetUp has two and
// so does not use this.
std::string ListHead() { return "リスト,1\r\n見出し\r\n列\r\n"; }

// Picture list: page 0 holds a flag entry, a locked flag entry, an empty cell, a picture entry
// (its first picture unseen, its second seen), an all-pictures entry with one unseen picture; page
// 2 (the second tab) starts with a replay.
std::string PictureList() {
    std::string l = ListHead();
    l += "1,x,flag.txt,フラグ,g_cg_a\r\n";
    l += "2,x,locked.txt,フラグ,g_cg_b\r\n";
    l += "3,x,×空き,フラグ,g_cg_a\r\n";
    // Only ev01.bmp is marked as seen. The unseen ev00.bmp stands both before and after it, so the
    // viewer has to skip forward at the start and finds nothing more on the next click.
    l += "4,x,絵,ＣＳＶ参照,ev00.bmp,ev01.bmp,ev00.bmp,ev02.bmp\r\n";
    l += "5,x,全部絵,ＣＳＶ参照,ev01.bmp,ev02.bmp\r\n";
    l += "6,x,小さな絵,ＣＳＶ参照,ev03.bmp\r\n";
    // Fills the page to its twelve cells with × entries, which count as empty.
    for (int i = 6; i < 12; ++i) l += "n,x,×,フラグ,g\r\n";
    l += "【２】\r\n";
    for (int i = 0; i < 12; ++i) l += "n,x,×,フラグ,g\r\n";
    // The first tab shows six rows of four, entries 0 to 23, which are the first two pages. The
    // third page therefore starts at entry 24, the first cell of the second tab.
    l += "【３】\r\nn,x,rep.txt,フラグ,g_cg_a\r\n";
    return l;
}

class GalleryTest : public ExtrasFixture {
protected:
    void SetUp() override {
        // The first scene lists g_no before g_sc_a, so setting g_sc_a alone is enough to unlock
        // it. The second page starts at entry 12.
        std::string scenes = ListHead() + "1,x,scene.txt,フラグ,g_no,g_sc_a\r\n2,x,s2.txt,フラグ,g_no\r\n"
                             "【２】\r\n1,x,s3.txt,フラグ,g_sc_a\r\n";
        std::string movies = ListHead() + "x,movie1.txt,フラグ,g_mv_a\r\nx,movie2.txt,フラグ,g_no\r\n";
        // One track of each kind: sound file, script, name without an extension, and movie. Their
        // order gives the track numbers 0 to 3 used by the tests.
        std::string tracks =
            "サウンド,3\r\n番号,名前\r\n0,t0.ogg\r\n1,short.txt\r\n2,noext\r\n3,bars.mpg\r\n";
        // The order matters: a picture's position in this list is its number in m_CgSeen, counted
        // from 0 at ev00.bmp.
        std::string events =
            "イベント\r\n見出し\r\n列\r\nev00.bmp\r\nev01.bmp\r\nev02.bmp\r\nev03.bmp\r\n";
        const Bytes grid = Table(GridRows());
        // The backgrounds, thumbnails and event pictures are solid and differ in colour, so one
        // pixel tells which of them was drawn. There is no ev00.bmp among the pictures, as no test
        // marks it as seen.
        ASSERT_NO_FATAL_FAILURE(Open(
            {{"main.txt", B("[top]\r\n")}, {"rep.txt", B("[top]\r\n")},
             {"scene.txt", B("[top]\r\n")}, {"short.txt", B("[top]\r\n")},
             {"movie1.txt", B("[top]\r\n")}},
            {{"variable.csv", B(kVariables)}, {"CGリスト.csv", B(PictureList())},
             {"回想リスト.csv", B(scenes)}, {"ムービーリスト.csv", B(movies)},
             {"サウンドリスト.csv", B(tracks)}, {"イベントＣＧリスト.csv", B(events)}},
            {{"cg_bg.bmp", SolidBmp(800, 600, 128, 128, 128, 255)},
             {"cg_parts.bmp", PartsSheet()},
             {"cg_thum.bmp", SolidBmp(640, 660, 0, 200, 0, 255)},
             {"サムネイル.bmp", SolidBmp(160, 110, 0, 0, 200, 255)},
             {"mem_bg.bmp", SolidBmp(800, 600, 100, 100, 100, 255)},
             {"mem_parts.bmp", PartsSheet()},
             {"mem_thum.bmp", SolidBmp(640, 440, 200, 200, 0, 255)},
             {"Extra_movie_base.bmp", SolidBmp(800, 600, 90, 90, 90, 255)},
             {"extra_movie_thum.bmp", SolidBmp(320, 110, 0, 150, 150, 255)},
             {"extra_movie_parts01.bmp", PartsSheet()},
             {"extra_movie_parts02.bmp", PartsSheet()},
             {"mus_bg.bmp", SolidBmp(800, 600, 60, 60, 60, 255)},
             {"mus_parts.bmp", PartsSheet(1700, 1200)},
             {"ev01.bmp", SolidBmp(1000, 700, 250, 0, 250, 255)},
             {"ev02.bmp", SolidBmp(800, 600, 0, 250, 250, 255)},
             {"ev03.bmp", SolidBmp(400, 300, 250, 250, 0, 255)}},
            {{"system6-1.lib", grid}, {"system6-2.lib", grid},
             {"system6-3.lib", Table(MusicRows())},
             {"system6-4.lib", Table({{100, 100, 160, 110}, {300, 100, 160, 110},
                                      {40, 20, 90, 30}, {140, 20, 90, 30}, {240, 20, 90, 30},
                                      {340, 20, 90, 30}, {440, 20, 90, 30}, {540, 20, 90, 30}})}},
            {{"t0.ogg", qmtest::ReadSoundFixture("long440_s44.ogg")}}));
        // The event list is read from the data archive, so this has to come after Open.
        ASSERT_EQ(m_App.GetEventCgList()->Load(CEventCgList::kFileName), 1);
        SetVar("g_cg_a", 1);
        m_Game->m_CgSeen.Set(1);  // ev01.bmp
        m_Game->m_CgSeen.Set(3);  // ev03.bmp
        // This point lies below the tabs, which end at y 510, so no row is under the pointer when
        // a screen opens.
        MoveMouse(0, 599);
    }
    // The screens are closed before the story they work with. Close is called here whether or not
    // the test left the screen running.
    void TearDown() override {
        m_App.GetModeCg()->Close();
        m_App.GetModeScene()->Close();
        m_App.GetModeSound()->Close();
        CloseStory();
    }
    // Samples the middle of a cell, for cell 1 the point (120, 135). The cell is a place on the
    // screen, so after a change of tab the same number shows another entry.
    Rgb CellColour(int i) {
        const Rect r = Cell(i);
        return Back(r.x + r.w / 2, r.y + r.h / 2);
    }
    void ClickCell(int i) {
        const Rect r = Cell(i);
        ClickAt(r.x + r.w / 2, r.y + r.h / 2);
    }
};

TEST_F(GalleryTest, PictureGalleryShowsExactlyTheUnlockedEntries) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    // A second Open while the gallery is running is refused with 0.
    EXPECT_EQ(cg->Open(nullptr, nullptr, 1), 0);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    Frame();
    struct Case {
        int cell, r, g, b;
    } cases[] = {
        {1, 0, 200, 0},      // flag set: its thumbnail
        {2, 0, 0, 200},      // flag not set: the locked thumbnail
        {3, 128, 128, 128},  // empty: the background
        {4, 0, 200, 0},      // one of its pictures seen
        {5, 0, 0, 200},      // all pictures needed, one unseen
    };
    for (const auto& c : cases) {
        const Rgb p = CellColour(c.cell);
        // The three channels are packed into one number, so a failure prints the whole colour: 0,
        // 200, 0 reads as 200000.
        EXPECT_EQ(p.r * 1000000 + p.g * 1000 + p.b, c.r * 1000000 + c.g * 1000 + c.b) << c.cell;
    }
    // Locked and empty cells cannot be hovered; the own switch never is.
    const Rect locked = Cell(2);
    MoveMouse(locked.x + 5, locked.y + 5);
    Frame();
    EXPECT_EQ(cg->GetHoveredRow(), 0);
    // The point (45, 25) lies in row 13, the switch to the picture gallery itself.
    MoveMouse(45, 25);
    Frame();
    EXPECT_EQ(cg->GetHoveredRow(), 0);
    const Rect open = Cell(1);
    MoveMouse(open.x + 5, open.y + 5);
    Frame();
    EXPECT_EQ(cg->GetHoveredRow(), 1);
}

TEST_F(GalleryTest, TheViewerShowsOnlySeenPicturesThenReturnsToTheGrid) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    ClickCell(4);
    EXPECT_EQ(cg->GetState(), GALLERY_VIEW);
    // The position is one past the picture on show: ev01.bmp has index 1, so the next search
    // starts at 2.
    EXPECT_EQ(cg->GetViewerPosition(), 2);  // ev00 unseen: ev01 first
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    MoveMouse(799, 599);
    // The origin is read only after these frames, which leaves the pan time to reach its end.
    for (int i = 0; i < 30; ++i) Frame();
    // The picture is larger than the screen: the pointer in the corner pans to its far corner.
    int x = 0, y = 0;
    cg->GetViewOrigin(&x, &y);
    // The 1000 x 700 picture exceeds the 800 x 600 screen by 200 and 100. Integer division makes
    // the expected origin 199 and 99, one short of the full excess.
    EXPECT_EQ(x, 200 * 799 / 800);
    EXPECT_EQ(y, 100 * 599 / 600);
    EXPECT_EQ(Back(10, 10).r, 250);
    // The next click finds no further seen picture (ev00, ev02): back to the grid.
    ClickAt(400, 300);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    Frame();
    EXPECT_EQ(cg->GetState(), SCREEN_RUN);
    // The thumbnail's green of 200 shows that the grid is drawn again, as the viewer's picture has
    // none.
    EXPECT_EQ(CellColour(1).g, 200);
    // A picture smaller than the screen has nothing to pan: it stays at its origin.
    ClickCell(6);
    EXPECT_EQ(cg->GetState(), GALLERY_VIEW);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    MoveMouse(799, 599);
    for (int i = 0; i < 10; ++i) Frame();
    cg->GetViewOrigin(&x, &y);
    // Both coordinates are folded into one value, expected to be 0.
    EXPECT_EQ(x * 1000 + y, 0);
    // The green of 250 tells ev03.bmp from ev01.bmp, which has no green.
    EXPECT_EQ(Back(10, 10).g, 250);
}

TEST_F(GalleryTest, APictureReplayReturnsToTheGalleryOnTheSameTab) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    const Rect tab2 = GridRows()[17];
    ClickAt(tab2.x + 5, tab2.y + 5);
    EXPECT_EQ(cg->GetTab(), 1);
    ClickCell(1);  // entry 24: rep.txt
    // Starting a replay ends the gallery's run. The return mode alone records where LeaveStory has
    // to go.
    EXPECT_FALSE(cg->IsRunning());
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_PICTURE_GALLERY);
    ASSERT_NO_FATAL_FAILURE(UntilListed(m_Game));
    m_Game->LeaveStory();
    EXPECT_TRUE(cg->IsRunning());
    // The tab outlives the replay although the gallery was stopped in between.
    EXPECT_EQ(cg->GetTab(), 1);
    EXPECT_EQ(cg->GetScroll(), 0);
}

TEST_F(GalleryTest, TheWheelAndTheBarScrollATabOfSixRows) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    // Five notches down are two more than the tab allows: six rows with three in view stop at
    // scroll 3. The delta sits in the high word, 120 for a notch and negative for down.
    for (int i = 0; i < 5; ++i) Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)));
    EXPECT_EQ(cg->GetScroll(), 3);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    EXPECT_EQ(cg->GetScroll(), 2);
    // The bar starts at y 150 with segments 93 high, so y 160 is in the first one, scroll 0.
    ClickAt(750, 160);
    EXPECT_EQ(cg->GetScroll(), 0);
    ClickAt(750, 600 - 80);  // y 520: the last segment
    EXPECT_EQ(cg->GetScroll(), 3);
}

TEST_F(GalleryTest, TheBackToTitleAnswerEndsTheGallery) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    // Index 15 is row 16, the last of the four switch buttons.
    const Rect title = GridRows()[15];
    ClickAt(title.x + 5, title.y + 5);
    // The gallery only asks at this point. It runs on until the answer is in.
    EXPECT_EQ(m_Game->m_Confirm.titleReturn, 1);
    EXPECT_TRUE(m_Game->IsYesNoOpen());
    // The question is not clicked through: it is closed and its answer put in directly. The
    // gallery acts on the answer in the next frame.
    m_App.GetYesNoManager()->Close();
    m_App.GetYesNoManager()->SetAnswer(YESNO_ANSWER_YES);
    Frame();
    EXPECT_FALSE(cg->IsRunning());
    EXPECT_EQ(m_Game->m_Confirm.titleReturn, 0);
}

TEST_F(GalleryTest, TheSwitchButtonsGoFromGalleryToGallery) {
    CModeCg* cg = m_App.GetModeCg();
    CModeScene* scene = m_App.GetModeScene();
    CModeSound* sound = m_App.GetModeSound();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    const Rect toScene = GridRows()[13], toMusic = GridRows()[14], toPictures = GridRows()[12];
    ClickAt(toScene.x + 5, toScene.y + 5);
    // The gallery being left stops within the click, while the next one is listed only after the
    // fade, hence the wait before each further click.
    EXPECT_FALSE(cg->IsRunning());
    ASSERT_NO_FATAL_FAILURE(UntilListed(scene));
    ClickAt(toMusic.x + 5, toMusic.y + 5);
    EXPECT_FALSE(scene->IsRunning());
    ASSERT_NO_FATAL_FAILURE(UntilListed(sound));
    ClickAt(15, 15);  // music room row 1: the picture gallery
    EXPECT_FALSE(sound->IsRunning());
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    (void)toPictures;
}

TEST_F(GalleryTest, ASceneReplayNumbersItsEntryAndReturnsToTheSceneGallery) {
    CModeScene* scene = m_App.GetModeScene();
    ASSERT_EQ(scene->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(scene));
    Frame();
    EXPECT_EQ(CellColour(1).b, 200);  // locked: g_sc_a not set
    // The flag is set while the gallery is open, so the unlock has to show without opening it
    // again.
    SetVar("g_sc_a", 1);
    // Scene tabs hold three rows, so the second tab starts at entry 12. In the picture gallery it
    // starts at entry 24.
    const Rect tab2 = GridRows()[17];
    ClickAt(tab2.x + 5, tab2.y + 5);
    EXPECT_EQ(scene->GetTab(), 1);
    Frame();
    EXPECT_EQ(CellColour(1).r, 200);  // entry 12 (s3.txt) now unlocked
    ClickCell(1);
    EXPECT_FALSE(scene->IsRunning());
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_SCENE_GALLERY);
    // Page and number are counted from 1: entry 12 is the first entry of the second page, which
    // gives 2 and 1.
    EXPECT_EQ(m_Game->Vars()->GetValue("g_scene_page"), 2);
    EXPECT_EQ(m_Game->Vars()->GetValue("g_scene_no"), 1);
    EXPECT_EQ(m_Game->Vars()->GetValue("g_scene_mode"), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(m_Game));
    m_Game->LeaveStory();
    ASSERT_TRUE(scene->IsRunning());
    EXPECT_EQ(scene->GetTab(), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(scene));
    // Once the gallery is back the return mode is the plain story again, so a later story does not
    // end here by mistake.
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_STORY);
}

TEST_F(GalleryTest, TheMovieGalleryRunsItsUnlockedEntryAndComesBack) {
    CModeMovie* movie = m_App.GetModeMovie();
    // The flag is set before Open, so the first frame already draws the entry as unlocked.
    SetVar("g_mv_a", 1);
    ASSERT_EQ(movie->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(movie));
    Frame();
    EXPECT_EQ(Back(180, 155).g, 150);  // entry 0 unlocked: its thumbnail
    EXPECT_EQ(Back(380, 155).g, 90);   // entry 1 locked: the background
    // A click on the locked entry must leave the gallery running. Only the click on the unlocked
    // one starts the story.
    ClickAt(380, 155);
    EXPECT_TRUE(movie->IsRunning());
    ClickAt(180, 155);
    EXPECT_FALSE(movie->IsRunning());
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_MOVIE_GALLERY);
    ASSERT_NO_FATAL_FAILURE(UntilListed(m_Game));
    m_Game->LeaveStory();
    EXPECT_TRUE(movie->IsRunning());
}

// The room swaps its own volume in for the player's when it opens and has to swap it back however
// it is left. The values 3 and 7 differ so that a missed swap shows.
TEST_F(GalleryTest, TheMusicRoomGivesThePlayersVolumeBackOnEveryWayOut) {
    CModeSound* sound = m_App.GetModeSound();
    SystemSettings* s = m_Game->GetSettings();
    // The clicks hit button rows 1, 2 and 4, and list row 12, which is track 1, short.txt. The
    // script track has to stay last, because the checks after the loop rely on the return mode it
    // leaves behind.
    struct Way {
        const char* name;
        int x, y;  // the click, or none
    } ways[] = {{"right button", -1, -1}, {"picture gallery", 15, 15}, {"scene gallery", 85, 15},
                {"back to title", 225, 15}, {"script track", 305, 155}};
    for (const auto& way : ways) {
        // Earlier ways open these two galleries, so they are closed before the room is opened
        // again.
        m_App.GetModeCg()->Close();
        m_App.GetModeScene()->Close();
        (*s)[SystemSettings::kMusicVolume] = 3;
        (*s)[SystemSettings::kMusicRoomVolume] = 7;
        ASSERT_EQ(sound->Open(nullptr, nullptr), 1) << way.name;
        EXPECT_EQ((*s)[SystemSettings::kMusicVolume], 7);
        ASSERT_NO_FATAL_FAILURE(UntilListed(sound));
        if (way.x < 0) {
            // Moves the pointer below the last list row, which ends at y 406, before the right
            // button is released.
            MoveMouse(400, 590);
            Send(WM_RBUTTONUP);
            Frame();
            Frame();
        } else {
            ClickAt(way.x, way.y);
        }
        // Only the way back to the title asks a question. For the other ways the mark is not 1 and
        // this step is skipped.
        if (m_Game->m_Confirm.titleReturn == 1) {
            m_App.GetYesNoManager()->Close();
            m_App.GetYesNoManager()->SetAnswer(YESNO_ANSWER_YES);
            Frame();
        }
        EXPECT_FALSE(sound->IsRunning()) << way.name;
        EXPECT_EQ((*s)[SystemSettings::kMusicVolume], 3) << way.name;
        // The room's own volume stays at 7: leaving restores the player's volume without touching
        // the room's.
        EXPECT_EQ((*s)[SystemSettings::kMusicRoomVolume], 7) << way.name;
    }
    // The script track came back through the story's leave routine.
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_MUSIC_ROOM);
    ASSERT_NO_FATAL_FAILURE(UntilListed(m_Game));
    m_Game->LeaveStory();
    EXPECT_TRUE(sound->IsRunning());
}

TEST_F(GalleryTest, TheMusicRoomsSliderKeepsItsOwnVolumeAndTheButtonsWrap) {
    CModeSound* sound = m_App.GetModeSound();
    SystemSettings* s = m_Game->GetSettings();
    (*s)[SystemSettings::kMusicVolume] = 2;
    ASSERT_EQ(sound->Open(nullptr, nullptr), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(sound));
    // Press, move and release form one drag, and its end at x 300 gives volume 10.
    MoveMouse(100, 440);
    Send(WM_LBUTTONDOWN);
    MoveMouse(300, 440);
    Send(WM_LBUTTONUP);
    Frame();
    EXPECT_EQ((*s)[SystemSettings::kMusicVolume], 10);
    // The drag writes both settings: the volume in use and the one the room keeps for its next
    // opening.
    EXPECT_EQ((*s)[SystemSettings::kMusicRoomVolume], 10);
    // Previous and next only with a current track; play with none takes the selected row's.
    ClickAt(295, 15);  // row 5: previous
    // With no current track, -1, the previous button does nothing.
    EXPECT_EQ(sound->GetCurrent(), -1);
    ClickAt(505, 15);  // row 8: play
    EXPECT_EQ(sound->GetCurrent(), 0);
    ClickAt(295, 15);
    // Going back from track 0 wraps to 20, the last of the list's 21 places, although only four
    // tracks are filled in.
    EXPECT_EQ(sound->GetCurrent(), 20);
    ClickAt(365, 15);  // row 6: next
    EXPECT_EQ(sound->GetCurrent(), 0);
    ClickAt(575, 15);  // row 9: repeat
    EXPECT_TRUE(sound->IsRepeat());
    ClickAt(645, 15);  // row 10: random
    EXPECT_TRUE(sound->IsRandom());
    Send(WM_RBUTTONUP);
    Frame();
    Frame();
    EXPECT_FALSE(sound->IsRunning());
    // The player's volume returns to 2 although the slider moved it to 10 in between.
    EXPECT_EQ((*s)[SystemSettings::kMusicVolume], 2);
}

TEST_F(GalleryTest, TheMusicRoomPlaysPausesResumesAndStopsAnOggTrack) {
    // This test checks real playback, so the sound manager is started on the window first. Results
    // 0 and 1 both pass.
    const int init = m_App.GetSoundManager()->Init(m_App.GetWindow()->GetHandle());
    ASSERT_TRUE(init == 0 || init == 1) << std::hex << init;
    CModeSound* sound = m_App.GetModeSound();
    ASSERT_EQ(sound->Open(nullptr, nullptr), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(sound));
    ClickAt(305, 125);  // list row 11: track 0, t0.ogg
    EXPECT_EQ(sound->GetCurrent(), 0);
    EXPECT_TRUE(m_Game->IsSystemSoundPlaying(1));
    ClickAt(505, 15);  // play during playback: paused
    // A paused track also counts as not playing, so IsPaused is what tells a pause from a stop.
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(1));
    ClickAt(505, 15);  // and resumed
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_TRUE(m_Game->IsSystemSoundPlaying(1));
    ClickAt(435, 15);  // stop
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(1));
    // A track without an extension plays nothing.
    ClickAt(305, 185);  // list row 13: track 2, "noext"
    // The track becomes the current one even though nothing can be played for it.
    EXPECT_EQ(sound->GetCurrent(), 2);
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(1));
}

TEST_F(GalleryTest, AMovieTrackPlaysOverTheRoomAndTheRightButtonDoesNotLeaveIt) {
    // The movie is put on disk as a file in a movie folder, not packed into an archive like the
    // rest of the content.
    CreateDirectoryA((m_Dir + "movie").c_str(), nullptr);
    Put("movie\\bars.mpg", ReadWholeFile(std::string(QM_MOVIE_FIXTURES) + "\\bars.mpg"));
    CModeSound* sound = m_App.GetModeSound();
    ASSERT_EQ(sound->Open(nullptr, nullptr), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(sound));
    CMovieDxShow* movie = m_App.GetMovie();
    ClickAt(305, 215);  // list row 14: track 3, bars.mpg
    EXPECT_EQ(sound->GetCurrent(), 3);
    // This has to hold before going on, since the next steps only mean something while the movie
    // runs.
    ASSERT_TRUE(movie->IsListed());
    Send(WM_RBUTTONUP);
    Frame();
    EXPECT_EQ(sound->GetState(), SCREEN_RUN);
    // Nothing else plays as long as the movie runs; the room stays when it has ended.
    ClickAt(305, 125);
    // The click still selects track 0, but its sound does not start under the movie.
    EXPECT_EQ(sound->GetCurrent(), 0);
    EXPECT_FALSE(m_Game->IsSystemSoundPlaying(1));
    // Waits for the movie to end by itself. The Sleep gives it real time to play, at least 6
    // seconds over 600 rounds, and the limit keeps the test from hanging.
    for (int i = 0; i < 600 && movie->IsListed(); ++i) {
        Frame(50);
        Sleep(10);
    }
    EXPECT_FALSE(movie->IsListed());
    EXPECT_TRUE(sound->IsRunning());
}

}  // namespace
