#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "game/script/core/ReadFlagManager.h"
#include "game/script/core/ScriptParser.h"
#include "game/script/core/ScriptSource.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tools/core/ArcWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kScriptKey = QM_ARC_KEY_MAIN;

ArcSource Script(const std::string& name, const std::string& text) {
    return ArcSource{name, Bytes(text.begin(), text.end())};
}

// Waits 0 to 4: one before a label, one right after a label, one after a label inside text, one
// after a label followed by text, one after a call's return position.
const std::string kJump =
    "<KW>\r\n"
    "[after_wait]<KW>\r\n"
    "text[mid]more<KW>\r\n"
    "[lab]text before the wait<KW>\r\n"
    "<JumpR sub.txt,top>back<KW>\r\n";

const std::vector<ArcSource>& Scripts() {
    static const std::vector<ArcSource> scripts = {
        Script("main.txt", "<KW>text<TW 100>\r\n<kw><KWX><SltAdd a,b><sltadd c><Slt>"),
        Script("ver.txt", "<KW>"),
        Script("readme.doc", "<KW>"),
        Script("noext", "<KW>"),
        Script("empty.txt", "text only<P>"),
        Script("Upper.TXT", "<SltAdd x>"),
        Script("jump.txt", kJump),
    };
    return scripts;
}

// A packed script archive made by the content tools, opened with the game's reader.
class ReadFlagTest : public ::testing::Test {
protected:
    void SetUp() override { OpenArchive(Scripts()); }
    void TearDown() override {
        std::remove(m_ArcPath.c_str());
        std::remove(m_FlagPath.c_str());
    }
    void OpenArchive(const std::vector<ArcSource>& files) {
        std::string error;
        Bytes arc = BuildArchive(files, true, kScriptKey, &error);
        ASSERT_FALSE(arc.empty()) << error;
        WriteBytes(m_ArcPath, arc);
        m_Arc.SetKey(kScriptKey);
        ASSERT_EQ(m_Arc.Open(m_ArcPath.c_str()), 1);
    }
    // A manager built from the archive.
    void Build(CReadFlagManager* flags) {
        flags->SetSource(&m_Source);
        ASSERT_EQ(flags->Build(m_Arc), 1);
    }
    int32_t After(const std::string& text, const std::string& what) {
        size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return int32_t(at + what.size());
    }

    std::string m_ArcPath = TestFilePath(".arc");
    std::string m_FlagPath = TestFilePath(".dat");
    CArcFile m_Arc;
    CArcScriptSource m_Source{&m_Arc};
    CReadFlagManager m_Flags;
    ReportCapture m_Reports;
};

TEST_F(ReadFlagTest, TableFromTheScriptArchive) {
    Build(&m_Flags);
    struct Expect {
        const char* name;
        int messages;
        int choices;
    } expect[] = {{"jump.txt", 5, 0}, {"main.txt", 3, 2}, {"noext", 1, 0}, {"upper.txt", 0, 1}};
    ASSERT_EQ(m_Flags.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const ReadFlagEntry& e = m_Flags.GetEntry(i);
        EXPECT_STREQ(e.name, expect[i].name);
        EXPECT_EQ(e.messageCount, expect[i].messages) << e.name;
        EXPECT_EQ(e.messages, Bytes(size_t(expect[i].messages), 0)) << e.name;
        EXPECT_EQ(e.choiceCount, expect[i].choices) << e.name;
    }
    EXPECT_EQ(m_Flags.FindEntry("MAIN.TXT"), 1);
    EXPECT_EQ(m_Flags.FindEntry("Upper.txt"), 3);
    EXPECT_EQ(m_Flags.FindEntry("ver.txt"), -1);
    EXPECT_EQ(m_Flags.FindEntry("empty.txt"), -1);

    // An archive without waits or choices gives no table.
    OpenArchive({Script("a.txt", "text<P>"), Script("ver.txt", "<KW>")});
    EXPECT_EQ(m_Flags.Build(m_Arc), 0);
    EXPECT_EQ(m_Flags.GetCount(), 0);
}

TEST(ReadFlagNames, WhichNamesAreScripts) {
    struct Case {
        const char* name;
        int script;
    } cases[] = {{"main.txt", 1}, {"MAIN.TXT", 1}, {"noext", 1}, {"ver.txt", 0}, {"VER.TXT", 0},
                 {"readme.doc", 0}, {"a.txt.bak", 0}, {"a.b.txt", 1}, {"xver.txt", 1}};
    for (const auto& c : cases) EXPECT_EQ(CReadFlagManager::IsScriptFile(c.name), c.script) << c.name;
}

TEST_F(ReadFlagTest, BuildWalksTheRecordsTheReaderKept) {
    // The header counts three records; the reader leaves out the one whose data lies beyond the
    // file, so only two are there to walk.
    std::string a = "<KW>", b = "<KW><KW>";
    Bytes data(a.begin(), a.end());
    data.insert(data.end(), b.begin(), b.end());
    uint32_t base = 8 + 3 * 44;
    Bytes arc = MakeArchive(3, 0,
                            {{"a.txt", 4, 4, base}, {"b.txt", 8, 8, base + 4},
                             {"c.txt", 4, 4, base + 4000}},
                            kScriptKey, data);
    WriteBytes(m_ArcPath, arc);
    ASSERT_EQ(m_Arc.Open(m_ArcPath.c_str()), 1);
    ASSERT_EQ(m_Arc.GetCount(), 3u);
    m_Flags.SetSource(&m_Source);
    ASSERT_EQ(m_Flags.Build(m_Arc), 1);
    ASSERT_EQ(m_Flags.GetCount(), 2);
    EXPECT_EQ(m_Flags.GetEntry(1).messageCount, 2);
}

// The message position after a jump or a return is the number of waits already passed, so the
// wait the story reaches next is the one marked.
TEST_F(ReadFlagTest, MessagePositionAfterJumpsAndReturns) {
    Build(&m_Flags);
    ScriptRecord record;
    record.text.assign(kJump.begin(), kJump.end());
    CScriptParser::BuildLabels(&record);
    struct Case {
        const char* what;
        int32_t position;
        int32_t next;  // index of the next wait
    } cases[] = {
        {"story start", 0, 0},
        {"label right before a wait", CScriptParser::FindLabel(record, "after_wait"), 1},
        {"label inside text", CScriptParser::FindLabel(record, "mid"), 2},
        {"label followed by text", CScriptParser::FindLabel(record, "lab"), 3},
        {"return position after the call", After(kJump, "<JumpR sub.txt,top>"), 4},
        {"past the end", 100000, 5},
    };
    CScriptParser parser;
    for (const auto& c : cases) {
        ASSERT_GE(c.position, 0) << c.what;
        ASSERT_EQ(m_Flags.SeekScript("jump.txt", c.position), 1) << c.what;
        EXPECT_EQ(m_Flags.GetMessagePosition(), c.next) << c.what;
        // Step the story from there: each wait reached is marked and then passed.
        CReadFlagManager fresh;
        Build(&fresh);
        fresh.SeekScript("jump.txt", c.position);
        char unit[CScriptParser::kUnitSize];
        for (int32_t pos = c.position;;) {
            pos = parser.ReadNext(kJump.data(), int32_t(kJump.size()), pos, unit, sizeof unit, 0);
            if (pos > int32_t(kJump.size())) break;
            if (std::strcmp(unit, "<KW>") == 0) {
                fresh.MarkCurrentRead();
                fresh.NextMessage();
            }
        }
        Bytes marked(5, 0);
        for (int i = c.next; i < 5; ++i) marked[size_t(i)] = 1;
        EXPECT_EQ(fresh.GetEntry(0).messages, marked) << c.what;
    }
}

TEST_F(ReadFlagTest, MessagePositionOfASavedWait) {
    // A save made while the story waits at a wait holds the position just after it: that wait is
    // the current one.
    Build(&m_Flags);
    m_Flags.SeekScript("jump.txt", 0);
    int32_t pos = 0;
    for (int wait = 0; wait < 5; ++wait) {
        pos = int32_t(kJump.find("<KW>", size_t(pos))) + 4;
        m_Flags.SetMessagePosition("jump.txt", pos);
        EXPECT_EQ(m_Flags.GetMessagePosition(), wait) << pos;
    }
    EXPECT_EQ(m_Flags.CountMessages("jump.txt", -1), 5);
    EXPECT_EQ(m_Flags.CountMessages("missing.txt", -1), 0);
}

TEST_F(ReadFlagTest, ChoicePositions) {
    Build(&m_Flags);
    const std::string main = "<KW>text<TW 100>\r\n<kw><KWX><SltAdd a,b><sltadd c><Slt>";
    // A choice unit that ends at the position is the current one.
    ASSERT_EQ(m_Flags.SeekScript("main.txt", After(main, "<sltadd c>")), 1);
    EXPECT_EQ(m_Flags.GetChoicePosition(), 1);
    EXPECT_EQ(m_Flags.GetMessagePosition(), 3);
    EXPECT_EQ(m_Flags.IsCurrentChoiceSeen(), 0);
    EXPECT_EQ(m_Flags.MarkChoiceSeen(1), 1);
    EXPECT_EQ(m_Flags.IsCurrentChoiceSeen(), 1);
    for (int32_t bad : {2, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(m_Flags.MarkChoiceSeen(bad), 0) << bad;
    m_Flags.NextChoice();
    EXPECT_EQ(m_Flags.IsCurrentChoiceSeen(), 0);  // past the last choice
    EXPECT_EQ(m_Flags.GetEntry(1).choices, (Bytes{0, 1}));
    // A script without an entry changes nothing.
    EXPECT_EQ(m_Flags.SeekScript("empty.txt", 0), 0);
    EXPECT_EQ(m_Flags.GetCurrent(), 1);
    // A script with choices only keeps its positions at 0.
    ASSERT_EQ(m_Flags.SeekScript("upper.txt", 100), 1);
    EXPECT_EQ(m_Flags.GetChoicePosition(), 0);
}

TEST_F(ReadFlagTest, SkipDecisions) {
    Build(&m_Flags);
    EXPECT_EQ(m_Flags.MarkCurrentRead(), 0);  // no script yet
    EXPECT_EQ(m_Flags.IsCurrentRead(), 0);
    m_Flags.SeekScript("noext", 0);
    EXPECT_EQ(m_Flags.IsCurrentRead(), 0);
    EXPECT_EQ(m_Flags.MarkCurrentRead(), 1);
    EXPECT_EQ(m_Flags.IsCurrentRead(), 1);
    m_Flags.NextMessage();
    EXPECT_EQ(m_Flags.IsCurrentRead(), 0);  // past the last message
    EXPECT_EQ(m_Flags.MarkCurrentRead(), 0);
    m_Flags.SeekScript("upper.txt", 0);
    EXPECT_EQ(m_Flags.MarkCurrentRead(), 0);  // no messages at all
    for (int entry : {-1, 4, 100}) EXPECT_EQ(m_Flags.IsRead(entry, 0), 0) << entry;
    EXPECT_EQ(m_Flags.IsRead(2, -1), 0);
    // Without the read-text colour every message counts as read, also without an entry.
    m_Flags.SetReadColour(0);
    EXPECT_EQ(m_Flags.IsCurrentRead(), 1);
    EXPECT_EQ(m_Flags.IsRead(-1, 7), 1);
}

TEST_F(ReadFlagTest, FileRoundTrip) {
    Build(&m_Flags);
    EXPECT_EQ(m_Flags.LoadFile(m_FlagPath.c_str()), 1);  // no file yet
    m_Flags.SeekScript("main.txt", 0);
    m_Flags.MarkCurrentRead();
    m_Flags.MarkChoiceSeen(1);
    m_Flags.SeekScript("jump.txt", 0);
    m_Flags.NextMessage();
    m_Flags.MarkCurrentRead();
    ASSERT_EQ(m_Flags.SaveFile(m_FlagPath.c_str()), 1);
    Bytes first = m_Flags.SaveBytes();
    // reserved 0, 4 entries, then per entry its two blocks.
    EXPECT_EQ(first.size(), size_t(8 + (4 + 5 + 4) + (4 + 3 + 4 + 2) + (4 + 1 + 4) + (4 + 4 + 1)));
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 8), (Bytes{0, 0, 0, 0, 4, 0, 0, 0}));

    CReadFlagManager again;
    Build(&again);
    ASSERT_EQ(again.LoadFile(m_FlagPath.c_str()), 1);
    EXPECT_EQ(again.GetEntry(0).messages, (Bytes{0, 1, 0, 0, 0}));
    EXPECT_EQ(again.GetEntry(1).messages, (Bytes{1, 0, 0}));
    EXPECT_EQ(again.GetEntry(1).choices, (Bytes{0, 1}));
    // Saving twice without changes writes the same file.
    std::string second = m_FlagPath + "2";
    ASSERT_EQ(again.SaveFile(second.c_str()), 1);
    FILE* f = std::fopen(second.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes bytes(first.size() + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::remove(second.c_str());
    EXPECT_EQ(bytes, first);
    EXPECT_EQ(again.SaveFile(""), 0);  // a file that cannot be created
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(ReadFlagTest, FilesThatDoNotFitAreMismatches) {
    Build(&m_Flags);
    m_Flags.SeekScript("main.txt", 0);
    m_Flags.MarkCurrentRead();
    const Bytes good = m_Flags.SaveBytes();
    auto with = [&](size_t at, uint32_t v) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"one entry more", with(4, 5)},
        {"one entry fewer", with(4, 3)},
        {"a script that lost a wait", with(8, 4)},
        {"a script that gained waits", with(8, 6)},
        {"a length beyond the file", with(8, 0xFFFFFFFFu)},
        {"a choice length beyond the file", with(8 + 4 + 5, 0x7FFFFFFFu)},
        {"bytes after the last entry", [&] {
             Bytes b = good;
             b.push_back(1);
             return b;
         }()},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        CReadFlagManager flags;
        Build(&flags);
        flags.SeekScript("noext", 0);
        flags.MarkCurrentRead();  // flags set before the load are cleared too
        m_Reports.Reports().clear();
        EXPECT_EQ(flags.LoadBytes(c.file.data(), c.file.size()), 0) << c.what;
        for (int i = 0; i < flags.GetCount(); ++i) {
            const ReadFlagEntry& e = flags.GetEntry(i);
            EXPECT_EQ(e.messages, Bytes(e.messages.size(), 0)) << c.what << " " << e.name;
        }
        ASSERT_EQ(m_Reports.Reports().size(), 1u) << c.what;
        EXPECT_EQ(m_Reports.Reports()[0], CReadFlagManager::kTextMismatch);
    }
    // Every truncation of a good file, read from disk, the empty file first.
    FILE* empty = std::fopen(m_FlagPath.c_str(), "wb");
    ASSERT_NE(empty, nullptr);
    std::fclose(empty);
    for (size_t n = 0; n < good.size(); ++n) {
        if (n) WriteBytes(m_FlagPath, Bytes(good.begin(), good.begin() + long(n)));
        CReadFlagManager flags;
        Build(&flags);
        EXPECT_EQ(flags.LoadFile(m_FlagPath.c_str()), 0) << n;
    }
    WriteBytes(m_FlagPath, good);
    CReadFlagManager flags;
    Build(&flags);
    EXPECT_EQ(flags.LoadFile(m_FlagPath.c_str()), 1);
    EXPECT_EQ(flags.GetEntry(1).messages, (Bytes{1, 0, 0}));
}

}  // namespace
