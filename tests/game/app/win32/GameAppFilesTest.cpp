/*
 * Exercises the file side of CGameApp on a temporary installation: opening archives, reading
 * entries, logging failures, and the paths, movie switch and clipboard around it. The fixture
 * writes a full set of archives; a test replaces some of them with Put and then calls
 * InitFileAccess, which has to come before archive reads. Reads go to the slot asked for, while
 * FindImageArchive and FindSoundArchive search several archives in a fixed order. Failures end up
 * in the error log, which the tests compare line by line without time stamps. The last test drives
 * CGameErrorLog alone, with its own window and file.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/win32/GameApp.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tests/game/app/win32/GameAppTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A stored archive scrambled with key.
Bytes Archive(const std::vector<std::pair<std::string, std::string>>& files, const char* key) {
    std::vector<std::pair<std::string, Bytes>> bytes;
    for (const auto& f : files) bytes.emplace_back(f.first, Text(f.second));
    return MakeStoredArchive(bytes, key);
}

// An application with an installation folder of its own and every archive present; it is the
// global application but has no window.
class GameAppFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = MakeTestInstallation(m_App, "qm_gaf_");
        ASSERT_FALSE(m_Dir.empty());
        WriteInstallationArchives(m_Dir);
        g_pApp = &m_App;
    }
    void TearDown() override {
        // Reset first, so the global does not point at an application whose folder is gone.
        g_pApp = nullptr;
        RemoveTestInstallation(m_Dir);
    }
    // Replaces a file of the installation; an archive has to be put there before InitFileAccess
    // opens it.
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(m_Dir + name, bytes); }
    void PutText(const std::string& name, const std::string& text) { Put(name, Text(text)); }
    // The error log's lines without their time stamps.
    std::vector<std::string> Log() {
        // A log that was not written gives no lines, because the failed open inserts nothing into
        // the stream.
        std::ifstream f(m_Dir + "GameErrorLog.txt", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        std::vector<std::string> lines;
        std::string line;
        std::istringstream in(ss.str());
        while (std::getline(in, line)) {
            // The file is read in binary, so the carriage return is still at the end of the line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_TRUE(std::regex_search(line, std::regex("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d : ")))
                << line;
            // A stamp such as "2024/03/05 07:09 : " is 10 + 1 + 5 + 3 = 19 characters.
            lines.push_back(line.size() > 19 ? line.substr(19) : line);
        }
        return lines;
    }
    // The buffer that ReadFile hands out has to be released by the caller. It is copied by its
    // size, so zero bytes inside it would survive, and then freed.
    std::string Read(const char* name, int slot, int* result) {
        char* buffer = nullptr;
        int size = -1;
        *result = m_App.ReadFile(name, slot, &buffer, &size);
        std::string s = *result ? std::string(buffer, size_t(size)) : "";
        CGameApp::FreeBuffer(&buffer);
        return s;
    }
    // Names are appended without a separator, so it has to end in a backslash.
    std::string m_Dir;
    CGameApp m_App;
};

TEST_F(GameAppFilesTest, ArchivesOpenWithTheKeysOfTheirSlots) {
    // The event list skips its first three lines as headers, so ev02 gets index 1. The shortcut
    // list skips one line, and the last field of its row is y.
    Put("data.arc", Archive({{"イベントＣＧリスト.csv", "h\r\nh\r\nh\r\nev01\r\nev02\r\n"},
                             {"省略.csv", "h\r\nmika,,st.bmp,face.bmp,3,4\r\n"}},
                            QM_ARC_KEY_MAIN));
    Put("se.arc", Archive({{"ok.ogg", "sound"}}, QM_ARC_KEY_MAIN));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    int result = 0;
    // Names are matched without regard to case: the same entry is found below in lower case.
    EXPECT_EQ(Read("SYSTEM2.LIB", CGameApp::kArcLib, &result), "keys");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Read("ok.ogg", CGameApp::kArcSound, &result), "sound");
    EXPECT_EQ(m_App.GetFileSize("system2.lib", CGameApp::kArcLib), 4);
    EXPECT_EQ(m_App.Exists("system2.lib", CGameApp::kArcLib), 1);
    // The lookup stays within its slot, so the name is not found in the data archive.
    EXPECT_EQ(m_App.Exists("system2.lib", CGameApp::kArcData), 0);
    // The start-up lists come from the data archive.
    EXPECT_EQ(m_App.GetEventCgList()->Load(CEventCgList::kFileName), 1);
    EXPECT_EQ(m_App.GetEventCgList()->Find("EV02"), 1);
    EXPECT_EQ(m_App.GetImageShortcutList()->Load(CImageShortcutList::kFileName), 1);
    ASSERT_NE(m_App.GetImageShortcutList()->Find("mika"), nullptr);
    EXPECT_EQ(m_App.GetImageShortcutList()->Find("mika")->y, 4);
    EXPECT_TRUE(Log().empty());
    char date[64] = {};
    EXPECT_EQ(m_App.FormatArchiveDate(CGameApp::kArcData, date, sizeof date), 1);
    // The two dots inside the parentheses are the two bytes of one Shift-JIS weekday character.
    // Month and day may be padded with a blank.
    EXPECT_TRUE(std::regex_match(date, std::regex("\\d{4}/[ \\d]\\d/[ \\d]\\d\\(..\\) \\d\\d:\\d\\d")))
        << date;
}

TEST_F(GameAppFilesTest, FailedReadsAreLoggedWithTheName) {
    // The sound is only in the main sound archive, which is never searched.
    Put("sound.arc", Archive({{"bgm01.ogg", "x"}}, QM_ARC_KEY_MAIN));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    // Starts as 1 so that the 0 expected below must come from ReadFile.
    int result = 1;
    EXPECT_EQ(Read("nothing.csv", CGameApp::kArcData, &result), "");
    EXPECT_EQ(result, 0);
    Read("bgm01.ogg", CGameApp::kArcSound, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_App.GetEventCgList()->Load(CEventCgList::kFileName), 0);
    // A list that failed to load is empty, so a search gives -1.
    EXPECT_EQ(m_App.GetEventCgList()->Find("x"), -1);
    // The shortcut list is asked for quietly.
    EXPECT_EQ(m_App.GetImageShortcutList()->Load(CImageShortcutList::kFileName), 0);
    // Four reads have failed, but only three lines are expected. The messages differ because the
    // data reads fail when the size is asked for and the sound read when its archive is searched
    // for.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "[×]ファイルのサイズが取得できませんでした [nothing.csv]",
                         "[×]ファイルがアーカイブファイル内に見つかりませんでした [bgm01.ogg]",
                         "[×]ファイルのサイズが取得できませんでした [イベントＣＧリスト.csv]"}));
}

TEST_F(GameAppFilesTest, DamagedArchivesAreLogged) {
    PutText("script.arc", "junk");  // a main archive: logged, the game goes on without it
    Bytes lying = Archive({{"a.bmp", "picture"}}, QM_ARC_KEY_MAIN);
    lying.resize(lying.size() - 3);  // its entry runs past the end of the file
    Put("effect.arc", lying);
    Put("ev2.arc", Bytes{1, 0, 0, 0, 0, 0, 0, 0});  // one entry, no index
    // One bad archive does not stop the others from being tried: the result is 0, yet the log goes
    // on to ev2.arc.
    EXPECT_EQ(m_App.InitFileAccess(), 0);
    EXPECT_EQ(m_App.FindImageArchive("a.bmp"), nullptr);
    // A broken index gives two lines, the second saying that the archive has no data. A broken
    // entry gives one line with the entry's name.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "[×]アーカイブの索引が壊れています [" + m_Dir + "script.arc]",
                         "[×]アーカイブデータがありませんでした [" + m_Dir + "script.arc]",
                         "[×]アーカイブの項目が壊れています [a.bmp]",
                         "[×]アーカイブの索引が壊れています [" + m_Dir + "ev2.arc]",
                         "[×]サブアーカイブデータがありませんでした [" + m_Dir + "ev2.arc]"}));
}

TEST_F(GameAppFilesTest, PicturesAndSoundsAreSearchedInTheirOrder) {
    Put("ev1.arc", Archive({{"ev01.bmp", "1"}, {"only1.bmp", "1"}}, QM_ARC_KEY_MAIN));
    Put("ev2.arc", Archive({{"ev01.bmp", "2"}}, QM_ARC_KEY_MAIN));
    Put("bg.arc", Archive({{"ok.ogg", "bg"}}, QM_ARC_KEY_MAIN));
    Put("vo.arc", Archive({{"ok.ogg", "vo"}}, QM_ARC_KEY_MAIN));
    Put("se.arc", Archive({{"OK.OGG", "se"}}, QM_ARC_KEY_MAIN));
    ASSERT_EQ(m_App.InitFileAccess(), 1);
    EXPECT_EQ(m_App.FindImageArchive("ev01.bmp"), m_App.GetSubArchive(3));  // ev2 before ev1
    EXPECT_EQ(m_App.FindImageArchive("only1.bmp"), m_App.GetSubArchive(2));
    // ok.ogg lies in bg, vo and se. The picture search returns bg and the sound search se, so the
    // two cover different archives and the extension does not decide. The entry in se is stored in
    // upper case and is still found.
    EXPECT_EQ(m_App.FindImageArchive("ok.ogg"), m_App.GetSubArchive(5));
    EXPECT_EQ(m_App.FindSoundArchive("ok.ogg"), m_App.GetSubArchive(7));  // se before vo
    EXPECT_EQ(m_App.FindImageArchive("none.bmp"), nullptr);
}

TEST_F(GameAppFilesTest, MovieIniSwitchesMoviesOffWithTheWordOffOnly) {
    EXPECT_EQ(m_App.IsMovieEnabled(), 1);  // no file
    struct Case {
        const char* text;
        int enabled;
    } cases[] = {{"off", 0}, {"off\r\n", 0}, {"  off  trailing", 0}, {"OFF", 1},
                 {"offline", 1}, {"", 1}, {"on", 1}};
    // The results fit a comparison of the first blank-separated word with "off", case included: "
    // off  trailing" switches movies off, "offline" does not.
    for (const auto& c : cases) {
        PutText("movie.ini", c.text);
        EXPECT_EQ(m_App.IsMovieEnabled(), c.enabled) << c.text;
    }
}

TEST_F(GameAppFilesTest, InstallationPaths) {
    char path[MAX_PATH];
    m_App.GetInstallFilePath("sys", sizeof path, path);
    EXPECT_EQ(std::string(path), m_Dir + "sys");
    EXPECT_EQ(m_App.MakeInstallDir("sys"), 1);
    EXPECT_EQ(m_App.MakeInstallDir("sys"), 1);  // already there
    EXPECT_EQ(GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // Eight bytes leave room for seven characters and the terminator; a longer path is cut, not
    // refused.
    char small[8];
    m_App.GetInstallFilePath("save", sizeof small, small);
    EXPECT_EQ(std::string(small), m_Dir.substr(0, 7));
    char* buffer = nullptr;
    EXPECT_EQ(CGameApp::AllocZeroed(&buffer, 16), 1);
    EXPECT_EQ(std::string(buffer, 16), std::string(16, '\0'));
    CGameApp::FreeBuffer(&buffer);
    // FreeBuffer takes the pointer's address so that it can reset it, and the caller is not left
    // with a dangling pointer.
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(GameAppFilesTest, CopiesTextToTheClipboard) {
    std::string longText(2000, 'x');
    // 0 is the success result here, unlike the 1 of the file calls. Of the 2000 characters only
    // 1024 reach the clipboard.
    ASSERT_EQ(m_App.CopyToClipboard(nullptr, longText.c_str()), 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    // The handle belongs to the clipboard, so it is unlocked but not freed, and it must not be
    // used after CloseClipboard.
    EXPECT_EQ(std::strlen(static_cast<const char*>(GlobalLock(h))), 1024u);
    GlobalUnlock(h);
    CloseClipboard();
}

TEST(GameErrorLog, AppendsDatedLinesAndShowsTheLastInTheTitle) {
    const char* path = "qm_game_error_log.txt";
    // The log appends, so lines left from an earlier run would break the full match below.
    std::remove(path);
    HWND window = CreateWindowA("STATIC", "title", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CGameErrorLog log;
    log.Init(1, window, path);
    log.ReportWithName("[×]ファイルのサイズが取得できませんでした", "bg01.bmp", 1);
    log.Report("second", 1);
    // The log object still exists at this point, so its lines must already be in the file. Binary
    // mode keeps the \r\n that the pattern expects.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    // Closed before the removal, because Windows does not delete a file that this stream still
    // holds open.
    f.close();
    std::remove(path);
    std::string stamp = "\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d : ";
    EXPECT_TRUE(std::regex_match(
        ss.str(), std::regex(stamp + "\\[×\\]ファイルのサイズが取得できませんでした \\[bg01\\.bmp\\]\r\n" +
                             stamp + "second\r\n")))
        << ss.str();
    char title[256];
    GetWindowTextA(window, title, sizeof title);
    // The title holds only the last line, with its stamp but without the line break.
    EXPECT_TRUE(std::regex_match(title, std::regex(stamp + "second"))) << title;
    DestroyWindow(window);
}

}  // namespace
