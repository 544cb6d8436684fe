/*
 * Loads variables, scripts and read flags by name from archives written to a test installation,
 * and checks both the results and the lines that failures leave in its log. SetUp writes the
 * archives first, then publishes the application through g_pApp, then opens file access. The
 * parser and the read flags read through the fixture's shared source, while the variable table is
 * given nothing but a file name.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/script/core/NumList.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptParser.h"
#include "game/app/win32/GameApp.h"
#include "game/script/win32/GameScriptSource.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"

namespace {

// A stored archive holding one file (none when name is empty).
std::vector<uint8_t> OneFileArchive(const std::string& name, const std::string& text,
                                    const char* key) {
    // With an empty name the text is ignored and the archive gets a count of zero and no entries.
    if (name.empty()) return MakeArchive(0, 0, {}, key);
    uint32_t size = uint32_t(text.size());
    return MakeArchive(1, 0, {{name, size, size, 8 + 44}}, key,
                       std::vector<uint8_t>(text.begin(), text.end()));
}

// An installation whose script archive holds "main.txt" and whose data archive holds the
// variable table, opened through the application's file access.
class ScriptFilesLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = MakeTestInstallation(m_App, "qm_sfl_");
        ASSERT_FALSE(m_Dir.empty());
        WriteBytes(m_Dir + "script.arc",
                   OneFileArchive("main.txt", "<KW>a<KW>[l]<SltAdd x>", QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "data.arc",
                   OneFileArchive("variable.csv", "h\r\n,score,3,0,9\r\nSTR,who,美香\r\n",
                                  QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "sound.arc", OneFileArchive("", "", QM_ARC_KEY_MAIN));
        WriteBytes(m_Dir + "lib.arc", OneFileArchive("", "", QM_ARC_KEY_LIB));
        for (const char* n : CGameApp::kSubArcNames)
            WriteBytes(m_Dir + n, OneFileArchive("", "", QM_ARC_KEY_MAIN));
        // Neither CNumList nor m_Source is handed the application, so this global is their link to
        // m_App.
        g_pApp = &m_App;
        ASSERT_EQ(m_App.InitFileAccess(), 1);
    }
    void TearDown() override {
        // m_App is a member and dies with the fixture, so the global must not outlast the test.
        g_pApp = nullptr;
        RemoveTestInstallation(m_Dir);
    }
    std::string LogText() { return ReadInstallationLog(m_Dir); }
    std::string m_Dir;
    CGameApp m_App;
    CGameScriptSource m_Source;
};

TEST_F(ScriptFilesLoadTest, VariablesFromTheDataArchive) {
    CNumList vars;
    ASSERT_EQ(vars.Load(CNumList::kFileName), 1);
    // The number comes from the third field of ",score,3,0,9"; the row that starts with STR makes
    // a string variable instead.
    EXPECT_EQ(vars.GetValue("score"), 3);
    char who[32];
    ASSERT_EQ(vars.GetString("who", who, sizeof who), 1);
    EXPECT_STREQ(who, "美香");
    // A failed load also empties the table, so score and who from the first load are gone.
    EXPECT_EQ(vars.Load("none.csv"), 0);
    EXPECT_EQ(vars.GetCount() + vars.GetStringCount(), 0);
    EXPECT_NE(LogText().find("[none.csv]"), std::string::npos);
}

TEST_F(ScriptFilesLoadTest, ScriptsFromTheScriptArchive) {
    CScriptParser parser;
    parser.SetSource(&m_Source);
    ScriptRecord record;
    // The name is found although its case differs from the stored "main.txt".
    ASSERT_EQ(parser.LoadScript("MAIN.TXT", &record), 1);
    EXPECT_EQ(std::string(record.text.begin(), record.text.end()), "<KW>a<KW>[l]<SltAdd x>");
    // The record still holds the first script here; a failed load has to clear it.
    EXPECT_EQ(parser.LoadScript("none.txt", &record), 0);
    EXPECT_EQ(record.GetLength(), 0);
    EXPECT_NE(LogText().find("[none.txt]"), std::string::npos);
}

TEST_F(ScriptFilesLoadTest, ReadFlagsInTheSysFolder) {
    CReadFlagManager flags;
    flags.SetSource(&m_Source);
    // The flag table takes its shape from the scripts in the archive, so it is built before flags
    // are loaded into it.
    ASSERT_EQ(flags.Build(*m_App.GetArchive(CGameApp::kArcScript)), 1);
    EXPECT_EQ(flags.Load(CReadFlagManager::kFileName), 1);  // no file yet
    flags.SeekScript("main.txt", 0);
    flags.NextMessage();
    // The seek starts at message 0 and NextMessage moves on by one, so the flag set is the one at
    // index 1.
    ASSERT_EQ(flags.MarkCurrentRead(), 1);
    ASSERT_EQ(flags.Save(CReadFlagManager::kFileName), 1);  // makes the folder
    const std::string path = m_Dir + "sys\\kidoku.dat";
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // A second manager starts with no marks of its own, so the flag seen below can come only from
    // the saved file.
    CReadFlagManager again;
    again.SetSource(&m_Source);
    again.Build(*m_App.GetArchive(CGameApp::kArcScript));
    ASSERT_EQ(again.Load(CReadFlagManager::kFileName), 1);
    EXPECT_EQ(again.GetEntry(0).messages, (std::vector<uint8_t>{0, 1}));

    // A file of another table: the mismatch goes to the game's error log.
    WriteBytes(path, {0, 0, 0, 0, 9, 0, 0, 0});
    EXPECT_EQ(again.Load(CReadFlagManager::kFileName), 0);
    // The rejected file also drops the flags loaded before it: {0, 1} goes back to {0, 0}.
    EXPECT_EQ(again.GetEntry(0).messages, (std::vector<uint8_t>{0, 0}));
    EXPECT_NE(LogText().find(CReadFlagManager::kTextMismatch), std::string::npos);
}

}  // namespace
