/*
 * Runs CFixReplacer against real files in a temporary folder and compares the installation before
 * and after. The replacer first copies the new files beside the targets with Stage, then swaps
 * them in with Commit; a failure in either has to leave the old files in place and name the file
 * that caused it. The fixture writes both folders, and its Read turns a folder into a map of names
 * and contents, so a stray staged copy or backup shows up as an extra entry. A test that locks a
 * target must release it before it reads the folder.
 */
#include "fix/win32/FixReplacer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fix/core/FixFileList.h"

namespace {

using Files = std::map<std::string, std::string>;  // name -> contents

// A source folder with the four replacements and an installation folder with older files.
class FixReplacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // With two ten-digit numbers the name has 8 + 10 + 1 + 10 + 1 = 30 characters, so 32 bytes
        // hold it and its terminator.
        char unique[32];
        std::snprintf(unique, sizeof unique, "fixrepl-%lu-%lu\\", GetCurrentProcessId(),
                      static_cast<unsigned long>(GetTickCount()));
        m_Root = std::string(temp) + unique;
        ASSERT_TRUE(CreateDirectoryA(m_Root.c_str(), nullptr));
        m_SourceDir = m_Root + "src\\";
        m_InstallDir = m_Root + "inst\\";
        ASSERT_TRUE(CreateDirectoryA(m_SourceDir.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(m_InstallDir.c_str(), nullptr));
        // The list ends at an empty name, not at a fixed count.
        for (int i = 0; FixFileList[i][0]; ++i) {
            const std::string name = FixFileList[i];
            // Sizes differ between old and new so that a mixed state cannot pass for either.
            Write(m_SourceDir + name, "new " + name + std::string(100 + i * 37, 'N'));
            Write(m_InstallDir + name, "old " + name + std::string(50 + i * 11, 'o'));
        }
        ASSERT_TRUE(m_Source.SetFolder(m_SourceDir.c_str(), CFixPath::kSize));
        ASSERT_TRUE(m_Install.SetFolder(m_InstallDir.c_str(), CFixPath::kSize));
    }

    void TearDown() override {
        // The locks were taken without sharing, so the files cannot be deleted until these handles
        // are closed.
        for (HANDLE h : m_Held) CloseHandle(h);
        RemoveTree(m_Root);
    }

    static void Write(const std::string& path, const std::string& data) {
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        // ASSERT_NE returns from Write alone; the caller goes on with the failure recorded.
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
        CloseHandle(h);
    }

    static Files Read(const std::string& dir) {
        Files files;
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) return files;
        do {
            // Folders are left out, "." and ".." included, so only files are compared.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            std::string data;
            HANDLE h = CreateFileA((dir + fd.cFileName).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            char buf[4096];
            DWORD got = 0;
            // A read that succeeds with zero bytes marks the end of the file.
            while (h != INVALID_HANDLE_VALUE && ReadFile(h, buf, sizeof buf, &got, nullptr) && got)
                data.append(buf, got);
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
            // A file that cannot be opened stays in the map with a marker, so a comparison fails
            // on it instead of missing it.
            files[fd.cFileName] = h == INVALID_HANDLE_VALUE ? "<unreadable>" : data;
        } while (FindNextFileA(find, &fd));
        FindClose(find);
        return files;
    }

    // dir must end in a backslash, since "*" and the names are appended to it directly. The
    // contents go first because RemoveDirectory only takes an empty folder.
    static void RemoveTree(const std::string& dir) {
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = fd.cFileName;
                if (name == "." || name == "..") continue;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(dir + name + "\\");
                } else {
                    // DeleteFile refuses a read-only file, and some tests set that attribute.
                    SetFileAttributesA((dir + name).c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA((dir + name).c_str());
                }
            } while (FindNextFileA(find, &fd));
            // An open search handle would keep the folder from being removed.
            FindClose(find);
        }
        RemoveDirectoryA(dir.c_str());
    }

    // Opens a target without sharing, as a running program holding it would.
    void Lock(const std::string& name) {
        HANDLE h = CreateFileA((m_InstallDir + name).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        m_Held.push_back(h);
    }

    void Unlock() {
        for (HANDLE h : m_Held) CloseHandle(h);
        // Emptied so that TearDown does not close the same handles again.
        m_Held.clear();
    }

    std::string m_Root, m_SourceDir, m_InstallDir;
    CFixPath m_Source, m_Install;
    std::vector<HANDLE> m_Held;
};

TEST_F(FixReplacerTest, ReplacesAllFourAndCreatesAMissingTarget) {
    DeleteFileA((m_InstallDir + "ev2.arc").c_str());
    Write(m_InstallDir + "save01.dat", "a file of the player's");
    // ev2.arc is in the expected set although it was deleted from the installation, so the commit
    // has to create it.
    Files want = Read(m_SourceDir);
    want["save01.dat"] = "a file of the player's";

    CFixReplacer replacer(m_Source, m_Install);
    ASSERT_TRUE(replacer.Stage());
    ASSERT_TRUE(replacer.Commit());
    EXPECT_FALSE(replacer.RestoreFailed());
    // Exactly the new files: no staged copy and no backup left behind.
    EXPECT_EQ(Read(m_InstallDir), want);
}

TEST_F(FixReplacerTest, ReplacesOverLeftoversOfAnInterruptedRun) {
    // These files carry the names the replacer itself uses, so Stage and Commit have to cope with
    // them and still leave none behind.
    Write(m_InstallDir + "msg.arc" + kFixStagedSuffix, "half a copy");
    Write(m_InstallDir + "se.arc" + kFixBackupSuffix, "an older backup");
    CFixReplacer replacer(m_Source, m_Install);
    ASSERT_TRUE(replacer.Stage());
    ASSERT_TRUE(replacer.Commit());
    EXPECT_EQ(Read(m_InstallDir), Read(m_SourceDir));
}

TEST_F(FixReplacerTest, ReadOnlySourcesLeaveNoCopiesBehind) {
    // A copy made by CopyFile inherits the read-only attribute and cannot be deleted until that is
    // cleared.
    for (int i = 0; FixFileList[i][0]; ++i)
        SetFileAttributesA((m_SourceDir + FixFileList[i]).c_str(), FILE_ATTRIBUTE_READONLY);
    const Files before = Read(m_InstallDir);
    {
        CFixReplacer replacer(m_Source, m_Install);
        ASSERT_TRUE(replacer.Stage());
        // Discard is not final: the same object can stage again afterwards.
        replacer.Discard();
        EXPECT_EQ(Read(m_InstallDir), before);
        ASSERT_TRUE(replacer.Stage());
        // The destructor discards what was staged and never swapped in.
    }
    EXPECT_EQ(Read(m_InstallDir), before);
}

TEST_F(FixReplacerTest, AMissingSourceFailsTheStagingAndChangesNothing) {
    const Files before = Read(m_InstallDir);
    // ev2.arc is third in the list, so copies made for the two files before it must be gone again
    // when Stage returns.
    DeleteFileA((m_SourceDir + "ev2.arc").c_str());
    CFixReplacer replacer(m_Source, m_Install);
    EXPECT_FALSE(replacer.Stage());
    EXPECT_STREQ(replacer.FailedName(), "ev2.arc");
    EXPECT_EQ(Read(m_InstallDir), before);
}

// Locked stops a target through an open handle, ReadOnly through its file attribute. The attribute
// outlives Unlock and is checked separately at the end.
enum class Block { Locked, ReadOnly };

struct FailureCase {
    const char* what;
    // Serves both as the target that is made to fail and as the name FailedName has to report.
    const char* blocked;
    Block how;
    const char* absentBefore;  // a target that is not installed, or nullptr
    bool readOnlySources;
};

TEST_F(FixReplacerTest, AFailedReplacementPutsEveryTargetBack) {
    const FailureCase cases[] = {
        {"first target locked", "Quillmoren.exe", Block::Locked, nullptr, false},
        {"third target locked after two replaced", "ev2.arc", Block::Locked, nullptr, false},
        {"last target read-only", "se.arc", Block::ReadOnly, nullptr, false},
        {"second target read-only", "msg.arc", Block::ReadOnly, nullptr, false},
        {"a created target is removed again", "se.arc", Block::Locked, "msg.arc", false},
        {"read-only new files are taken back", "se.arc", Block::Locked, nullptr, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp, so a round first drops the current folders and then
        // builds new ones. The framework's own TearDown removes those of the last round.
        TearDown();
        SetUp();
        if (c.absentBefore) DeleteFileA((m_InstallDir + c.absentBefore).c_str());
        if (c.readOnlySources)
            for (int i = 0; FixFileList[i][0]; ++i)
                SetFileAttributesA((m_SourceDir + FixFileList[i]).c_str(),
                                   FILE_ATTRIBUTE_READONLY);
        // Taken after the optional deletion, so a target that was absent has to be absent again,
        // and before the lock, which would make the file unreadable.
        const Files before = Read(m_InstallDir);
        if (c.how == Block::Locked) Lock(c.blocked);
        if (c.how == Block::ReadOnly)
            SetFileAttributesA((m_InstallDir + c.blocked).c_str(), FILE_ATTRIBUTE_READONLY);

        CFixReplacer replacer(m_Source, m_Install);
        // Staging writes new names beside the targets, so a blocked target does not show until
        // Commit.
        ASSERT_TRUE(replacer.Stage());
        EXPECT_FALSE(replacer.Commit());
        EXPECT_STREQ(replacer.FailedName(), c.blocked);
        EXPECT_FALSE(replacer.RestoreFailed());
        // Read cannot open the target while this handle holds it without sharing.
        Unlock();
        EXPECT_EQ(Read(m_InstallDir), before);
        if (c.how == Block::ReadOnly) {
            // Read compares names and contents but not attributes, so the restored attribute needs
            // its own check.
            EXPECT_TRUE(GetFileAttributesA((m_InstallDir + c.blocked).c_str()) &
                        FILE_ATTRIBUTE_READONLY);
        }
    }
}

}  // namespace
