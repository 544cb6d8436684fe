/*
 * Runs message window commands against a live story and checks the result twice: as window and
 * page state, and as pixels. A tag goes through RunCommand, or a short script plays up to its
 * click wait; text becomes cells of a page, is rendered to the window's glyph surface, and
 * DrawWindow puts it on an 800 x 600 target that the tests read back. Story, windows, settings and
 * target are shared within a test, so cases that loop reset what the previous one left. The text
 * renderer has to be initialised before the story starts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/commands/core/CommandResult.h"
#include "tests/game/story/win32/StoryTestSupport.h"
#include "tests/presentation/text/win32/TextTestSupport.h"

namespace {

using namespace story_test;

// The scene variables are in this table, so the demo test can read the mode back. "n" is negative
// and "big" has seven digits to exercise the number formats.
const char* kVariables =
    "type,name,value,min,max\r\n"
    ",a,0,-2147483648,2147483647\r\n"
    ",n,-5,-100,100\r\n"
    ",big,1234567,0,99999999\r\n"
    ",g_scene_mode,0,0,10\r\n"
    ",g_scene_page,0,0,10\r\n"
    ",g_scene_no,0,0,10\r\n"
    "STR,s,文字\r\n";

// Most scripts end in a click wait, which keeps their page on the window for the test to inspect.
// "demo.txt" has none, as it is needed for its label alone.
const Files kScripts = {
    {"main.txt", B("<KW>")},
    {"say.txt", B("【美香】\r\nこんにちは<KW>")},
    {"fade.txt", B("あいうえお<KW>")},
    {"colors.txt", B("<WinDefFontColor 1, 1, 1>あ<WinFontColor 200, 0, 0>い</WinFontColor>う<KW>")},
    {"tate.txt", B("<WinMsgLength ON>あい<KW>")},
    {"demo.txt", B("<Mov a, 1>[back]<Mov a, 2>")},
};

// Frames of 300 x 100 and 200 x 80, the click-wait sheet, a 60-pixel icon and a face.
const Files kPictures = {
    {"adv_win.bmp", SolidBmp(300, 100, 200, 200, 200, 255)},
    {"win1.bmp", SolidBmp(200, 80, 200, 200, 200, 255)},
    {"adv_wait.bmp", SolidBmp(200, 40, 0, 0, 255, 255)},
    {"icon60.bmp", SolidBmp(60, 60, 255, 0, 0, 255)},
    {"face.bmp", SolidBmp(100, 150, 0, 255, 0, 255)},
};

// "star" is the sole icon and gets index 0; "moon" is left out on purpose and serves as the
// unknown name.
const Files kData = {
    {"variable.csv", B(kVariables)},
    {"iconlist.csv", B("name,file\r\nstar,icon60.bmp\r\n")},
};

class GameMainWindowsTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory(kScripts, kData, kPictures));
        m_App.GetTextRenderer()->Init(m_App.GetWindow()->GetHandle());
        // No update follows, so the script stays at its start and tags can be run by hand without
        // a wait in force.
        m_Game->StartStory("main.txt", nullptr);
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 800, 600));
    }
    void TearDown() override {
        target.Release();
        CloseStory();
    }
    int Run(const char* tag) { return m_Game->RunCommand(tag); }
    // -1 means the current window, so W() refers to another window after <WinCurrent>; a reference
    // taken earlier stays on the old one.
    MessageWindowState& W(int n = -1) { return *m_Game->GetWindowState(n); }
    CMessageText* Text() { return m_App.GetMessageText(); }
    // Starts a story with the script and updates until it waits.
    void Play(const char* script) {
        m_Game->StartStory(script, nullptr);
        // Three updates are enough for these one-page scripts to reach their wait. They draw
        // nothing, so the reveal has not begun when Play returns.
        for (int i = 0; i < 3; ++i) m_Game->Update();
    }
    // Joins the cell texts in page order. strnlen stops at four bytes, so a cell that fills them
    // without a closing null is read correctly.
    std::string PageText(const MessagePage& page) {
        std::string s;
        for (int k = 0; k < page.cellCount; ++k) s += std::string(page.cells[k].text, strnlen(page.cells[k].text, 4));
        return s;
    }
    // Mid-grey differs from the black core, the white outline and the 200 of the frame pictures,
    // so whatever gets drawn shows up as a change.
    void Grey() {
        target.Fill(128, 128, 128);
    }
    // The darkest pixel of the glyph surface's first cell: its black core.
    POINT CoreOf(int window, int cell) {
        // The search runs on the glyph surface, not on the target, so it works before anything is
        // drawn. Window 0 lies at (0, 0), which lets callers use the same point on the target.
        CDirectDrawSurface* glyphs = m_Game->GetWindowSurfaces(window).glyphs;
        const TextPoint p = Text()->GetCellPos(W(window).page, cell);
        for (int y = p.y; y < p.y + 20; ++y)
            for (int x = p.x; x < p.x + 20; ++x)
                if (AlphaAt(*glyphs, x, y) == 255 && PixelAt(*glyphs, x, y).r == 0) return {x, y};
        // Not fatal: the test goes on with the cell's corner and its later checks report as well.
        ADD_FAILURE() << "no black core";
        return {p.x, p.y};
    }
    // A 22-pixel glyph of the target at (x, y): white outline and black core.
    bool ShowsGlyph(int x0, int y0) {
        // Both are required because a plain area, a frame or an empty background, can supply one
        // of the two colours but not both.
        bool light = false, dark = false;
        for (int y = y0; y < y0 + 22; ++y)
            for (int x = x0; x < x0 + 22; ++x) {
                const Rgb c = PixelAt(target, x, y);
                light |= c.r == 255 && c.g == 255 && c.b == 255;
                dark |= c.r == 0 && c.g == 0 && c.b == 0;
            }
        return light && dark;
    }
    // Any alpha above 0 counts, so even the faintest edge of a glyph makes an area inked.
    bool Inked(CDirectDrawSurface& s, int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (AlphaAt(s, x, y)) return true;
        return false;
    }

    // Stands in for the stage. Tests clear it between draws, since DrawWindow paints over what is
    // already there.
    CDirectDrawSurface target;
};

TEST_F(GameMainWindowsTest, WindowSettingCommandsChangeTheCurrentWindow) {
    struct Step {
        const char* tag;
        int result;
    };
    // The steps build on each other: all settings after the three <WinCurrent> tags must land in
    // window 1. The tags for 3 and -1 still report a change although they select nothing.
    const Step steps[] = {
        {"<WinCurrent 1>", CMD_WINDOW_CHANGED},  {"<WinCurrent 3>", CMD_WINDOW_CHANGED},
        {"<WinCurrent -1>", CMD_WINDOW_CHANGED}, {"<WinPos 10, 20>", CMD_WINDOW_CHANGED},
        {"<WinMsgHome 5, 6>", CMD_WINDOW_CHANGED}, {"<WinDefFontColor 1, 2, 259>", CMD_WINDOW_CHANGED},
        {"<WinFontColor 9, 8, 7>", CMD_WINDOW_CHANGED}, {"<WinDefFontSize 24>", CMD_WINDOW_CHANGED},
        {"<WinFontSize 30>", CMD_WINDOW_CHANGED},  {"<WinMsgLength ON>", CMD_WINDOW_CHANGED},
        {"<WinAlign 中>", CMD_CONTINUE},           {"<WinAlign 何>", CMD_CONTINUE},
        {"<WinFrame ON, ON>", CMD_WINDOW_CHANGED},
    };
    // The result is checked per tag; the states further down are those left after the whole list.
    for (const Step& s : steps) EXPECT_EQ(s.result, Run(s.tag)) << s.tag;
    // Only 0-2 become current.
    EXPECT_EQ(1, m_Game->m_Windows.current);
    MessageWindowState& w = W(1);
    EXPECT_EQ(10, w.x);
    EXPECT_EQ(20, w.y);
    EXPECT_EQ(5, w.originX);
    EXPECT_EQ(6, w.originY);
    EXPECT_EQ(1, w.defaultColor[0]);
    EXPECT_EQ(3, w.defaultColor[2]);  // a byte of 259
    // Setting the default colour did not fix the current one: a later <WinFontColor> replaces it
    // and leaves the default alone.
    EXPECT_EQ(9, w.color[0]);
    EXPECT_EQ(24, w.defaultFontSize);
    EXPECT_EQ(24, w.defaultFontSize2);
    EXPECT_EQ(30, w.fontSize);
    EXPECT_EQ(30, w.fontSize2);
    EXPECT_EQ(1, w.vertical);
    // The direction is kept in the window and in its page, and the tag must set both, as layout
    // works from the page.
    EXPECT_EQ(1, w.page.vertical);
    // The unknown word that came after 中 left the alignment at 1.
    EXPECT_EQ(1, w.alignment);
    EXPECT_EQ(0, w.frameOff);
    // 255 is a fade just started and 0 is none running. Nothing is drawn in this test, so the
    // level cannot move by itself.
    EXPECT_EQ(255, w.fadeLevel);
    Run("</WinFontColor>");
    Run("</WinFontSize>");
    // The closing tags go back to the defaults set above, 1 and 24, not to the values before the
    // opening tags.
    EXPECT_EQ(1, w.color[0]);
    EXPECT_EQ(24, w.fontSize);
    Run("<WinMsgLength OFF>");
    EXPECT_EQ(0, w.vertical);
    Run("<WinAlign 右>");
    EXPECT_EQ(2, w.alignment);
    Run("<WinAlign 左>");
    EXPECT_EQ(0, w.alignment);
    Run("<WinFrame OFF, ON>");
    EXPECT_EQ(1, w.frameOff);
    EXPECT_EQ(255, w.fadeLevel);
    // In instant mode the frame commands start no fade.
    m_Game->m_Settings[SystemSettings::kNoImageWaits] = 1;
    Run("<WinOn ON>");
    EXPECT_EQ(0, w.frameOff);
    EXPECT_EQ(0, w.fadeLevel);
    // <WinOn> and <WinOff> take the system icon along with the frame, so both flags have to be
    // checked.
    EXPECT_EQ(1, m_Game->m_Flags.systemIcon);
    m_Game->m_Settings[SystemSettings::kNoImageWaits] = 0;
    Run("<WinOff ON>");
    EXPECT_EQ(1, w.frameOff);
    EXPECT_EQ(255, w.fadeLevel);
    EXPECT_EQ(0, m_Game->m_Flags.systemIcon);
}

TEST_F(GameMainWindowsTest, TextCommandsAppendToTheCurrentPage) {
    struct Case {
        const char* tag;
        const char* text;
    };
    // "s" holds text, so <WinNumber> adds nothing for it, while <WinString> accepts a number too
    // and writes -5. An unknown variable adds nothing.
    const Case cases[] = {
        {"<WinNumber big, -, Comma>", "1,234,567"},
        {"<WinNumber big, Full>", "１２３４５６７"},
        {"<WinNumber s>", ""},  // not a numeric variable
        {"<WinString n>", "-5"},
        {"<WinString s>", "文字"},
        {"<WinString nothing>", ""},
        {"<WinRubi 漢字, かんじ>", "漢字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Tags append, so without this the page would still hold the text of the case before.
        Text()->ClearPage(&W().page);
        EXPECT_EQ(CMD_CONTINUE, Run(c.tag));
        EXPECT_EQ(c.text, PageText(W().page));
    }
    // Works because the ruby case is the last in the table and its page has not been cleared yet.
    EXPECT_STREQ("かんじ", W().page.ruby[0].text);
    Text()->ClearPage(&W().page);
    Run("<WinEmo star>");
    Run("<WinEmo moon>");
    ASSERT_EQ(2, W().page.cellCount);
    EXPECT_EQ(GLYPH_ICON, W().page.cells[0].type);
    EXPECT_EQ(0, W().page.cells[0].icon);
    // An unknown icon still takes a cell, marked -1, so the text after it keeps its place.
    EXPECT_EQ(-1, W().page.cells[1].icon);
}

TEST_F(GameMainWindowsTest, TextBetweenColourCommandsTakesTheirColour) {
    Play("colors.txt");
    const MessagePage& page = W().page;
    // Fatal, because the checks below index the cells directly.
    ASSERT_EQ(3, page.cellCount);
    EXPECT_EQ(1, page.cells[0].red);
    EXPECT_EQ(200, page.cells[1].red);
    EXPECT_EQ(0, page.cells[1].green);
    // The colour is stored in the cell when it is appended; the closing tag brings back the
    // default 1 for the third character and leaves the second at 200.
    EXPECT_EQ(1, page.cells[2].red);
}

TEST_F(GameMainWindowsTest, WaitsHoldTheStoryAndKWCopiesTheWritingDirection) {
    Play("tate.txt");
    EXPECT_EQ(1, m_Game->m_Flags.clickWait);
    EXPECT_EQ(1, W().page.vertical);
    EXPECT_EQ(CMD_WAIT, Run("<TW 5000>"));
    EXPECT_EQ(1, m_Game->IsTimedWaitRunning());
    // A zero wait returns the same result as a real one but leaves no timer running, and it
    // replaces the 5000 ms still pending.
    EXPECT_EQ(CMD_WAIT, Run("<TW 0>"));
    EXPECT_EQ(0, m_Game->IsTimedWaitRunning());
}

TEST_F(GameMainWindowsTest, WinClearEndsTheNamedWindowsPage) {
    // The length counts bytes: this one character takes two and becomes one cell.
    Text()->AppendText(&W(0).page, "あ", 2);
    // Window 1 is empty: clearing it adds nothing, though the current window holds text.
    EXPECT_EQ(CMD_CONTINUE, Run("<WinClear 1>"));
    EXPECT_EQ(0, m_Game->GetBacklog()->count);
    Run("<WinClear 5>");
    // There is no window 5, and the tag must not fall back to the current window, whose text is
    // still there.
    EXPECT_EQ(1, W(0).page.cellCount);
    // Window 1 with text is cleared into the backlog while the current window is another.
    Text()->AppendText(&W(1).page, "い", 2);
    Run("<WinClear 1>");
    EXPECT_EQ(1, m_Game->GetBacklog()->count);
    EXPECT_EQ(0, W(1).page.cellCount);
    EXPECT_EQ(1, W(0).page.cellCount);
    // Without a number the current window is meant, here window 0, whose page becomes the second
    // backlog entry.
    Run("<WinClear>");
    EXPECT_EQ(2, m_Game->GetBacklog()->count);
    EXPECT_EQ(0, W(0).page.cellCount);
}

TEST_F(GameMainWindowsTest, WinImageLoadsTheFrameAndItsTextArea) {
    Run("<WinCurrent 1>");
    // The left origin of 10 is taken off both sides of the picture's width to give the text area.
    Run("<WinMsgHome 10, 0>");
    EXPECT_EQ(CMD_CONTINUE, Run("<WinImage win1.bmp>"));
    EXPECT_STREQ("win1.bmp", W(1).frame);
    EXPECT_EQ(200, m_Game->GetWindowSurfaces(1).frame->GetWidth());
    Run("<WinAlign 中>");
    // Four bytes are two characters, 40 pixels together, so the line starts (180 - 40) / 2 = 70
    // pixels in.
    Text()->AppendText(&W(1).page, "ああ", 4);
    // Centred in 200 - 2 x 10 pixels.
    EXPECT_EQ((180 - 40) / 2, Text()->GetLineOffset(W(1).page, 0));
    // A picture that does not load leaves the name; the frame is gone.
    Run("<WinImage nothing.bmp>");
    EXPECT_STREQ("win1.bmp", W(1).frame);
    EXPECT_FALSE(HasPixels(*m_Game->GetWindowSurfaces(1).frame));
}

TEST_F(GameMainWindowsTest, SystemCommands) {
    EXPECT_EQ(CMD_CONTINUE, Run("<SceneSet 第一章>"));
    EXPECT_STREQ("第一章", m_Game->m_Script.sceneTitle);
    EXPECT_EQ(CMD_STOP_FRAME, Run("<SystemIcon ON>"));
    EXPECT_EQ(1, m_Game->m_Flags.systemIcon);
    Run("<SystemIcon OFF>");
    EXPECT_EQ(0, m_Game->m_Flags.systemIcon);
    EXPECT_EQ(CMD_CONTINUE, Run("<RkoScope ON, ON>"));
    EXPECT_EQ(1, m_Game->m_Flags.letterBoxOn);
    // The second ON puts the level at 255 at once. The later OFF has no second argument, so it
    // clears the flag and leaves the level where it was.
    EXPECT_EQ(255, m_Game->m_Flags.letterBoxLevel);
    EXPECT_EQ(1, m_Game->m_Flags.redraw);
    Run("<RkoScope OFF>");
    EXPECT_EQ(0, m_Game->m_Flags.letterBoxOn);
    EXPECT_EQ(255, m_Game->m_Flags.letterBoxLevel);
    EXPECT_EQ(CMD_CONTINUE, Run("<Face face.bmp>"));
    EXPECT_STREQ("face.bmp", m_Game->m_Windows.faceName);
    EXPECT_TRUE(HasPixels(*m_Game->GetStageSurface(StageSurfaces::kFace)));
    // Without a name the tag drops both the stored name and the picture; keeping one of them would
    // leave the two out of step.
    Run("<Face>");
    EXPECT_STREQ("", m_Game->m_Windows.faceName);
    EXPECT_FALSE(HasPixels(*m_Game->GetStageSurface(StageSurfaces::kFace)));
    // The save screen does not open yet: no script-opened screen is left behind.
    EXPECT_EQ(CMD_STOP_SCREEN, Run("<SaveRun>"));
    EXPECT_EQ(0, m_Game->m_Flags.scriptSave);
    EXPECT_EQ(CMD_CONTINUE, Run("<HistoryLine>"));
    // The backlog is empty, so the marker goes to entry 0.
    EXPECT_EQ(1, m_Game->GetBacklog()->marker[0]);
}

TEST_F(GameMainWindowsTest, ADemoRunReturnsToItsLabel) {
    m_Game->StartStory("demo.txt", nullptr);
    EXPECT_EQ(CMD_CONTINUE, Run("<DemoRun back>"));
    EXPECT_EQ(RETURN_DEMO, m_Game->GetReturnMode());
    // A single argument is a label in the running script, shown by an empty file name.
    EXPECT_STREQ("", m_Game->m_Demo.file);
    EXPECT_STREQ("back", m_Game->m_Demo.label);
    EXPECT_EQ(1, m_Game->Vars()->GetValue("g_scene_mode"));
    EXPECT_EQ(CMD_CONTINUE, Run("<DemoEnd>"));
    EXPECT_EQ(RETURN_STORY, m_Game->GetReturnMode());
    // The label is looked up in the script loaded now, which is still "demo.txt", so the story
    // resumes behind [back].
    EXPECT_EQ(CScriptParser::FindLabel(m_Game->m_Script.record, "back"), m_Game->m_Script.position);
    Run("<DemoRun say.txt, top>");
    EXPECT_STREQ("say.txt", m_Game->m_Demo.file);
    // With two arguments the first is the file. "say.txt" has no such label, which does not matter
    // here because the return place is just stored.
    EXPECT_STREQ("top", m_Game->m_Demo.label);
}

TEST_F(GameMainWindowsTest, WebJumpRefusesAnAddressTheShellCouldSplit) {
    // Each address holds one character to refuse: a blank, a double quote, a single quote, a
    // full-width blank and a tab.
    for (const char* tag : {"<WebJump example.org/a b>", "<WebJump example.org/\"x>",
                            "<WebJump example.org/'x>", "<WebJump example.org/　x>",
                            "<WebJump example.org/\tx>"}) {
        SCOPED_TRACE(tag);
        // A refused address does not hold up the script.
        EXPECT_EQ(CMD_CONTINUE, Run(tag));
    }
    const std::string log = LogText();
    size_t n = 0;
    // Counts the message in the whole log; starting again one byte after each hit finds the next
    // one, and five addresses must give five.
    for (size_t at = log.find("開けないアドレス"); at != std::string::npos;
         at = log.find("開けないアドレス", at + 1))
        ++n;
    EXPECT_EQ(5u, n);
    // The control character is not written into the log.
    EXPECT_EQ(std::string::npos, log.find('\t'));
}

TEST_F(GameMainWindowsTest, ASpeakerLineDrawsTheNamePlate) {
    Play("say.txt");
    EXPECT_STREQ("美香", W().page.speaker);
    CDirectDrawSurface& plate = *m_Game->GetStageSurface(StageSurfaces::kNamePlate);
    // "【美香】": four 22-pixel characters.
    EXPECT_TRUE(Inked(plate, 22, 5, 22, 22));
    // The characters start at 0, 22, 44 and 66, so this is the closing bracket; the plate must be
    // empty from 88 on, with 4 pixels left for the outline.
    EXPECT_TRUE(Inked(plate, 66, 5, 22, 22));
    EXPECT_FALSE(Inked(plate, 88 + 4, 0, 60, 36));
    // Drawn on the stage once window 0's frame is on; window type 1 places it lower left.
    W(0).frameOff = 0;
    m_Game->DrawWindow(&target, 0);
    // The plate stands at (140, 462), and 22 pixels in is the first character of the name.
    EXPECT_TRUE(ShowsGlyph(140 + 22, 462 + 5));
    // A fresh target is needed, or the plate drawn for the first window type would still be found
    // at its old place.
    ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 800, 600));
    m_Game->m_Windows.windowType = 1;
    m_Game->DrawWindow(&target, 0);
    EXPECT_TRUE(ShowsGlyph(40 + 22, 516 + 5));
    EXPECT_FALSE(ShowsGlyph(140 + 22, 462 + 5));
}

TEST_F(GameMainWindowsTest, AWaitingPageIsRenderedBlackInsideWhite) {
    Play("fade.txt");
    CDirectDrawSurface& glyphs = *m_Game->GetWindowSurfaces(0).glyphs;
    // The scan starts 2 pixels outside the cell because the white outline reaches past it.
    const TextPoint p = Text()->GetCellPos(W().page, 0);
    bool black = false, white = false;
    for (int y = p.y - 2; y < p.y + 22; ++y)
        for (int x = p.x - 2; x < p.x + 22; ++x) {
            // Transparent pixels are skipped: their colour is never seen and could pass for black.
            if (!AlphaAt(glyphs, x, y)) continue;
            const Rgb c = PixelAt(glyphs, x, y);
            black |= c.r == 0 && c.g == 0 && c.b == 0 && AlphaAt(glyphs, x, y) == 255;
            white |= c.r == 255 && c.g == 255 && c.b == 255;
        }
    EXPECT_TRUE(black);
    EXPECT_TRUE(white);
    // Nothing past the last cell.
    const TextPoint end = Text()->GetCellPos(W().page, 4);
    // Index 4 is the last of five characters; 24 pixels on is clear of its glyph and outline.
    EXPECT_FALSE(Inked(glyphs, end.x + 24, 0, 100, 100));
}

TEST_F(GameMainWindowsTest, GlyphsFadeInAtTheRevealSpeed) {
    struct Case {
        int speed;
        int firstFrame;  // the frame in which the first cell's fade starts
    };
    std::vector<int> levels[2];
    // The fade is over 8 frames after its start, so black is expected at index 9 for speed 8 and
    // at index 17 for speed 0.
    const Case cases[] = {{8, 1}, {0, 9}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].speed);
        Play("fade.txt");
        m_Game->m_Settings[SystemSettings::kTextSpeed] = cases[i].speed;
        // Restarting the counter makes the first draw frame 1; a leftover count would shift the
        // start of the fade.
        m_Game->m_Windows.revealCounter = 0;
        const POINT core = CoreOf(0, 0);
        // Twenty frames cover the slow case: the last comparison below reads index 11 + 8 = 19,
        // the final one.
        for (int frame = 1; frame <= 20; ++frame) {
            // Repainted for every frame so that the pixel shows this frame's opacity over 128 and
            // not the sum of earlier draws.
            Grey();
            m_Game->DrawWindow(&target, 0);
            levels[i].push_back(PixelAt(target, core.x, core.y).r);
        }
        // Index f holds frame f + 1, so with a start of 1 the untouched part is index 0, the
        // starting frame itself.
        const int start = cases[i].firstFrame;
        // Untouched until the frame after its fade starts, then darker every frame for nine
        // frames, black from the ninth on.
        for (int f = 0; f < start; ++f) EXPECT_EQ(128, levels[i][f]) << f;
        for (int f = start; f < start + 8; ++f) EXPECT_LT(levels[i][f + 1], levels[i][f]) << f;
        EXPECT_EQ(0, levels[i][start + 8]);
    }
    // Speed 0 starts the first character eight frames later and fades it the same way.
    for (int f = 1; f < 12; ++f) EXPECT_EQ(levels[0][f], levels[1][f + 8]) << f;
}

TEST_F(GameMainWindowsTest, TheRevealSpeedIsTakenWithinItsRange) {
    struct Case {
        int speed;
        int revealedAfterOneFrame;
    };
    // Values above 10 act like 10 and show all five characters at once; values below 0 act like 0
    // and show none in the first frame.
    const Case cases[] = {{10, 5}, {50, 5}, {9, 1}, {8, 1}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Play("fade.txt");
        m_Game->m_Settings[SystemSettings::kTextSpeed] = c.speed;
        m_Game->m_Windows.revealCounter = 0;
        // Cleared first, so a value other than 0 afterwards can come from this draw alone.
        m_Game->m_Settings[SystemSettings::kAutoTime] = 0;
        m_Game->DrawWindow(&target, 0);
        EXPECT_EQ(c.revealedAfterOneFrame, W().page.revealCount);
        // The auto time stamp is set in the frame the reveal completes.
        EXPECT_EQ(c.revealedAfterOneFrame == 5, m_Game->m_Settings[SystemSettings::kAutoTime] != 0);
    }
}

TEST_F(GameMainWindowsTest, HiddenWindowsFadeOutInOneFrame) {
    struct Case {
        int transparency;
        bool frameShows;  // in the fading frame
    };
    // The fading form's opacity 255 - t x 255 / 100 is none at all from t = 100 on.
    const Case cases[] = {{76, true}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparency);
        Play("fade.txt");
        // 76 gives 255 - 193 = 62, still visible; 200 gives 255 - 510, below zero, which must draw
        // nothing instead of wrapping to a visible value.
        m_Game->m_Settings[SystemSettings::kWindowTransparency] = c.transparency;
        W(0).frameOff = 0;
        Text()->ShowAll(&W(0).page);
        m_Game->SetWindowsHidden(1);
        Grey();
        m_Game->DrawWindow(&target, 0);
        // The point (2, 2) lies in the frame but away from the text, so it shows the frame by
        // itself.
        EXPECT_EQ(c.frameShows, PixelAt(target, 2, 2).r != 128);
        EXPECT_EQ(0, W(0).fadeLevel);
        // Wipes the fading frame, so that the second draw is judged by what it adds.
        Grey();
        m_Game->DrawWindow(&target, 0);
        EXPECT_EQ(128, PixelAt(target, 2, 2).r);
        // The glyph surface keeps its glyphs while the window is hidden, so the core can still be
        // found there.
        const POINT core = CoreOf(0, 0);
        EXPECT_EQ(128, PixelAt(target, core.x, core.y).r);
    }
}


TEST_F(GameMainWindowsTest, AnIconIsAsHighAsItsCell) {
    Run("<WinFontSize 30>");
    // The new size has to be applied before the icons are appended and rendered, as their cells
    // take their height from it.
    m_Game->ApplyWindowFont(&W());
    Run("<WinEmo star>");
    Run("<WinEmo moon>");
    Text()->Render(&W().page, m_Game->GetWindowSurfaces(0).glyphs, 0, 1);
    CDirectDrawSurface& glyphs = *m_Game->GetWindowSurfaces(0).glyphs;
    // A 60-pixel picture at half scale.
    const TextPoint p = Text()->GetCellPos(W().page, 0);
    EXPECT_EQ(255, PixelAt(glyphs, p.x + 15, p.y + 15).r);
    // 28 is just inside the 30-pixel icon, and 34 in the next checks is just outside, which pins
    // the scaled size from both sides.
    EXPECT_EQ(255, PixelAt(glyphs, p.x + 28, p.y + 28).r);
    EXPECT_EQ(0, AlphaAt(glyphs, p.x + 34, p.y + 15));
    EXPECT_EQ(0, AlphaAt(glyphs, p.x + 15, p.y + 34));
    // The name missing from the list keeps its place and draws nothing.
    const TextPoint q = Text()->GetCellPos(W().page, 1);
    // The step of 31 is the 30-pixel cell and one more pixel.
    EXPECT_EQ(p.x + 31, q.x);
    EXPECT_FALSE(Inked(glyphs, q.x + 2, q.y, 28, 30));
}

TEST_F(GameMainWindowsTest, TheClickWaitIconShowsAtTheEndOfTheWaitingWindow) {
    Play("fade.txt");
    W(0).frameOff = 0;
    Text()->ShowAll(&W(0).page);
    // Window 0's frame is 300 x 100 at (0, 0): the icon at its bottom right.
    const int x = 300 - 40 - 16, y = 100 - 40 - 8;
    struct Case {
        const char* what;
        bool skip, hidden, waiting, vertical;
        int iconX;  // -1: no icon
    };
    // Each row after the first two changes one condition of the waiting case, so a failure names
    // the condition that was ignored.
    const Case cases[] = {
        {"waiting", false, false, true, false, x},
        {"vertical writing ends at the left", false, false, true, true, 16},
        {"not waiting", false, false, false, false, -1},
        {"skipping", true, false, true, false, -1},
        {"hidden", false, true, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Game->m_Settings[SystemSettings::kSkipMode] = c.skip;
        m_Game->m_Windows.hidden = c.hidden;
        m_Game->m_Flags.clickWait = c.waiting;
        // Set on the page directly: it moves the icon without laying the text out again.
        W(0).page.vertical = c.vertical;
        ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 800, 600));
        m_Game->DrawWindow(&target, 0);
        // Both places are checked in each case, so an icon at the wrong end fails as well; -1
        // matches neither place.
        for (int ix : {x, 16}) {
            // The centre of the 40-pixel icon; blue without red tells it from the grey frame.
            const Rgb p = PixelAt(target, ix + 20, y + 20);
            EXPECT_EQ(ix == c.iconX, p.b == 255 && p.r == 0) << ix;
        }
    }
    // Only the current window shows it.
    m_Game->m_Settings[SystemSettings::kSkipMode] = 0;
    // The last case left the windows hidden, which alone would suppress the icon and make the
    // final check pass for the wrong reason.
    m_Game->m_Windows.hidden = 0;
    m_Game->m_Flags.clickWait = 1;
    W(0).page.vertical = 0;
    Run("<WinCurrent 1>");
    ASSERT_NO_FATAL_FAILURE(MakeBlank(&target, 800, 600));
    m_Game->DrawWindow(&target, 0);
    EXPECT_NE(255, PixelAt(target, x + 20, y + 20).b);
}

TEST_F(GameMainWindowsTest, AWindowDrawnWhileAnotherIsCurrentKeepsItsGlyphs) {
    // Window 0 centres its text in its frame; window 1 has neither frame nor alignment.
    Play("fade.txt");
    Run("<WinAlign 中>");
    m_Game->ApplyWindowFont(&W(0));
    // Play rendered the page left-aligned, so it is rendered again for the core to be found at its
    // centred place.
    Text()->Render(&W(0).page, m_Game->GetWindowSurfaces(0).glyphs, 0, 1);
    Text()->ShowAll(&W(0).page);
    const POINT core = CoreOf(0, 0);
    Run("<WinCurrent 1>");
    // Leaves the shared text object set up for window 1. Drawing window 0 has to bring back that
    // window's own frame and alignment, or its glyphs would land elsewhere.
    m_Game->ApplyWindowFont(&W(1));
    Grey();
    m_Game->DrawWindows(&target);
    EXPECT_EQ(0, PixelAt(target, core.x, core.y).r);
}

TEST_F(GameMainWindowsTest, TheBacklogHoldsThePagesInOrderWithTheirVoices) {
    const char* pages[] = {"一つ目", "二つ目", "三つ目"};
    // The voice is named before its page is cleared and goes with the next entry that is stored.
    m_Game->SetBacklogVoice(0, "mika_001.ogg");
    Text()->AppendText(&W().page, pages[0], uint32_t(std::strlen(pages[0])));
    Run("<WinClear>");
    // The marker takes an entry of its own, so three pages make four entries.
    Run("<HistoryLine>");
    m_Game->SetBacklogVoice(3, "ren_001.ogg");
    Text()->AppendText(&W().page, pages[1], uint32_t(std::strlen(pages[1])));
    Run("<WinClear>");
    // Clearing an empty window adds nothing.
    Run("<WinClear>");
    Text()->AppendText(&W().page, pages[2], uint32_t(std::strlen(pages[2])));
    Run("<WinClear>");
    BacklogStore* log = m_Game->GetBacklog();
    // Entries count from the oldest: 0 is the first page, 1 the marker, 2 and 3 the other pages.
    // Newest counts the other way, so Newest(3) is entry 0.
    ASSERT_EQ(4, log->count);
    EXPECT_EQ("三つ目", PageText(log->Newest(0)->page));
    EXPECT_EQ("二つ目", PageText(log->Newest(1)->page));
    EXPECT_EQ(1, log->marker[1]);
    EXPECT_EQ("一つ目", PageText(log->Newest(3)->page));
    EXPECT_STREQ("mika_001.ogg", log->voice[0][0]);
    EXPECT_STREQ("", log->voice[1][3]);
    EXPECT_STREQ("ren_001.ogg", log->voice[2][3]);
    // A voice belongs to one entry: the third page named none and must not inherit the first
    // page's.
    EXPECT_STREQ("", log->voice[3][0]);
    char name[32];
    EXPECT_EQ(0, m_Game->GetBacklogVoice(3, name, sizeof name));
    // Entries are laid out at 15 pixels.
    EXPECT_EQ(15, log->Newest(0)->page.cells[0].size);
    // The second cell starts one pixel after the first cell's 15.
    EXPECT_EQ(16, log->Newest(0)->page.cells[1].x);
}

TEST_F(GameMainWindowsTest, TheMessageTaskDrawsTheWindowsUnlessAScreenSuspendsIt) {
    CDrawMessage* task = m_App.GetDrawMessage();
    CTaskList* tasks = m_App.GetTaskList();
    EXPECT_TRUE(tasks->Exists(task));
    EXPECT_EQ(TASK_PRI_OVERLAY, task->m_Priority);
    Play("fade.txt");
    Text()->ShowAll(&W(0).page);
    const POINT core = CoreOf(0, 0);
    // Gives the task its target, which Draw then uses without an argument.
    task->Start(&target);
    Grey();
    task->Draw();
    EXPECT_EQ(0, PixelAt(target, core.x, core.y).r);
    // A screen puts it to sleep; the story's next update wakes it.
    m_Game->SuspendUi(1);
    // The list is swept before the check, so that a task that has ended is out of it by then.
    tasks->Sweep();
    EXPECT_FALSE(tasks->Exists(task));
    m_Game->Update();
    EXPECT_TRUE(tasks->Exists(task));
    // Leaving the story ends it; ending it again does nothing.
    task->Stop();
    tasks->Sweep();
    EXPECT_FALSE(tasks->Exists(task));
    // The second Stop finds the task already gone and still reports 1, so callers need not ask
    // first.
    EXPECT_EQ(1, task->Stop());
}


TEST_F(GameMainWindowsTest, CountsOfAPageFromAFileAreTakenWithinThePage) {
    Play("fade.txt");
    MessagePage& page = W(0).page;
    // Played first, then damaged, so the page is a real one apart from counts that lie outside its
    // arrays.
    page.cellCount = 5000;
    page.revealCount = -7;
    page.rubyCount = 99;
    page.ruby[0] = {1, 1000, 2000, {'x'}, 0, 0, 5};
    // A size this large stays positive as an int but overflows as soon as it is multiplied, so it
    // has to be limited before any layout arithmetic.
    page.cells[0].size = 1 << 30;
    page.cells[1].fade = 1 << 30;
    Text()->Render(&page, m_Game->GetWindowSurfaces(0).glyphs, 0, 1);
    for (int i = 0; i < 3; ++i) m_Game->DrawWindow(&target, 0);
    // The count started at -7, so drawing must have raised it to the range and not merely added to
    // it.
    EXPECT_GE(page.revealCount, 0);
    EXPECT_LE(page.revealCount, MessagePage::kMaxCells);
    m_Game->ClearWindow(0);
    // Clearing copies the page to the backlog, so the same limits have to hold on that path too;
    // one entry shows it went through.
    EXPECT_EQ(1, m_Game->GetBacklog()->count);
}

}  // namespace
