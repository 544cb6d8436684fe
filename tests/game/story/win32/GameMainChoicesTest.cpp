#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "engine/app/win32/Mouse.h"
#include "game/commands/core/CommandResult.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"

namespace {

using namespace story_test;

const char* kVariables =
    "type,name,value,min,max\r\n"
    ",went,0,0,100\r\n"
    ",row,3,0,100\r\n";

// Four rows: three labels of the script and one of another script.
const char* kMenu =
    "<SltAdd 0, a, 一つ目><SltAdd 1, b, 二つ目><SltAdd 2, other.txt, c, 三つ目>"
    "<SltAdd row, d, 四つ目><SltRun>"
    "[a]<Mov went, 1><KW>[b]<Mov went, 2><KW>[d]<Mov went, 4><KW>";

const Files kScripts = {
    {"main.txt", B(kMenu)},
    {"other.txt", B("<KW>[c]<Mov went, 3><KW>")},
    {"mask.txt", B("<SltMaskHitSet hit.bmp><SltMaskAdd 0, left, 255, 0, 0>"
                   "<SltMaskOverSet 0, over.bmp><SltMaskAdd 1, other.txt, c, 0, 0, 255>"
                   "<SltMaskRun>[left]<Mov went, 1><KW>")},
    {"zap.txt", B("<ZapAdd 0, 0, ON, z0><ZapAdd 1, 1, OFF, z1><ZapAdd 2, 2, ON, other.txt, c>"
                  "<ZapRun><KW>[z0]<Mov went, 5><KW>")},
    {"gap.txt", B("<SltAdd 0, a, 一><SltAdd 1, b, 二><SltAdd 3, d, 四><SltRun>[a]<KW>[b]<KW>[d]<KW>")},
    {"blank.txt", B("<KW>[t]<Mov went, 7><KW>")},
};

// A picture of three colour bands across: red, then blue, then green.
Bytes Bands(int w, int h) {
    Bytes f = SolidBmp(w, h, 0, 255, 0, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 2 / 3; ++x) {
            uint8_t* p = &f[54 + (size_t(y) * w + x) * 4];
            p[0] = x < w / 3 ? 0 : 255;
            p[1] = 0;
            p[2] = x < w / 3 ? 255 : 0;
        }
    return f;
}

// The choice row sheet: the plain row above in grey, the pointed-at row below in yellow.
Bytes RowSheet() {
    Bytes f = SolidBmp(480, 86, 100, 100, 100, 255);
    for (int y = 0; y < 43; ++y)  // bottom-up: the first rows of the file are the lower half
        for (int x = 0; x < 480; ++x) {
            uint8_t* p = &f[54 + (size_t(y) * 480 + x) * 4];
            p[0] = 0;
            p[1] = p[2] = 255;
        }
    return f;
}

const Files kPictures = {
    {"hit.bmp", Bands(300, 100)},
    {"over.bmp", SolidBmp(40, 30, 255, 0, 255, 255)},
    {"choices_parts.bmp", RowSheet()},
    {"h_choices_parts.bmp", SolidBmp(480, 86, 10, 20, 30, 255)},
};

class GameMainChoicesTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(kScripts, {{"variable.csv", B(kVariables)}}, kPictures));
        m_App.GetTextRenderer()->Init(m_App.GetWindow()->GetHandle());
        Point(0, 0);
    }
    int Var(const char* name) { return m_Game->Vars()->GetValue(name); }
    // The mouse moved to (x, y) of the game area, as the mouse and the story hear it.
    void Point(int x, int y) {
        const LPARAM at = MAKELPARAM(x, y);
        g_Mouse.WndProc(m_App.GetWindow()->GetHandle(), WM_MOUSEMOVE, 0, at);
        if (Listed(m_Game)) Send(WM_MOUSEMOVE, 0, at);
    }
    void Click() {
        m_Game->OnDecide(0);
        Frame();
    }
    // Starts the script and steps until its menu or selection runs.
    void Open(const char* script) {
        ASSERT_NO_FATAL_FAILURE(Begin(script));
        for (int i = 0; i < 5 && !m_Game->IsChoiceRunning() && !m_Game->IsMaskSelectionRunning(); ++i)
            Frame();
    }
    // Steps the script on until the variable is set.
    int WentAfter() {
        for (int i = 0; i < 5 && Var("went") == 0; ++i) Frame();
        return Var("went");
    }
    Rgb Back(int x, int y) { return PixelAt(*m_App.GetDraw()->GetBackBuffer(), x, y); }
};

TEST_F(GameMainChoicesTest, RowCommandsFillTheRowsByTheirTwoForms) {
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    ChoiceBlock& c = m_Game->m_Choice;
    EXPECT_EQ(m_Game->RunCommand("<SltRun>"), CMD_CONTINUE);  // no row: the script goes on
    EXPECT_EQ(m_Game->IsChoiceRunning(), 0);
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "あ";
    EXPECT_EQ(m_Game->RunCommand("<SltAdd 1, here, 文>"), CMD_CONTINUE);
    EXPECT_EQ(m_Game->RunCommand(("<SltAdd 3, x.txt, " + wide + ", " + wide + ">").c_str()),
              CMD_CONTINUE);
    m_Game->RunCommand("<SltAdd 4, no, 行>");
    EXPECT_EQ(c.row[1].active, 1);
    EXPECT_STREQ(c.row[1].file, "");
    EXPECT_STREQ(c.row[1].label, "here");
    EXPECT_STREQ(c.row[1].text, "文");
    EXPECT_STREQ(c.row[3].file, "x.txt");
    // Cut at a character to 63 bytes: 31 characters.
    EXPECT_EQ(std::strlen(c.row[3].label), 62u);
    EXPECT_EQ(std::strlen(c.row[3].text), 62u);
    EXPECT_EQ(c.ActiveCount(), 2);
    m_Game->RunCommand("<SltDel 1>");
    EXPECT_EQ(c.row[1].active, 0);
    EXPECT_EQ(c.row[3].active, 1);
    m_Game->RunCommand("<SltDel>");
    EXPECT_EQ(c.ActiveCount(), 0);
}

TEST_F(GameMainChoicesTest, AClickOnEachRowGoesToItsLabel) {
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        Point(0, 0);
        ASSERT_NO_FATAL_FAILURE(Open("main.txt"));
        ASSERT_EQ(m_Game->IsChoiceRunning(), 1);
        EXPECT_EQ(m_Game->m_Choice.hovered, -1);
        Point(300, 210 + 45 * row + 20);
        Frame();
        EXPECT_EQ(m_Game->m_Choice.hovered, row);
        // The pointed-at row shows the sheet's lower half, the others its upper half.
        EXPECT_EQ(Back(170, 210 + 45 * row + 2).b, 0);
        EXPECT_EQ(Back(170, 210 + 45 * ((row + 1) % 4) + 2).b, 100);
        Click();
        EXPECT_EQ(m_Game->IsChoiceRunning(), 0);
        EXPECT_EQ(WentAfter(), row + 1);
        EXPECT_STREQ(m_Game->m_Script.record.name, row == 2 ? "other.txt" : "main.txt");
    }
}

TEST_F(GameMainChoicesTest, ArrowKeysMoveOneRowAPressAndAMouseMoveIsUsedOnce) {
    ASSERT_NO_FATAL_FAILURE(Open("main.txt"));
    Send(WM_KEYDOWN, VK_DOWN);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 0);  // one press, one row however many frames pass
    Send(WM_KEYDOWN, VK_UP);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 3);
    Point(300, 260);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 1);
    Send(WM_KEYDOWN, VK_DOWN);
    Frame();
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 2);  // the old mouse move does not take it back
    Click();
    EXPECT_EQ(WentAfter(), 3);
}

TEST_F(GameMainChoicesTest, OnlyTheActiveRowsAreHitWhenARowIsLeftOut) {
    // Rows 0, 1 and 3: row 3 is a target, the empty row 2 is none.
    ASSERT_NO_FATAL_FAILURE(Open("gap.txt"));
    EXPECT_EQ(m_Game->m_Choice.ActiveCount(), 3);
    Point(300, 350);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 3);
    Point(300, 305);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, -1);
    Send(WM_KEYDOWN, VK_UP);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 3);
    Send(WM_KEYDOWN, VK_DOWN);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 0);
}

TEST_F(GameMainChoicesTest, TheRowTextIsCentredAndTheTakenRowIsSeenOnTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(Open("main.txt"));
    CDirectDrawSurface* layer = m_Game->GetStageSurface(StageSurfaces::kChoiceText);
    // "一つ目": three characters of 23 pixels centred on 400 start at 366.
    auto inked = [&](int x0, int x1, int y0) {
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = x0; x < x1; ++x)
                if (AlphaAt(*layer, x, y)) return true;
        return false;
    };
    EXPECT_TRUE(inked(366, 366 + 69, 215));
    EXPECT_FALSE(inked(164, 360, 215));
    EXPECT_FALSE(inked(440, 644, 215));
    for (const ChoiceSlot& r : m_Game->m_Choice.row) EXPECT_EQ(r.seen, 0);
    EXPECT_EQ(m_Game->m_Choice.row[1].ordinal, 1);
    Point(300, 260);
    Frame();
    Click();
    ASSERT_EQ(WentAfter(), 2);
    // The next run reads the flags back from "kidoku.dat".
    CReadFlagManager* flags = m_App.GetReadFlags();
    ASSERT_EQ(flags->Save(CReadFlagManager::kFileName), 1);
    flags->Build(*m_App.GetArchive(CGameApp::kArcScript));
    ASSERT_EQ(flags->Load(CReadFlagManager::kFileName), 1);
    ASSERT_NO_FATAL_FAILURE(Open("main.txt"));
    EXPECT_EQ(m_Game->m_Choice.row[0].seen, 0);
    EXPECT_EQ(m_Game->m_Choice.row[1].seen, 1);
    EXPECT_EQ(m_Game->m_Choice.row[2].seen, 0);
}

TEST_F(GameMainChoicesTest, TheWindowTypePicksTheRowSheet) {
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    CDirectDrawSurface* sheet = m_Game->GetStageSurface(StageSurfaces::kChoiceRows);
    EXPECT_EQ(PixelAt(*sheet, 1, 10).b, 100);
    m_Game->RunCommand("<WinType 1>");
    EXPECT_EQ(PixelAt(*sheet, 1, 10).b, 30);
    m_Game->RunCommand("<WinType 0>");
    EXPECT_EQ(PixelAt(*sheet, 1, 10).b, 100);
}

TEST_F(GameMainChoicesTest, ARowTextWithoutTerminatorIsReadWithinItsField) {
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    ChoiceSlot& r = m_Game->m_Choice.row[0];
    r.active = 1;
    std::memset(r.text, 'A', sizeof r.text);
    std::memcpy(r.file, "XYZ", 4);
    m_Game->RenderChoices();
    const MessageMark& mark = m_Game->m_Windows.choicePage.page.marks[0];
    EXPECT_EQ(std::string(mark.text), std::string(64, 'A'));
}

TEST_F(GameMainChoicesTest, TheMaskSelectionGoesByTheColourUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(Open("mask.txt"));
    ASSERT_EQ(m_Game->IsMaskSelectionRunning(), 1);
    EXPECT_STREQ(m_Game->m_Mask.hitName, "hit.bmp");
    struct Case {
        int x, y, region;
    };
    const Case cases[] = {{10, 10, 0}, {150, 50, 1}, {250, 50, -1}, {400, 50, 2}};
    for (const Case& c : cases) EXPECT_EQ(m_Game->HitTestMask(c.x, c.y), c.region) << c.x;
    // Over red the hover picture shows at (0, 0); over blue region 1 has none.
    Point(10, 10);
    Frame();
    EXPECT_EQ(Back(5, 5).g, 0);
    EXPECT_EQ(Back(5, 5).r, 255);
    // Green belongs to no region, and outside the picture the cleared region 2 has no label.
    Point(250, 50);
    Click();
    Point(400, 50);
    Click();
    EXPECT_EQ(m_Game->IsMaskSelectionRunning(), 1);
    Point(150, 50);
    Click();
    EXPECT_EQ(m_Game->IsMaskSelectionRunning(), 0);
    EXPECT_EQ(WentAfter(), 3);
    // A region added again loses its hover picture.
    m_Game->RunCommand("<SltMaskAdd 0, left, 255, 0, 0>");
    EXPECT_STREQ(m_Game->m_Mask.region[0].hover, "");
    m_Game->RunCommand("<SltMaskDel>");
    EXPECT_STREQ(m_Game->m_Mask.region[0].label, "");
}

TEST_F(GameMainChoicesTest, TheZapPanelSlidesInAndAnswers) {
    ASSERT_NO_FATAL_FAILURE(Begin("zap.txt"));
    for (int i = 0; i < 5 && !m_Game->m_Zap.running; ++i) Frame();
    ZapPanelState& p = m_Game->m_ZapPanel;
    ASSERT_EQ(m_Game->m_Zap.running, 1);
    EXPECT_EQ(p.row[1], 1);
    EXPECT_EQ(p.on[1], 0);
    EXPECT_STREQ(m_Game->m_Zap.entry[2].file, "other.txt");
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_EQ(p.counter, 40);
    EXPECT_EQ(p.EntryX(0), 768);
    Point(790, 357 + 10);  // entry 1 is off
    Frame();
    EXPECT_EQ(p.hovered, -1);
    Point(790, 283 + 10);
    Frame();
    EXPECT_EQ(p.hovered, 0);
    Click();
    EXPECT_EQ(p.shown, 0);
    EXPECT_EQ(m_Game->m_Zap.running, 0);
    EXPECT_EQ(WentAfter(), 5);
    m_Game->RunCommand("<ZapDel>");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(p.row[n], -1);
    EXPECT_EQ(m_Game->RunCommand("<ZapEnd>"), CMD_STOP_SCREEN);
}

TEST_F(GameMainChoicesTest, ACardTakenJumpsAndSetsTheCardResult) {
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    m_Game->RunCommand("<TarotAdd 6, cap.bmp, 12, t>");
    m_Game->RunCommand("<TarotAdd 2, cap2.bmp, 3, other.txt, c>");
    EXPECT_EQ(m_Game->GetTarotSlot(5)->id, 6);
    EXPECT_EQ(m_Game->GetTarotSlot(5)->value, 12);
    EXPECT_STREQ(m_Game->GetTarotSlot(5)->caption, "cap.bmp");
    // The card pick runs in place of the story's step; no page waits then.
    m_Game->m_Flags.clickWait = 0;
    EXPECT_EQ(m_Game->SelectTarot(5), 1);
    EXPECT_EQ(m_Game->m_Script.cardResult, 1);
    EXPECT_EQ(WentAfter(), 7);
    EXPECT_EQ(m_Game->SelectTarot(2), 1);
    EXPECT_EQ(m_Game->m_Script.cardResult, 3);
    EXPECT_STREQ(m_Game->m_Script.record.name, "other.txt");
    m_Game->RunCommand("<TarotDel>");
    EXPECT_EQ(m_Game->GetTarotSlot(2)->value, 0);
}

// A story saved at a choice menu, a mask selection or a zap panel shows it again after loading,
// without a click wait, and it answers as before. The menu's own automatic save is kept by its
// load.
TEST_F(GameMainChoicesTest, ALoadedSaveShowsItsMenuSelectionOrPanelAgain) {
    ASSERT_NO_FATAL_FAILURE(Open("main.txt"));
    ASSERT_EQ(m_Game->IsChoiceRunning(), 1);
    ASSERT_EQ(m_Game->CanReadSaveFile(CGameMain::kChoiceSaveFile), 1);
    // The first row taken; the story waits at its label (a new story would delete the file).
    Point(300, 210 + 20);
    Frame();
    Click();
    ASSERT_EQ(WentAfter(), 1);
    ASSERT_EQ(m_Game->IsChoiceRunning(), 0);
    ASSERT_EQ(m_Game->LoadGame(CGameMain::kChoiceSaveFile), 1);
    EXPECT_EQ(Var("went"), 0);
    EXPECT_EQ(m_Game->IsChoiceRunning(), 1);
    EXPECT_EQ(m_Game->m_Flags.clickWait, 0);
    EXPECT_EQ(m_Game->CanReadSaveFile(CGameMain::kChoiceSaveFile), 1);
    Point(300, 210 + 45 + 20);
    Frame();
    EXPECT_EQ(m_Game->m_Choice.hovered, 1);
    EXPECT_EQ(Back(170, 210 + 45 + 2).b, 0);
    Click();
    EXPECT_EQ(WentAfter(), 2);

    Point(0, 0);
    ASSERT_NO_FATAL_FAILURE(Open("mask.txt"));
    ASSERT_EQ(m_Game->SaveGame("mask.sav"), 1);
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    ASSERT_EQ(m_Game->LoadGame("mask.sav"), 1);
    EXPECT_EQ(m_Game->IsMaskSelectionRunning(), 1);
    EXPECT_EQ(m_Game->m_Flags.clickWait, 0);
    EXPECT_STREQ(m_Game->m_Mask.region[0].hover, "over.bmp");
    EXPECT_EQ(m_Game->HitTestMask(150, 50), 1);
    Point(10, 10);
    Frame();
    EXPECT_EQ(Back(5, 5).r, 255);  // the hover picture again
    Point(150, 50);
    Click();
    EXPECT_EQ(WentAfter(), 3);

    ASSERT_NO_FATAL_FAILURE(Begin("zap.txt"));
    for (int i = 0; i < 5 && !m_Game->m_Zap.running; ++i) Frame();
    ASSERT_EQ(m_Game->SaveGame("zap.sav"), 1);
    ASSERT_NO_FATAL_FAILURE(Begin("blank.txt"));
    ASSERT_EQ(m_Game->LoadGame("zap.sav"), 1);
    const ZapPanelState& p = m_Game->m_ZapPanel;
    EXPECT_EQ(m_Game->m_Zap.running, 1);
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.row[1], 1);
    EXPECT_EQ(p.on[1], 0);
    for (int i = 0; i < 45; ++i) Frame();
    Point(790, 283 + 10);
    Frame();
    Click();
    EXPECT_EQ(WentAfter(), 5);
}

}  // namespace
