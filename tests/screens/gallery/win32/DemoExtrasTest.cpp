// The demo game's own extras content: its lists, layout tables and drawn pictures, shown by the
// galleries and the flow chart with a known set unlocked.
#include <gtest/gtest.h>

#include <string>

#include "game/lists/core/EventCgList.h"
#include "screens/flow/win32/Flow.h"
#include "screens/gallery/win32/ModeCg.h"
#include "screens/gallery/win32/ModeScene.h"
#include "screens/gallery/win32/ModeSound.h"
#include "tests/screens/gallery/win32/ExtrasTestSupport.h"
#include "tools/bench/BenchFile.h"

namespace {

using namespace extras_test;

Bytes Source(const std::string& path) { return ReadWholeFile(std::string(QM_DEMO_SOURCE) + "/" + path); }
Bytes Built(const std::string& path) { return ReadWholeFile(std::string(QM_DEMO_BUILT) + "/" + path); }

Files FromSource(const char* folder, std::initializer_list<const char*> names) {
    Files files;
    for (const char* n : names) files.push_back({n, Source(std::string(folder) + "/" + n)});
    return files;
}

Files FromBuilt(const char* folder, std::initializer_list<const char*> names) {
    Files files;
    for (const char* n : names) files.push_back({n, Built(std::string(folder) + "/" + n)});
    return files;
}

// The demo's colours (tools/demo/pictures/extras.py): thumbnails framed in the hue of their
// entry, the locked thumbnail, the node icons and the hovered look of a button.
const Rgb kLocked = {90, 90, 100};
const Rgb kHues[] = {{230, 120, 120}, {120, 190, 120}, {120, 150, 230}, {220, 180, 90},
                     {180, 120, 220}, {100, 200, 200}, {220, 140, 190}};
const Rgb kNode = {235, 235, 250}, kCurrentNode = {255, 200, 90}, kHovered = {255, 236, 150};

std::string Str(const Rgb& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class DemoExtrasTest : public ExtrasFixture {
protected:
    void SetUp() override {
        Files pictures = FromBuilt(
            "system", {"cg_bg.bmp", "cg_parts.bmp", "cg_thum.bmp", "サムネイル.bmp", "mem_bg.bmp",
                       "mem_parts.bmp", "mem_thum.bmp", "mus_bg.bmp", "mus_parts.bmp",
                       "Flow_BGa.bmp", "Flow_prologue_line.bmp", "Flow_icon.bmp",
                       "Flow_button.bmp"});
        for (auto& f : FromBuilt("ev1", {"ev_demo01.bmp", "ev_demo02.bmp"})) pictures.push_back(f);
        Files scripts = FromSource("script", {"replay.txt"});
        scripts.push_back({"main.txt", B("[top]\r\n")});
        ASSERT_NO_FATAL_FAILURE(Open(
            scripts,
            FromSource("data", {"variable.csv", "CGリスト.csv", "回想リスト.csv", "ムービーリスト.csv",
                                "サウンドリスト.csv", "イベントＣＧリスト.csv"}),
            pictures,
            FromBuilt("lib", {"system6-1.lib", "system6-2.lib", "system6-3.lib", "system7-1.lib"})));
        ASSERT_EQ(m_App.GetEventCgList()->Load(CEventCgList::kFileName), 1);
        // What one run of the demo story leaves: its end reached, its first event picture seen.
        SetVar("g_demo_done", 1);
        m_Game->m_CgSeen.Set(m_App.GetEventCgList()->Find("ev_demo01.bmp"));
        MoveMouse(799, 599);
    }
    void TearDown() override {
        m_App.GetModeCg()->Close();
        m_App.GetModeScene()->Close();
        m_App.GetModeSound()->Close();
        m_App.GetFlow()->Close();
        CloseStory();
    }
    // Inside the frame of a grid cell of the demo's layout.
    Rgb CellColour(int cell) {
        return Back(60 + 165 * ((cell - 1) % 4) + 10, 120 + 122 * ((cell - 1) / 4) + 10);
    }
};

TEST_F(DemoExtrasTest, ThePictureAndSceneGalleriesShowTheUnlockedSet) {
    struct Case {
        CThumbGallery* gallery;
        std::vector<Rgb> cells;  // the first cells: thumbnail hue, locked, or background
    } cases[] = {
        // ev_demo01 seen; ev_demo02 not; all pictures needs both; the replay by g_demo_done.
        {m_App.GetModeCg(), {kHues[0], kLocked, kLocked, kHues[3]}},
        // The replay by g_demo_done, the one never unlocked.
        {m_App.GetModeScene(), {kHues[3], kLocked}},
    };
    for (const auto& c : cases) {
        CThumbGallery* g = c.gallery;
        if (g == m_App.GetModeCg())
            ASSERT_EQ(m_App.GetModeCg()->Open(nullptr, nullptr, 1), 1);
        else
            ASSERT_EQ(m_App.GetModeScene()->Open(nullptr, nullptr, 1), 1);
        ASSERT_NO_FATAL_FAILURE(UntilListed(g));
        Frame();
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(Str(CellColour(int(i) + 1)), Str(c.cells[i])) << g->GetHandlerName() << i;
        // The empty cells after them show the background: neither a thumbnail nor locked.
        const Rgb empty = CellColour(int(c.cells.size()) + 1);
        EXPECT_NE(Str(empty), Str(kLocked));
        for (const Rgb& hue : kHues) EXPECT_NE(Str(empty), Str(hue));
        g->Close();
    }
}

TEST_F(DemoExtrasTest, TheViewerOpensOnTheSeenPicture) {
    CModeCg* cg = m_App.GetModeCg();
    ASSERT_EQ(cg->Open(nullptr, nullptr, 1), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(cg));
    ClickAt(60 + 75, 120 + 56);
    EXPECT_EQ(cg->GetState(), GALLERY_VIEW);
    EXPECT_EQ(cg->GetViewerPosition(), 1);
}

TEST_F(DemoExtrasTest, TheMusicRoomListsTwentyOneTracks) {
    CModeSound* sound = m_App.GetModeSound();
    ASSERT_EQ(sound->Open(nullptr, nullptr), 1);
    EXPECT_EQ(sound->GetList().GetCount(), 21);
    EXPECT_STREQ(sound->GetList().Get(0)->name, "bgm01.ogg");
    EXPECT_STREQ(sound->GetList().Get(1)->name, "replay.txt");
}

TEST_F(DemoExtrasTest, TheFlowChartShowsWhatTheDemoStorySets) {
    ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
    // As tools/demo/content/script/extras.txt sets them.
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, int>>{{"flow_page", 1}, {"flow_no", 3},
                                                  {"g_flow_menu_1", 1}, {"g_flow_menu_2", 1},
                                                  {"g_root001", 1}, {"g_root002", 1},
                                                  {"g_root003", 1}, {"g_zap001", 1}})
        SetVar(name, value);
    CFlow* flow = m_App.GetFlow();
    ASSERT_EQ(m_Game->OpenFlowChart(), 1);
    ASSERT_NO_FATAL_FAILURE(UntilListed(flow));
    Frame();
    // Node rows 8-10 (g_root001-003, page 1 numbers 1-3) in the first grid row, 10 current;
    // row 11 (g_root004) hidden.
    EXPECT_EQ(Str(Back(70, 100)), Str(kNode));
    EXPECT_EQ(Str(Back(290, 100)), Str(kCurrentNode));
    EXPECT_NE(Str(Back(400, 100)), Str(kNode));
    EXPECT_EQ(Str(Back(30, 24)), Str(kHovered));  // the current page's tab
    Send(WM_RBUTTONUP);
    for (int i = 0; i < 30 && !Listed(m_Game); ++i) Frame(100);
    EXPECT_TRUE(Listed(m_Game));
}

}  // namespace
