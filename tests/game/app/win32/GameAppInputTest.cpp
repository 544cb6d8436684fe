// The game's input through real window messages: posted to the application's window and
// dispatched to its listeners as the message pump does, with the story running.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "engine/app/win32/Mouse.h"
#include "game/app/win32/GameApp.h"
#include "game/input/core/KeyAssign.h"
#include "game/story/win32/GameMain.h"
#include "screens/menubar/win32/MenuBar.h"
#include "screens/sysbutton/win32/SystemButtonManager.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Pages that wait for a click, with the system buttons shown.
std::string PagesScript() {
    std::string s = "<SystemIcon ON>";
    for (int i = 0; i < 40; ++i) s += "あ<KW>";
    return s;
}

// One action per slot, each with an effect the test can see.
const char* kKeyTable =
    "入力,動作\r\n"
    "ホイール奥,スライダーメニュー\r\n"  // 0
    "中,ゲーム終了\r\n"                  // 1
    "左,決定\r\n"                        // 2
    "右,取消\r\n"                        // 3
    "Enter,オート\r\n"                   // 4
    "Space,ウィンドウ消去\r\n"           // 5
    "Ctrl,スキップ２\r\n"                // 6
    "Shift,\r\n"                         // 7
    "BackSpace,メニューを閉じる\r\n"     // 8
    "Delete,\r\nInsert,\r\nHome,\r\nEnd,\r\nPageUp,\r\nPageDown,\r\n空き,\r\n"
    "F1,タイトルへ戻る\r\n";             // 16

const char* kVariables = "type,name,value,min,max\r\n,g_ex_story,0,0,1\r\n";

class GameAppInputTest : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStory({{"main.txt", B(PagesScript())}},
                                          {{"variable.csv", B(kVariables)}}));
        // The application and the mouse listen first, as the engine's run registers them.
        m_App.GetWindow()->GetHandlerList()->Add(&m_App, 1);
        g_Mouse.Register();
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        ASSERT_EQ(m_App.GetKeyAssign()->Load(kKeyTable, uint32_t(std::strlen(kKeyTable))), 1);
        m_Game->m_Settings[SystemSettings::kSkipUnread] = 1;
        m_Game->m_Settings[SystemSettings::kSkipWhileHeld] = 0;
        // The right button's own handling opens the save screen, which refuses: only the
        // cancel action is seen.
        m_Game->m_Settings[SystemSettings::kRightClick] = 1;
        Frame();
    }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        PostMessageA(m_App.GetWindow()->GetHandle(), message, wParam, lParam);
    }
    // What the message pump does, for every queued message.
    void Dispatch() {
        MSG msg;
        while (PeekMessageA(&msg, m_App.GetWindow()->GetHandle(), 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
};

TEST_F(GameAppInputTest, KeysAndButtonsRunTheirActionOnRelease) {
    CSystemButtonManager* buttons = m_App.GetSystemButtons();
    struct Case {
        const char* what;
        UINT down, up;
        WPARAM key;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"left: decide", WM_LBUTTONDOWN, WM_LBUTTONUP, 0,
         [&] { return m_Game->m_Input.decide == CLICK_RELEASED; }},
        {"right: cancel", WM_RBUTTONDOWN, WM_RBUTTONUP, 0,
         [&] { return m_Game->m_Input.cancel == CLICK_RELEASED; }},
        {"Enter: auto", WM_KEYDOWN, WM_KEYUP, VK_RETURN, [&] { return m_Game->IsAutoMode() == 1; }},
        {"Space: windows hidden", WM_KEYDOWN, WM_KEYUP, VK_SPACE,
         [&] { return m_Game->m_Windows.hidden == 1; }},
        {"BackSpace: system buttons hidden", WM_KEYDOWN, WM_KEYUP, VK_BACK,
         [&] { return buttons->IsHidden() == 1; }},
        {"F1: back to title asked", WM_KEYDOWN, WM_KEYUP, VK_F1,
         [&] { return m_Game->m_Confirm.titleReturn == 1; }},
        {"middle: quit", WM_MBUTTONDOWN, WM_MBUTTONUP, 0,
         [&] { return m_App.GetCloseRequest() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Game->m_Input = StoryInput();
        Send(c.down, c.key);
        EXPECT_FALSE(c.done()) << "ran on the press";
        // A held key repeats its press; the action still waits for the release.
        if (c.down == WM_KEYDOWN) Send(c.down, c.key);
        EXPECT_FALSE(c.done());
        Send(c.up, c.key);
        EXPECT_TRUE(c.done());
        // What the action opened (the back-to-title question; the right button opens the save
        // screen, as the setting says) is closed again.
        CloseScreens();
    }
    // A second release toggles back: the repeated presses ran nothing.
    Send(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    // Keys that feed no slot, or a slot without an action, do nothing.
    m_Game->m_Input = StoryInput();
    Send(WM_KEYUP, 'A');
    Send(WM_KEYUP, VK_SHIFT);
    EXPECT_EQ(m_Game->m_Input.decide, CLICK_NONE);
}

TEST_F(GameAppInputTest, HoldToSkipAndToggledSkip) {
    m_Game->m_Settings[SystemSettings::kSkipWhileHeld] = 1;
    Send(WM_KEYDOWN, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 1);
    EXPECT_EQ(m_App.GetSystemButtons()->GetSkipLamp(), 1);
    Send(WM_KEYUP, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    EXPECT_EQ(m_App.GetSystemButtons()->GetSkipLamp(), 0);
    m_Game->m_Settings[SystemSettings::kSkipWhileHeld] = 0;
    Send(WM_KEYDOWN, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    Send(WM_KEYUP, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 1);
    Send(WM_KEYUP, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
    // With the system buttons hidden skip is refused.
    m_App.GetSystemButtons()->SetGroupVisible(0, 0);
    Send(WM_KEYUP, VK_CONTROL);
    EXPECT_EQ(m_Game->IsSkipMode(), 0);
}

TEST_F(GameAppInputTest, TheWheel) {
    HWND w = m_App.GetWindow()->GetHandle();
    const WPARAM away = MAKEWPARAM(0, WHEEL_DELTA), toward = MAKEWPARAM(0, uint16_t(-WHEEL_DELTA));
    // With the setting off the wheel is left to the default handling.
    m_Game->m_Settings[SystemSettings::kWheel] = 0;
    EXPECT_EQ(m_App.WndProc(w, WM_MOUSEWHEEL, toward, 0), 0);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    m_Game->m_Settings[SystemSettings::kWheel] = 1;
    // Toward the user: a released Enter (here auto), swallowed during a choice menu.
    m_Game->m_Choice.running = 1;
    EXPECT_EQ(m_App.WndProc(w, WM_MOUSEWHEEL, toward, 0), 1);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    m_Game->m_Choice.running = 0;
    Send(WM_MOUSEWHEEL, toward);
    EXPECT_EQ(m_Game->IsAutoMode(), 1);
    // Away: slot 0 (here the menu bar).
    EXPECT_EQ(m_App.WndProc(w, WM_MOUSEWHEEL, away, 0), 1);
    EXPECT_EQ(m_App.GetMenuBar()->IsOpen(), 1);
    m_App.GetMenuBar()->Close();
}

TEST_F(GameAppInputTest, AClickWhosePressAndReleaseAreBothQueuedIsLost) {
    m_Game->m_Input = StoryInput();
    Post(WM_LBUTTONDOWN);
    Post(WM_LBUTTONUP);
    Dispatch();
    EXPECT_NE(m_Game->m_Input.decide, CLICK_RELEASED);
    // Queued key presses go too; the middle button flushes nothing.
    Post(WM_MBUTTONDOWN);
    Post(WM_KEYDOWN, VK_RETURN);
    Post(WM_KEYUP, VK_RETURN);
    Dispatch();
    EXPECT_EQ(m_Game->IsAutoMode(), 1);
    Post(WM_RBUTTONDOWN);
    Post(WM_KEYDOWN, VK_RETURN);
    Post(WM_RBUTTONUP);
    Dispatch();
    EXPECT_EQ(m_Game->m_Input.cancel, CLICK_NONE);
}

TEST_F(GameAppInputTest, NothingRunsWhileTheYesNoBoxIsListed) {
    CYesNoManager* box = m_App.GetYesNoManager();
    m_App.GetTaskList()->AddTask(box, TASK_PRI_DIALOG);
    Send(WM_KEYDOWN, VK_RETURN);
    Send(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
    EXPECT_EQ(m_App.DoAction(ACTION_QUIT, 0), 0);
    EXPECT_EQ(m_App.GetCloseRequest(), 0);
    m_App.GetTaskList()->Remove(box);
    EXPECT_EQ(m_App.DoAction(ACTION_AUTO, 0), 1);
    EXPECT_EQ(m_Game->IsAutoMode(), 1);
}

TEST_F(GameAppInputTest, ActionsOfTheStory) {
    // What the actions do that no key of this table carries.
    struct Case {
        int code;
        int result;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {ACTION_SKIP, 1, [&] { return m_Game->IsSkipMode() == 1; }},
        {ACTION_SKIP, 1, [&] { return m_Game->IsSkipMode() == 0; }},
        {ACTION_SKIP2, 0, [&] { return m_Game->IsSkipMode() == 1; }},  // toggled, then no action
        {ACTION_SKIP2, 0, [&] { return m_Game->IsSkipMode() == 0; }},
        {ACTION_QUICK_SAVE, 1, [&] { return m_Game->m_Confirm.quickSave == 1; }},
        // No quick save and no choice save exist: no question.
        {ACTION_QUICK_LOAD, 1, [&] { return m_Game->m_Confirm.quickLoad == 0; }},
        {ACTION_LAST_CHOICE, 1, [&] { return m_Game->m_Confirm.loadChoiceSave == 0; }},
        {ACTION_SLIDER_MENU, 1, [&] { return m_App.GetMenuBar()->IsOpen() == 1; }},
        {ACTION_MENU, 1, [] { return true; }},
        {ACTION_NONE, 0, [] { return true; }},
        {34, 0, [] { return true; }},
    };
    // A question an action asks is answered (the box closed) before the next action.
    CYesNoManager* box = m_App.GetYesNoManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(m_App.DoAction(c.code, 0), c.result);
        EXPECT_TRUE(c.done());
        if (box->IsListed()) box->Close();
    }
    m_App.GetMenuBar()->Close();
    // The newest quick save (counter 2: number 97) and the choice save are asked about.
    m_Game->m_Settings[SystemSettings::kQuickSaveCounter] = 2;
    m_App.MakeInstallDir("save");
    Put("save\\save97.sav", B("x"));
    Put("save\\save_sel.sav", B("x"));
    EXPECT_EQ(m_App.DoAction(ACTION_QUICK_LOAD, 0), 1);
    EXPECT_EQ(m_Game->m_Confirm.quickLoad, 1);
    if (box->IsListed()) box->Close();
    EXPECT_EQ(m_App.DoAction(ACTION_LAST_CHOICE, 0), 1);
    EXPECT_EQ(m_Game->m_Confirm.loadChoiceSave, 1);
    // While "g_ex_story" is 1 no released action runs.
    m_Game->Vars()->SetValue("g_ex_story", 1, 1);
    EXPECT_EQ(m_App.DoAction(ACTION_AUTO, 0), 0);
    EXPECT_EQ(m_Game->IsAutoMode(), 0);
}

TEST_F(GameAppInputTest, TheKeyTableOfTheInstallationIsLoaded) {
    // The test installation's table: left decides, right cancels.
    EXPECT_EQ(m_App.LoadKeyAssign(), 1);
    EXPECT_EQ(m_App.GetKeyAssign()->GetAction(SLOT_LEFT), ACTION_DECIDE);
    EXPECT_EQ(m_App.GetKeyAssign()->GetAction(SLOT_RIGHT), ACTION_CANCEL);
    EXPECT_EQ(m_App.GetKeyAssign()->GetAction(SLOT_SPACE), ACTION_NONE);
}

}  // namespace
