// The save/load screen over the story and over the title: saving to a slot and its thumbnail and
// date, loading it back into the story, the page changes and the quick-save page, the page and
// slot taken from the settings, damaged files.
#include "screens/saveload/win32/SaveLoad.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "game/saves/core/SaveFile.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/screens/pattern/win32/ScreenFixture.h"

namespace {

using namespace screen_test;
using S = SystemSettings;

// The story stops at a text pause with a variable set before it and another after it.
const char* kStory = "[top]\r\n<Mov a, 7>【美香】\r\nこんにちは<KW><Mov a, 8>";
const char* kVariables = "type,name,value,min,max\r\n,a,0,-100,100\r\n";

// Slots 1-8 in two columns of 365 x 108, page tabs 9-21 in a line above, back, title and quit
// below.
std::vector<GridRect> Layout() {
    std::vector<GridRect> r;
    for (int i = 0; i < 8; ++i) r.push_back({20 + i % 2 * 380, 90 + i / 2 * 115, 340, 100});
    for (int t = 0; t < 13; ++t) r.push_back({10 + t * 45, 40, 40, 30});
    for (int b = 0; b < 3; ++b) r.push_back({100 + b * 100, 560, 60, 30});
    return r;
}

int g_Refusals = 0;
void RecordRefusal(const char*, SaveFault) { ++g_Refusals; }

class SaveLoadTest : public ScreenFixture {
protected:
    void SetUp() override {
        Files pictures;
        for (const char* mode : {"save", "load"}) {
            pictures.push_back({std::string(mode) + "_bg.bmp", SolidBmp(800, 600, 128, 128, 128, 255)});
            pictures.push_back({std::string(mode) + "_parts.bmp", PartsSheet()});
        }
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B(kStory)}},
                                          {{"variable.csv", B(kVariables)}}, pictures,
                                          {{"system5-1.lib", TableOf(Layout())}}));
        InitText();
        CGameMain::SetBadSaveHandler(&RecordRefusal);
        g_Refusals = 0;
    }
    void TearDown() override {
        CGameMain::SetBadSaveHandler(nullptr);
        CloseStory();
    }
    CSaveLoad* Screen() { return m_App.GetSaveLoad(); }
    // The story at its text pause.
    void AtThePause() {
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        for (int i = 0; i < 50 && !m_Game->m_Flags.clickWait; ++i) Frame(50);
        ASSERT_EQ(m_Game->m_Flags.clickWait, 1);
        ASSERT_EQ(m_Game->Vars()->GetValue("a"), 7);
        // The page whole: its reveal is part of what a save holds.
        for (int i = 0; i < 20; ++i) Frame(50);
    }
    void OpenScreen(int mode) {
        ASSERT_EQ(mode == SAVELOAD_SAVE ? m_Game->OpenSaveScreen() : m_Game->OpenLoadScreen(), 1);
        ASSERT_TRUE(WaitListed(Screen()));
    }
    void ClickSlot(int slot) {
        const GridRect r = Layout()[size_t(slot)];
        ClickAt(r.x + 100, r.y + 50);
    }
    // A slot clicked and the box answered yes.
    void Confirm(int slot) {
        ClickSlot(slot);
        AnswerBox(YESNO_ANSWER_YES);
        Frame();
    }
    void ClickTab(int page) {
        const GridRect r = Layout()[size_t(8 + page)];
        ClickAt(r.x + 5, r.y + 5);
    }
    std::string SavePath(const char* name) { return m_Dir + "save\\" + name; }
    bool Exists(const char* name) {
        return GetFileAttributesA(SavePath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::vector<uint8_t> FileBytes(const char* name) {
        std::ifstream f(SavePath(name), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
    }
    // The story's state as a save holds it, the time of saving left out.
    std::vector<uint8_t> State() {
        EXPECT_EQ(m_Game->SaveGame("state.sav"), 1);
        std::vector<uint8_t> b = FileBytes("state.sav");
        if (b.size() > 32436) std::memset(&b[32400], 0, 36);
        return b;
    }
    // Whether the slot surface shows a thumbnail (its alpha over the thumbnail's area).
    bool HasThumbnail(int slot) { return AlphaAt(*Screen()->GetSlotSurface(slot), 60, 50) == 255; }
    bool HasInk(int slot, int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (AlphaAt(*Screen()->GetSlotSurface(slot), x, y)) return true;
        return false;
    }
    int32_t& Setting(int field) { return m_Game->m_Settings[field]; }
};

TEST_F(SaveLoadTest, ASaveToASlotShowsItsThumbnailAndDateAndTheScreenStays) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_SAVE));
    EXPECT_FALSE(Listed(m_Game));
    EXPECT_FALSE(HasThumbnail(2));
    EXPECT_TRUE(HasInk(2, 132, 2, 50, 14));    // the label of an empty slot
    EXPECT_FALSE(HasInk(2, 194, 2, 150, 14));  // and no date
    // Answered no: nothing is written.
    ClickSlot(2);
    AnswerBox(YESNO_ANSWER_NO);
    Frame();
    EXPECT_FALSE(Exists("save2.sav"));
    Confirm(2);
    ASSERT_TRUE(Exists("save2.sav"));
    EXPECT_TRUE(HasThumbnail(2));
    EXPECT_TRUE(HasInk(2, 194, 2, 150, 14));
    EXPECT_TRUE(HasInk(2, 130, 28, 200, 40));  // the summary
    EXPECT_EQ(Setting(S::kLastSavePage), 0);
    EXPECT_EQ(Setting(S::kLastSaveSlot), 2);
    EXPECT_EQ(Screen()->GetState(), SCREEN_RUN);
    // Overwriting asks again and replaces the file.
    const std::vector<uint8_t> before = FileBytes("save2.sav");
    Confirm(2);
    EXPECT_EQ(FileBytes("save2.sav").size(), before.size());
    // The hovered slot's thumbnail is toned towards yellow.
    const GridRect r = Layout()[2];
    MoveMouse(r.x + 200, r.y + 80);
    Frame();
    const Rgb toned = Back(r.x + 11 + 60, r.y + 10 + 45);
    EXPECT_GT(toned.r, 120);
    EXPECT_GT(toned.g, 120);
    Send(WM_RBUTTONUP);
    EXPECT_TRUE(WaitListed(m_Game));
}

TEST_F(SaveLoadTest, ALoadFromASlotOnAnotherPageRestoresTheSavedStory) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_SAVE));
    ClickTab(2);
    EXPECT_EQ(Screen()->GetPage(), 2);
    EXPECT_TRUE(Listed(m_App.GetUpdateCross()));  // the page fades in over 200 ms
    ASSERT_TRUE(WaitListed(Screen()));
    const std::vector<uint8_t> saved = State();
    Confirm(5);
    ASSERT_TRUE(Exists("save21.sav"));
    Send(WM_RBUTTONUP);
    ASSERT_TRUE(WaitListed(m_Game));
    // The story moves on past the pause.
    for (int i = 0; i < 5 && m_Game->Vars()->GetValue("a") != 8; ++i) {
        m_Game->OnDecide(0);
        Frame(50);
    }
    ASSERT_EQ(m_Game->Vars()->GetValue("a"), 8);
    ASSERT_NE(State(), saved);
    // The load screen opens on the page and slot of the last save.
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_LOAD));
    EXPECT_EQ(Screen()->GetPage(), 2);
    EXPECT_EQ(Screen()->GetSelectedSlot(), 5);
    EXPECT_TRUE(HasThumbnail(5));
    // An empty slot asks nothing and does nothing.
    Confirm(0);
    EXPECT_EQ(Screen()->GetState(), SCREEN_RUN);
    Confirm(5);
    ASSERT_TRUE(WaitListed(m_Game));
    EXPECT_FALSE(Listed(Screen()));
    EXPECT_EQ(g_Refusals, 0);
    EXPECT_EQ(m_Game->Vars()->GetValue("a"), 7);
    EXPECT_EQ(State(), saved);
}

TEST_F(SaveLoadTest, TheQuickSavePageIsForLoadingButASaveThereWritesTheQuickSaves) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    // The quick save is named by the counter as it stood; the counter then moves on.
    const int counter = Setting(S::kQuickSaveCounter);
    ASSERT_EQ(m_Game->QuickSave(), 1);
    char quick[32];
    std::snprintf(quick, sizeof quick, "save%d.sav", 96 + counter);
    ASSERT_TRUE(Exists(quick));
    // Save mode: the quick-save tab does nothing.
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_SAVE));
    ClickTab(12);
    EXPECT_EQ(Screen()->GetPage(), 0);
    EXPECT_EQ(Screen()->GetHoveredRow(), 0);
    Send(WM_RBUTTONUP);
    ASSERT_TRUE(WaitListed(m_Game));
    // Load mode: the page of quick saves shows the one written.
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_LOAD));
    ClickTab(12);
    ASSERT_TRUE(WaitListed(Screen()));
    EXPECT_EQ(Screen()->GetPage(), 12);
    EXPECT_TRUE(HasThumbnail(counter));
    EXPECT_TRUE(HasInk(counter, 132, 2, 50, 14));  // "QSave.n"
    Send(WM_RBUTTONUP);
    ASSERT_TRUE(WaitListed(m_Game));
    // Opened in save mode on the quick-save page (a quick save was the last load), a save goes
    // to a quick-save file.
    Setting(S::kLastSavePage) = 12;
    Setting(S::kLastSaveSlot) = 1;
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_SAVE));
    EXPECT_EQ(Screen()->GetPage(), 12);
    Confirm(6);
    EXPECT_TRUE(Exists("save102.sav"));
}

TEST_F(SaveLoadTest, APageOrSlotOutOfRangeInTheSettingsOpensOnTheFirst) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    struct Case {
        int32_t page, slot;
        int expectedPage, expectedSlot;
    } cases[] = {{40, 9, 0, 0}, {-3, -2, 0, 0}, {11, -1, 11, -1}, {12, 7, 12, 7}, {13, 8, 0, 0}};
    for (const Case& c : cases) {
        Setting(S::kLastSavePage) = c.page;
        Setting(S::kLastSaveSlot) = c.slot;
        ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_SAVE));
        EXPECT_EQ(Screen()->GetPage(), c.expectedPage) << c.page;
        EXPECT_EQ(Screen()->GetSelectedSlot(), c.expectedSlot) << c.slot;
        Send(WM_RBUTTONUP);
        ASSERT_TRUE(WaitListed(m_Game));
    }
}

TEST_F(SaveLoadTest, ADamagedSaveShowsNoThumbnailAndIsNotLoaded) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->SaveGame("save1.sav"), 1);
    ASSERT_EQ(m_Game->SaveGame("save3.sav"), 1);
    // save1 keeps its header but loses its end; save3 is cut inside its thumbnail.
    for (auto [name, size] : {std::pair<const char*, size_t>{"save1.sav", 40000}, {"save3.sav", 1000}}) {
        std::vector<uint8_t> bytes = FileBytes(name);
        bytes.resize(size);
        std::ofstream f(SavePath(name), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::vector<uint8_t> before = State();
    ASSERT_NO_FATAL_FAILURE(OpenScreen(SAVELOAD_LOAD));
    EXPECT_FALSE(HasThumbnail(1));
    EXPECT_FALSE(HasThumbnail(3));
    EXPECT_TRUE(HasInk(1, 194, 2, 150, 14));  // its date still reads
    Confirm(1);
    ASSERT_TRUE(WaitListed(m_Game));
    EXPECT_EQ(g_Refusals, 1);
    EXPECT_EQ(State(), before);
}

TEST_F(SaveLoadTest, FromTheTitleAChosenLoadIsRecordedAndTheScreenLeavesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(AtThePause());
    ASSERT_EQ(m_Game->SaveGame("save4.sav"), 1);
    CTitleOwner title;
    char name[64] = "x";
    EXPECT_EQ(Screen()->GetPendingLoad(name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    ASSERT_EQ(Screen()->Open(SAVELOAD_LOAD, &title, Completion(&CTitleOwner::Woken)), 1);
    ASSERT_TRUE(WaitListed(Screen()));
    // Back is inert from the title.
    const GridRect back = Layout()[21];
    MoveMouse(back.x + 5, back.y + 5);
    Frame();
    EXPECT_EQ(Screen()->GetHoveredRow(), 0);
    const int woken = title.woken;
    Confirm(4);
    Frame();
    EXPECT_FALSE(Listed(Screen()));
    EXPECT_FALSE(Listed(m_App.GetUpdateCross()));
    EXPECT_EQ(title.woken, woken + 1);
    EXPECT_EQ(Screen()->GetPendingLoad(name, sizeof name), 1);
    EXPECT_STREQ(name, "save4.sav");
}

}  // namespace
