// The system buttons and the menu bar over a running story, clicked through real window messages
// at their rectangles.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "engine/app/win32/Mouse.h"
#include "engine/app/win32/TimeSource.h"
#include "game/app/win32/GameApp.h"
#include "game/input/core/KeyAssign.h"
#include "game/story/win32/GameMain.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Group 0: a base without a click at (500, 10); its children 30 pixels apart from (510, 15), each
// 25 x 30, in the order of kCommands; each state from a picture of its own; the hover overlay
// 40 pixels below the button.
const char* const kCommands[] = {"スキップ", "オート", "履歴スクロール", "セーブ", "ロード",
                                 "クイックセーブ", "クイックロード", "コンフィグ", "直前選択肢へ"};
constexpr int kChildren = 9;

std::string StateLines(int x, int y, int w, int h) {
    std::string s;
    for (int st = 0; st < 5; ++st)
        s += "状態," + std::to_string(st) + "," + std::to_string(x) + "," +
             std::to_string(st == 4 ? y + 40 : y) + ",0,0," + std::to_string(w) + "," +
             std::to_string(h) + "\r\n";
    return s;
}

std::string Definitions() {
    std::string s = "システムボタン定義\r\n番号,ファイル\r\n";
    for (const char* p : {"n.bmp", "h.bmp", "p.bmp", "d.bmp", "o.bmp"}) s += std::string("画像,") + p + "\r\n";
    s += "□画像定義終了\r\n";
    for (int i = 0; i < 9; ++i) s += "見出し\r\n";
    s += "台,×,,×,絶対,\r\n" + StateLines(500, 10, 290, 40);
    for (int i = 0; i < kChildren; ++i)
        s += std::string("子,○,") + kCommands[i] + ",×,0,\r\n" + StateLines(10 + 30 * i, 5, 25, 30);
    return s + "□定義終了\r\n";
}

int ButtonX(int child) { return 510 + 30 * child + 10; }
constexpr int kButtonY = 30;

const char* const kMainScript = "<SystemIcon ON>あ<KW>い<KW>う<KW>え<KW>お<KW>";

class SystemButtonManagerTest : public StoryFixture {
protected:
    void SetUp() override {
        const Files pictures = {{"n.bmp", SolidBmp(30, 30, 200, 0, 0, 255)},
                                {"h.bmp", SolidBmp(30, 30, 0, 0, 200, 255)},
                                {"p.bmp", SolidBmp(30, 30, 200, 200, 0, 255)},
                                {"d.bmp", SolidBmp(30, 30, 90, 90, 90, 255)},
                                {"o.bmp", SolidBmp(30, 30, 250, 250, 250, 255)},
                                {"menu_base.bmp", SolidBmp(800, 600, 10, 10, 10, 0)},
                                {"menu_parts.bmp", SolidBmp(472, 100, 0, 0, 250, 255)}};
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B(kMainScript)}}, {}, pictures));
        // The second window type's table: the base alone.
        const std::string second = Definitions().substr(0, Definitions().find("子,")) + "□定義終了\r\n";
        Put("lib.arc", MakeStoredArchive({{"system1.lib", ScrambledTable(Definitions())},
                                          TestLibTables()[1],
                                          {"system1-2.lib", ScrambledTable(second)}},
                                         QM_ARC_KEY_LIB));
        ASSERT_EQ(m_App.InitFileAccess(), 1);
        m_App.GetWindow()->GetHandlerList()->Add(&m_App, 1);
        g_Mouse.Register();
        ASSERT_EQ(m_App.LoadKeyAssign(), 1);
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        m_Buttons = m_App.GetSystemButtons();
        ASSERT_EQ(m_Buttons->GetDefs().ButtonCount(), 1 + kChildren);
        m_Game->m_Settings[SystemSettings::kSkipUnread] = 1;
        m_Game->m_Settings[SystemSettings::kRightClick] = 1;
        MoveTo(10, 10);
        Frame();
    }
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        HWND w = m_App.GetWindow()->GetHandle();
        PostMessageA(w, message, wParam, lParam);
        MSG msg;
        while (PeekMessageA(&msg, w, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // A press and a release a frame apart, as a player clicks.
    void Click(int x, int y) {
        MoveTo(x, y);
        Frame();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Frame();
        Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Frame();
    }
    CSystemButtonManager* m_Buttons = nullptr;
};

TEST_F(SystemButtonManagerTest, EachButtonSendsItsWordWithoutAdvancingTheText) {
    m_App.MakeInstallDir("save");
    struct Case {
        int child;
        std::function<bool()> done;
    };
    // Skip runs through the click wait by itself; the others leave the page waiting.
    const Case cases[] = {
        {0, [&] { return m_Game->IsSkipMode() == 1; }},
        {1, [&] { return m_Game->IsAutoMode() == 1; }},
        // The backlog refuses an empty log; save, load and configuration open over the story.
        {2, [&] { return m_App.GetHistory()->IsRunning() == 0; }},
        {3, [&] { return m_App.GetSaveLoad()->GetMode() == 0 && m_App.GetSaveLoad()->IsRunning(); }},
        {4, [&] { return m_App.GetSaveLoad()->GetMode() == 1 && m_App.GetSaveLoad()->IsRunning(); }},
        {5, [&] { return m_Game->m_Confirm.quickSave == 1; }},
        {6, [&] { return m_Game->m_Confirm.quickLoad == 1; }},
        {7, [&] { return m_App.GetConfig()->IsRunning() == 1; }},
        {8, [&] { return m_Game->m_Confirm.loadChoiceSave == 1; }},
    };
    m_Game->m_Settings[SystemSettings::kQuickSaveCounter] = 0;
    Put("save\\save103.sav", B("x"));
    Put("save\\save_sel.sav", B("x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(kCommands[c.child]);
        m_Game->SetSkipMode(0);
        m_Game->SetAutoMode(0);
        const uint32_t position = m_Game->m_Script.position;
        Click(ButtonX(c.child), kButtonY);
        EXPECT_TRUE(c.done());
        // The question a button asks is answered before the next button.
        if (m_App.GetYesNoManager()->IsListed()) m_App.GetYesNoManager()->Close();
        if (c.child == 0) continue;
        // The page waits still: the decide action saw a button under the mouse.
        EXPECT_EQ(m_Game->m_Flags.clickWait, 1);
        EXPECT_EQ(m_Game->m_Script.position, position);
        CloseScreens();
    }
    // A click elsewhere advances the page.
    m_Game->SetSkipMode(0);
    m_Game->SetAutoMode(0);
    const uint32_t position = m_Game->m_Script.position;
    Click(100, 100);
    Frame();
    EXPECT_NE(m_Game->m_Script.position, position);
}

TEST_F(SystemButtonManagerTest, APressAndAReleaseOnDifferentButtonsDoNothing) {
    MoveTo(ButtonX(1), kButtonY);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ButtonX(1), kButtonY));
    Frame();
    EXPECT_EQ(m_Buttons->GetDrawnState(2), SYSBTN_PRESSED);
    MoveTo(ButtonX(0), kButtonY);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(ButtonX(0), kButtonY));
    Frame();
    Frame();
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    // Pressed and released over no button: nothing (no button -1 matched with itself).
    Click(300, 300);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    // Enter with the mouse over a button clicks it.
    MoveTo(ButtonX(1), kButtonY);
    Frame();
    Send(WM_KEYDOWN, VK_RETURN);
    Frame();
    Send(WM_KEYUP, VK_RETURN);
    Frame();
    EXPECT_EQ(m_Game->IsAutoMode(), 1);
}

TEST_F(SystemButtonManagerTest, TheStatesTheButtonsAreDrawnIn) {
    // Children follow their parent's place; hover, then lamps.
    MoveTo(ButtonX(1), kButtonY);
    Frame();
    EXPECT_EQ(m_Buttons->GetDrawnState(2), SYSBTN_HOVER);
    EXPECT_EQ(m_Buttons->GetDrawnState(1), SYSBTN_NORMAL);
    EXPECT_EQ(m_Buttons->GetDrawnState(0), SYSBTN_DISABLED);  // the base has no click
    m_Game->SetSkipMode(1);
    Frame();
    EXPECT_EQ(m_Buttons->GetDrawnState(1), SYSBTN_PRESSED);
    m_Game->SetSkipMode(0);
    // The backlog is empty; no choice save exists.
    EXPECT_EQ(m_Buttons->GetDrawnState(3), SYSBTN_NORMAL);  // its word is not "バックログ"
    EXPECT_EQ(m_Buttons->GetDrawnState(9), SYSBTN_DISABLED);
    // Hidden group: neither drawn nor hit.
    m_Buttons->SetGroupVisible(0, 0);
    Frame();
    EXPECT_EQ(m_Buttons->GetDrawnState(2), -1);
    EXPECT_EQ(m_Buttons->HitTestMouse(), -1);
    m_Buttons->SetGroupVisible(0, 1);
    // After ten idle seconds every button looks normal.
    m_Game->m_Input.lastInputTime = GetTimeMs() - 10001;
    Frame();
    EXPECT_EQ(m_Buttons->GetDrawnState(9), SYSBTN_NORMAL);
    EXPECT_EQ(m_Buttons->GetDrawnState(0), SYSBTN_NORMAL);
}

TEST_F(SystemButtonManagerTest, TheWindowTypeChoosesTheTable) {
    m_Game->RunCommand("<WinType 1>");
    EXPECT_EQ(m_Buttons->GetDefs().ButtonCount(), 1);
    m_Game->RunCommand("<WinType 0>");
    EXPECT_EQ(m_Buttons->GetDefs().ButtonCount(), 1 + kChildren);
}

TEST_F(SystemButtonManagerTest, TheMenuBarsSixButtons) {
    struct Case {
        int item;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {MENUBAR_SAVE, [&] { return m_App.GetSaveLoad()->IsRunning() == 1; }},
        {MENUBAR_LOAD, [&] { return m_App.GetSaveLoad()->IsRunning() == 1; }},
        {MENUBAR_CONFIG, [&] { return m_App.GetConfig()->IsRunning() == 1; }},
        {MENUBAR_TITLE, [&] { return m_Game->m_Confirm.titleReturn == 1; }},
        {MENUBAR_CLOSE, [&] { return m_App.GetMenuBar()->IsOpen() == 0; }},
        {MENUBAR_QUIT, [&] { return m_App.GetCloseRequest() == 1; }},
    };
    CMenuBar* bar = m_App.GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        m_Game->m_Confirm = ConfirmRequests();
        ASSERT_EQ(m_App.DoAction(ACTION_SLIDER_MENU, 0), 1);
        ASSERT_EQ(bar->IsOpen(), 1);
        const MenuBarItem& it = kMenuBarItems[c.item];
        const uint32_t position = m_Game->m_Script.position;
        MoveTo(it.x + 5, it.y + 5);
        Frame();
        EXPECT_EQ(bar->GetHovered(), c.item);
        // With the bar open every system button is disabled and none is hit.
        EXPECT_EQ(m_Buttons->GetDrawnState(2), SYSBTN_DISABLED);
        MoveTo(ButtonX(1), kButtonY);
        EXPECT_EQ(m_Buttons->HitTestMouse(), -1);
        Click(it.x + 5, it.y + 5);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(m_Game->m_Script.position, position);
        bar->Close();
        m_App.SetCloseRequest(0);
        CloseScreens();
    }
    // A right click closes the bar.
    m_App.DoAction(ACTION_SLIDER_MENU, 0);
    Send(WM_RBUTTONDOWN);
    Send(WM_RBUTTONUP);
    Frame();
    EXPECT_EQ(bar->IsOpen(), 0);
}

}  // namespace
