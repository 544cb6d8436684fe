#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/win32/AppGlobals.h"
#include "game/app/win32/GameApp.h"
#include "game/commands/core/CommandResult.h"
#include "game/story/win32/GameMain.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "screens/title/win32/Title.h"
#include "screens/yesno/win32/YesNoManager.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Every script of the cases below, in one script archive.
const std::map<std::string, std::string> kScripts = {
    // A call into another script and back, then a jump over a block.
    {"call.txt",
     "<Mov a, 1>\r\n<JumpR sub.txt, start>\r\n<Add a, 10>\r\n<Jump end>\r\n[skip]<Mov a, 999>\r\n"
     "[end]<Mul a, 2>\r\n"},
    {"sub.txt", "<Mov b, 7>\r\n[start]<Add a, 100><Return>\r\n<Mov a, -5>\r\n"},
    // A call to a label that is not there pushes nothing; a return with nothing to return to does
    // nothing; names that are no command, and families not built, are skipped.
    {"nocall.txt", "<JumpR nowhere><Return><Frobnicate 1, 2><ImageLoad 0, x.bmp><Inc a>"},
    // The last tag ends with the file's last byte and still runs.
    {"last.txt", "<Inc a><Inc a>"},
    // Arithmetic at the edges.
    {"arith.txt",
     "<Mov a, 7><Div a, 0><Mod a, 0><Mov b, -7><Mov b2, b><Div b2, 2><Mod b, 3><Mov lim, 8>"
     "<Add lim, 15><Mov big, 2147483647><Mul big, 2><Mov neg, 5><Sub neg, 10><Rnd r, 4, 4>"
     "<Dec c><Inc d><Mov nothere, 5><Inc nothere>"},
    // Strings.
    {"strings.txt", "<Mov a, 222><Mov s, a><Add s, -x><Add s, t><Mov a, s>"},
    // A jump into another script's label by "If".
    {"iffile.txt", "<Mov a, 3><If other.txt, there, a=3><Mov r, 1>"},
    {"other.txt", "<Mov r, 9>[there]<Mov r, 2>"},
    // A jump into a script that cannot be read leaves an empty script.
    {"missing.txt", "<Jump nosuch.txt, top><Inc a>"},
    // A speaker line and message text go to the current window's page.
    {"speaker.txt", "【美香】\r\nこんにちは<Inc a>"},
};

const char* kVariables =
    "type,name,value,min,max\r\n"
    ",a,0,-2147483648,2147483647\r\n"
    ",b,0,-2147483648,2147483647\r\n"
    ",b2,0,-2147483648,2147483647\r\n"
    ",c,0,-2147483648,2147483647\r\n"
    ",d,0,-2147483648,2147483647\r\n"
    ",r,0,-100,100\r\n"
    ",lim,0,0,10\r\n"
    ",neg,0,0,10\r\n"
    ",big,0,-2147483648,2147483647\r\n"
    "STR,s,\r\n"
    "STR,t,ok\r\n";

class GameMainTest : public StoryFixture {
protected:
    void SetUp() override {
        Files scripts;
        for (const auto& [name, text] : kScripts) scripts.push_back({name, B(text)});
        scripts.push_back({"main.txt", B(kScripts.at("call.txt"))});
        ASSERT_NO_FATAL_FAILURE(OpenStory(scripts, {{"variable.csv", B(kVariables)}}));
    }
    void TearDown() override { CloseStory(); }
    // Starts a story with the script and updates until the script stops.
    void Play(const char* script) {
        m_Game->StartStory(script, nullptr);
        for (int i = 0; i < 10; ++i) m_Game->Update();
    }
    int Var(const char* name) { return m_Game->Vars()->GetValue(name); }
    std::string Str(const char* name) {
        char text[256] = {};
        m_Game->Vars()->GetString(name, text, sizeof text);
        return text;
    }
    bool AtEnd() const {
        return m_Game->m_Script.position >= m_Game->m_Script.record.GetLength();
    }
};

TEST_F(GameMainTest, ScriptsRunToTheirEnd) {
    struct Case {
        const char* script;
        std::vector<std::pair<const char*, int>> values;
        const char* endsIn;  // the script current at the end
    };
    const Case cases[] = {
        {"call.txt", {{"a", 222}, {"b", 0}}, "call.txt"},
        {"nocall.txt", {{"a", 1}}, "nocall.txt"},
        {"last.txt", {{"a", 2}}, "last.txt"},
        {"arith.txt",
         {{"a", 7},       // "Div" and "Mod" by 0 store nothing
          {"b", -1},      // the remainder takes the target's sign
          {"lim", 10},    // clamped to the maximum
          {"big", -2},    // the product wraps in 32 bits
          {"neg", 0},     // clamped to the minimum
          {"r", 4},
          {"c", -1},
          {"d", 1},
          {"b2", -3}},    // division truncates toward zero
         "arith.txt"},
        {"iffile.txt", {{"r", 2}}, "other.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Play(c.script);
        EXPECT_TRUE(AtEnd());
        EXPECT_STREQ(m_Game->m_Script.record.name, c.endsIn);
        EXPECT_EQ(m_Game->m_Script.record.calls.top, 0);
        for (const auto& [name, value] : c.values) EXPECT_EQ(Var(name), value) << name;
    }
}

TEST_F(GameMainTest, ACallReturnsToTheTagAfterIt) {
    m_Game->StartStory("call.txt", nullptr);
    // Stop right after the call: the stack holds the caller and the position after its tag.
    ASSERT_EQ(m_Game->RunCommand("<Mov a, 1>"), CMD_CONTINUE);
    const int32_t after = int32_t(std::string(kScripts.at("call.txt")).find("\r\n<Add"));
    m_Game->m_Script.position = after;
    ASSERT_EQ(m_Game->RunCommand("<JumpR sub.txt, start>"), CMD_CONTINUE);
    EXPECT_STREQ(m_Game->m_Script.record.name, "sub.txt");
    EXPECT_EQ(m_Game->m_Script.record.calls.top, 1);
    EXPECT_STREQ(m_Game->m_Script.record.calls.name[0], "call.txt");
    EXPECT_EQ(m_Game->m_Script.record.calls.position[0], after);
    ASSERT_EQ(m_Game->RunCommand("<Return>"), CMD_CONTINUE);
    EXPECT_STREQ(m_Game->m_Script.record.name, "call.txt");
    EXPECT_EQ(m_Game->m_Script.position, after);
    EXPECT_EQ(m_Game->m_Script.record.calls.top, 0);
    // "JumpClear" empties the stack.
    m_Game->RunCommand("<JumpR sub.txt, start>");
    m_Game->RunCommand("<JumpClear>");
    EXPECT_EQ(m_Game->m_Script.record.calls.top, 0);
}

TEST_F(GameMainTest, IfJumpsWhenAnyGroupHolds) {
    // a = 3, b = 5; the tag jumps to [skip] or steps on. A ">" closes the tag unless it stands in
    // parentheses, so conditions with ">" are written in them.
    struct Case {
        const char* conditions;
        bool jumps;
    };
    const Case cases[] = {
        {"a=3", true},           {"a==3", true},          {"(a=>3)", true},
        {"a!=3", false},         {"a<=3", true},          {"(a>=4)", false},
        {"(a>=3)", true},        {"a<5", true},           {"(a>3)", false},
        {"(a>2)", true},         {"(a<>3)", false},       {"a=3, |, b=4", true},
        {"a=2, |, b=5", true},   {"a=2, |, b=4", false},  {"a=3, &, b=4", false},
        {"a=3, &, b=5", true},   {"(a = 3)", true},       {"a=b", false},
        {"a<b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conditions);
        m_Game->StartStory("call.txt", nullptr);
        m_Game->Vars()->SetValue("a", 3, 0);
        m_Game->Vars()->SetValue("b", 5, 0);
        const int32_t before = m_Game->m_Script.position;
        const std::string tag = std::string("<If skip, ") + c.conditions + ">";
        EXPECT_EQ(m_Game->RunCommand(tag.c_str()), CMD_CONTINUE);
        const int32_t skip = CScriptParser::FindLabel(m_Game->m_Script.record, "skip");
        EXPECT_EQ(m_Game->m_Script.position, c.jumps ? skip : before);
    }
}

TEST_F(GameMainTest, StringVariables) {
    Play("strings.txt");
    // "Mov" of a numeric variable to a string stores its decimal text; "Add" appends a text or a
    // string variable; a string variable read as a number is its name's integer value.
    EXPECT_EQ(Str("s"), "222-xok");
    EXPECT_EQ(Var("a"), 0);
}

TEST_F(GameMainTest, AMissingScriptIsLoggedAndTheStoryStops) {
    Play("missing.txt");
    EXPECT_STREQ(m_Game->m_Script.record.name, "nosuch.txt");
    EXPECT_EQ(m_Game->m_Script.record.GetLength(), 0);
    EXPECT_EQ(Var("a"), 0);
    EXPECT_NE(LogText().find("nosuch.txt"), std::string::npos);
    // The story can still be left: back to the title's menu.
    m_Game->LeaveStory();
    EXPECT_FALSE(Listed(m_Game));
    EXPECT_TRUE(Listed(m_App.GetTitle()));
    EXPECT_EQ(m_App.GetTitle()->GetTitleState(), TITLE_RETURN);
    m_App.GetTitle()->End();
}

TEST_F(GameMainTest, TextGoesToTheCurrentWindowsPage) {
    Play("speaker.txt");
    EXPECT_EQ(Var("a"), 1);
    const MessagePage& page = m_Game->GetWindowState(-1)->page;
    EXPECT_STREQ(page.speaker, "美香");
    EXPECT_EQ(page.cellCount, 5);  // the line break after "】" is not text
}

TEST_F(GameMainTest, ReturnModeSetsTheSceneVariablesAndTheDemoReturns) {
    m_Game->StartStory("call.txt", nullptr);
    m_Game->SetReturnMode(RETURN_MUSIC_ROOM);
    EXPECT_EQ(Var("g_scene_mode"), 0);  // not in the table: nothing is stored
    m_Game->StartDemo("sub.txt", "start");
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_DEMO);
    EXPECT_EQ(m_Game->IsDemoRunning(), 1);
    m_Game->EndDemo();
    EXPECT_EQ(m_Game->GetReturnMode(), RETURN_MUSIC_ROOM);
    EXPECT_EQ(m_Game->IsDemoRunning(), 0);
    EXPECT_STREQ(m_Game->m_Script.record.name, "sub.txt");
    EXPECT_EQ(m_Game->m_Script.position,
              CScriptParser::FindLabel(m_Game->m_Script.record, "start"));
}

TEST_F(GameMainTest, WindowMessagesBecomeRequests) {
    m_Game->StartStory("call.txt", nullptr);
    // The story listens once its opening fade has ended.
    m_App.GetUpdateCross()->Finish();
    struct Case {
        UINT message;
        WPARAM wParam;
        int32_t decide, keyDirection, leftHeld;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_LEFT, CLICK_NONE, KEY_DIR_LEFT, 0},
        {WM_KEYDOWN, VK_RIGHT, CLICK_NONE, KEY_DIR_RIGHT, 0},
        {WM_KEYDOWN, VK_UP, CLICK_NONE, KEY_DIR_UP, 0},
        {WM_KEYDOWN, VK_DOWN, CLICK_NONE, KEY_DIR_DOWN, 0},
        {WM_LBUTTONDOWN, 0, CLICK_PRESSED, KEY_DIR_NONE, 1},
        {WM_LBUTTONUP, 0, CLICK_NONE, KEY_DIR_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_Game->m_Input = StoryInput();
        Send(c.message, c.wParam);
        EXPECT_EQ(m_Game->m_Input.decide, c.decide);
        EXPECT_EQ(m_Game->m_Input.keyDirection, c.keyDirection);
        EXPECT_EQ(m_Game->m_Input.leftHeld, c.leftHeld);
        EXPECT_NE(m_Game->m_Input.lastInputTime, 0u);
    }
    // A held press settles to held, a click to none.
    m_Game->m_Input = StoryInput();
    Send(WM_LBUTTONDOWN);
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Input.decide, CLICK_HELD);
    m_Game->OnDecide(0);
    EXPECT_EQ(m_Game->m_Input.decide, CLICK_RELEASED);
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Input.decide, CLICK_NONE);
    // A right click toggles the windows by default and is consumed.
    ASSERT_EQ(m_Game->m_Windows.hidden, 0);
    Send(WM_RBUTTONUP);
    EXPECT_EQ(m_Game->m_Windows.hidden, 1);
    // With the windows hidden, a released decide shows them and posts nothing.
    m_Game->OnDecide(0);
    EXPECT_EQ(m_Game->m_Windows.hidden, 0);
    EXPECT_EQ(m_Game->m_Input.decide, CLICK_NONE);
}

TEST_F(GameMainTest, AClickWaitEndsOnAClickAfterThePageIsShown) {
    m_Game->StartStory("call.txt", nullptr);
    MessageWindowState* w = m_Game->GetWindowState(-1);
    m_App.GetMessageText()->AppendText(&w->page, "ab", 2);
    m_Game->m_Flags.clickWait = 1;
    const int32_t at = m_Game->m_Script.position;
    // A press alone neither completes nor advances.
    m_Game->OnDecide(1);
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Flags.clickWait, 1);
    // The first click completes the page, the second advances; the script waits until then.
    m_Game->OnDecide(0);
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Flags.clickWait, 1);
    EXPECT_EQ(w->page.revealCount, w->page.cellCount);
    EXPECT_EQ(m_Game->m_Script.position, at);
    m_Game->OnDecide(0);
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Flags.clickWait, 0);
    m_Game->Update();
    EXPECT_TRUE(AtEnd());
}

TEST_F(GameMainTest, ATimedWaitHoldsTheScriptUntilItsTimeIsUp) {
    m_Game->StartStory("call.txt", nullptr);
    m_Game->SetTimedWait(FramesToMs(3));
    m_Game->Update();
    EXPECT_EQ(m_Game->m_Script.position, 0);
    const DWORD start = GetTickCount();
    while (m_Game->IsTimedWaitRunning() && GetTickCount() - start < 5000) Sleep(5);
    m_Game->Update();
    EXPECT_TRUE(AtEnd());
    EXPECT_EQ(Var("a"), 222);
}

TEST_F(GameMainTest, SettingsAndGlobalsSurviveInTheSystemDataFile) {
    m_Game->StartStory("call.txt", nullptr);
    ASSERT_EQ(m_Game->WriteSystemData("option.dat"), 1);
    std::ifstream f(m_Dir + "sys\\option.dat", std::ios::binary);
    ASSERT_TRUE(f);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    const size_t n = 9, m = 2;
    EXPECT_EQ(bytes.size(), 8 + n * 48 + m * 292 + 352 + 126);
    EXPECT_EQ(m_Game->ReadSystemData("option.dat"), 1);
    EXPECT_EQ(m_Game->ReadSystemData("none.dat"), 0);
}

TEST_F(GameMainTest, ReleasingTwiceFreesNothingTwice) {
    m_Game->StartStory("call.txt", nullptr);
    m_Game->LeaveStory();
    m_Game->CloseStory();
    m_Game->CloseStory();
    EXPECT_EQ(m_Game->m_Script.record.GetLength(), 0);
}

TEST_F(GameMainTest, TheBackToTitleQuestionIsAskedAndItsAnswerTaken) {
    CYesNoManager* box = m_App.GetYesNoManager();
    struct Case {
        int confirm;  // settings int 4: 0 answers yes at once
        int answer;   // the player's answer when the box is shown
        bool leaves;
    } cases[] = {{1, YESNO_ANSWER_NO, false}, {1, YESNO_ANSWER_YES, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirm * 10 + c.answer);
        ASSERT_NO_FATAL_FAILURE(Begin("last.txt"));
        (*m_Game->GetSettings())[SystemSettings::kConfirmBoxes] = c.confirm;
        m_Game->AskTitleReturn();
        EXPECT_EQ(box->IsOpen(), c.confirm);
        if (box->IsOpen()) {
            box->Close();
            box->SetAnswer(c.answer);
        }
        m_Game->Update();
        EXPECT_EQ(m_Game->m_Confirm.titleReturn, 0);
        EXPECT_EQ(Listed(m_App.GetTitle()), c.leaves);
        EXPECT_EQ(Listed(m_Game), !c.leaves);
        m_App.GetTitle()->End();
        m_Game->CloseStory();
    }
}

}  // namespace
