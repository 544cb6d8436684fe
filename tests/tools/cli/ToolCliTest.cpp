// The content tools run as an author runs them; what they write is read back with the game's
// own readers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "game/lists/core/LibScramble.h"
#include "tools/core/MovieFile.h"
#include "tools/host/HostFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The result of one command line. A code of -1 means that the shell could not be started or did
// not exit by itself, which no exit code from 0 to 255 can be mistaken for.
struct Outcome {
    int code;
    std::string out;
};

// Runs a command line through the shell; stdout and stderr together.
Outcome Shell(const std::string& command) {
    Outcome r{-1, ""};
    // The redirection is added at the end of the text, so in a list joined with && it covers the
    // last command only.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    // The output has been read to its end by now, so the child cannot be stuck on a full pipe
    // while pclose waits for it.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives each test its own folder, with in/ for what the tools read and out/ for what they write.
// The folder is made under the current directory.
class ToolCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders apart. It holds no spaces or shell characters, which
        // matters because many commands below use m_Dir without quotes.
        m_Dir = std::string("qm_cli_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing the folder first clears what a run that never reached TearDown left behind.
        Shell("rm -rf '" + m_Dir + "' && mkdir -p '" + m_Dir + "/in' '" + m_Dir + "/out'");
    }
    void TearDown() override { Shell("rm -rf '" + m_Dir + "'"); }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    void Put(const std::string& name, const std::string& content) {
        std::string error;
        ASSERT_TRUE(WriteFileBytes(m_Dir + "/in/" + name, Bytes(content.begin(), content.end()),
                                   &error))
            << error;
    }
    // ASSERT needs a function returning void, so a failed read is recorded with EXPECT and the
    // test goes on with b as it stands.
    Bytes Get(const std::string& path) {
        Bytes b;
        std::string error;
        EXPECT_TRUE(ReadFileBytes(path, &b, &error)) << error;
        return b;
    }
    std::string m_Dir;
};

// The UTF-8 file names of the folder; the same texts in Shift-JIS are the compiled literals.
const char* kUtf8Cg = "\xE3\x82\xA4\xE3\x83\x99\xE3\x83\xB3\xE3\x83\x88\xEF\xBC\xA3\xEF\xBC\xA7"
                      "\xE3\x83\xAA\xE3\x82\xB9\xE3\x83\x88.csv";  // イベントＣＧリスト.csv

// Packs the same two files once in each mode and reads them back three ways: through CArcFile, the
// tool's list and the tool's extract. Both passes use the same archive path and out/ folder, so
// the second writes over the first.
TEST_F(ToolCliTest, PackedFoldersReadBackThroughTheGamesReader) {
    std::string script;
    // One line is 27 bytes with its line end, so the script is 54000 bytes of pure repetition.
    for (int i = 0; i < 2000; ++i) script += "<ImageLoad,1,bg_room.bmp>\r\n";
    Put("Main.txt", script);
    Put(kUtf8Cg, "header\r\n");
    for (const char* mode : {"--packed", "--stored"}) {
        SCOPED_TRACE(mode);
        std::string arc = m_Dir + "/data.arc";
        Outcome r = Shell(std::string(QM_TOOL_ARC) + " pack " + mode + " --role data " + arc + " " +
                      m_Dir + "/in");
        ASSERT_EQ(r.code, 0) << r.out;
        CArcFile reader;
        reader.SetKey(QM_ARC_KEY_MAIN);
        ASSERT_EQ(reader.Open(arc.c_str()), 1);
        // The names asked for differ from the files on disk on purpose: main.TXT in its case, and
        // the Japanese name in its encoding, Shift-JIS here against UTF-8 in the folder. Both must
        // still find their entries.
        for (const auto& f : std::vector<std::pair<const char*, std::string>>{
                 {"main.TXT", script}, {"イベントＣＧリスト.csv", "header\r\n"}}) {
            int size = 0;
            ASSERT_EQ(reader.GetSize(f.first, &size), 1) << f.first;
            // Read is given a pointer and no length, so the buffer must first have the full size
            // that GetSize reports.
            Bytes out(static_cast<size_t>(size));
            ASSERT_EQ(reader.Read(f.first, out.data()), 1);
            EXPECT_EQ(out, Bytes(f.second.begin(), f.second.end()));
        }
        if (std::string(mode) == "--packed") {
            // Really packed: near the format's best of 17 bytes per 144.
            EXPECT_LT(reader.Find("main.txt")->storedSize, script.size() / 6);
        }

        r = Shell(std::string(QM_TOOL_ARC) + " list --role data " + arc);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("2 entries"), std::string::npos) << r.out;
        // The list shows the name in UTF-8 again, then the size: "header" and its line end make 8
        // bytes. The tab after the 8 keeps 80 or 81 from matching.
        EXPECT_NE(r.out.find(std::string(kUtf8Cg) + "\t8\t"), std::string::npos) << r.out;

        r = Shell(std::string(QM_TOOL_ARC) + " extract --role data " + arc + " " + m_Dir + "/out");
        ASSERT_EQ(r.code, 0) << r.out;
        // The extracted file must have the name as it was packed, capital M included, or Get finds
        // nothing on a case-sensitive file system.
        EXPECT_EQ(Get(m_Dir + "/out/Main.txt"), Get(m_Dir + "/in/Main.txt"));
        EXPECT_EQ(Get(m_Dir + "/out/" + kUtf8Cg), Get(m_Dir + "/in/" + kUtf8Cg));
    }
}

// The edge cases of the packed form: a single byte, a short run and a run just past a full 144
// bytes. The tool and the game's reader must each decode them to the same content.
TEST_F(ToolCliTest, FilesAtTheFormatsBestRatioExtractAndRead) {
    // Packed into the fewest bytes that can decode to their sizes.
    struct Case {
        const char* name;
        std::string content;
        // The sizes add up: 145 zeros are 144 bytes in 17 plus one more byte in 2, as for one.txt,
        // which makes 19. The closing tab ends the last number, so a stored size of 4 does not
        // match 40.
        const char* listed;  // name, size, stored size
    } cases[] = {
        {"one.txt", "!", "one.txt\t1\t2\t"},
        {"run19.bin", std::string(19, 'a'), "run19.bin\t19\t4\t"},
        {"zeros145.bin", std::string(145, '\0'), "zeros145.bin\t145\t19\t"},
    };
    for (const auto& c : cases) Put(c.name, c.content);
    std::string arc = m_Dir + "/ratio.arc";
    std::string tool = std::string(QM_TOOL_ARC);
    // No mode and no role are given. The small stored sizes below show that packing is the
    // default, and the reader opening the archive with QM_ARC_KEY_MAIN shows which key is.
    Outcome r = Shell(tool + " pack " + arc + " " + m_Dir + "/in");
    ASSERT_EQ(r.code, 0) << r.out;
    r = Shell(tool + " list " + arc);
    ASSERT_EQ(r.code, 0) << r.out;
    for (const auto& c : cases) EXPECT_NE(r.out.find(c.listed), std::string::npos) << r.out;
    r = Shell(tool + " extract " + arc + " " + m_Dir + "/out");
    ASSERT_EQ(r.code, 0) << r.out;
    CArcFile reader;
    reader.SetKey(QM_ARC_KEY_MAIN);
    ASSERT_EQ(reader.Open(arc.c_str()), 1);
    for (const auto& c : cases) {
        // Built from the string's range and not from a C string, so the zero bytes of zeros145.bin
        // are kept.
        Bytes want(c.content.begin(), c.content.end());
        EXPECT_EQ(Get(m_Dir + "/out/" + c.name), want) << c.name;
        int size = 0;
        ASSERT_EQ(reader.GetSize(c.name, &size), 1) << c.name;
        Bytes out(static_cast<size_t>(size));
        ASSERT_EQ(reader.Read(c.name, out.data()), 1) << c.name;
        EXPECT_EQ(out, want) << c.name;
    }
}

// Checks the exit code and the message of each call: 0 for help, 2 when the arguments are missing,
// 1 when a command is unknown or fails. Shell merges both streams, so the test does not fix which
// one carries the text.
TEST_F(ToolCliTest, ArchiveToolErrorsAreClear) {
    std::string arc = std::string(QM_TOOL_ARC);
    // These two can exist side by side only on a case-sensitive file system. Title.bmp, one byte
    // long, also serves as the file too short to be an archive.
    Put("Title.bmp", "a");
    Put("TITLE.BMP", "b");
    // The unknown role is tried on the folder with the clashing names, so the role has to be
    // refused before the names are.
    struct Case {
        std::string args;
        int code;
        const char* text;
    } cases[] = {
        {"--help", 0, "usage: qm-arc pack"},
        {"", 2, "usage: qm-arc pack"},
        {"pack " + m_Dir + "/x.arc " + m_Dir + "/in", 1,
         "TITLE.BMP and Title.bmp: names differing only in case are one name to the game"},
        {"pack --role nosuch x.arc " + m_Dir + "/in", 1, "unknown role nosuch"},
        {"pack " + m_Dir + "/x.arc " + m_Dir + "/missing", 1, "No such file or directory"},
        {"list " + m_Dir + "/in/Title.bmp", 1, "shorter than the 8-byte header"},
        {"frobnicate", 1, "unknown command frobnicate"},
    };
    for (const auto& c : cases) {
        Outcome r = Shell(arc + " " + c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.text), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(ToolCliTest, LayoutTablesScrambleForTheGamesUnscrambler) {
    std::string table = "ボタン,10,20,100,30\r\n";
    Put("system2.csv", table);
    std::string lib = m_Dir + "/system2.lib";
    Outcome r = Shell(std::string(QM_TOOL_LIB) + " scramble " + m_Dir + "/in/system2.csv " + lib);
    ASSERT_EQ(r.code, 0) << r.out;
    Bytes data = Get(lib);
    // Scrambling keeps the length and must change the bytes; without the second check a tool that
    // only copied the file could pass the length test.
    ASSERT_EQ(data.size(), table.size());
    EXPECT_NE(data, Bytes(table.begin(), table.end()));
    // DescrambleLib works in place on this copy. The file on disk stays scrambled for the
    // unscramble command that follows.
    DescrambleLib(data.data(), uint32_t(data.size()), kLibKey);
    EXPECT_EQ(data, Bytes(table.begin(), table.end()));
    r = Shell(std::string(QM_TOOL_LIB) + " unscramble " + lib + " " + m_Dir + "/out/back.csv");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Get(m_Dir + "/out/back.csv"), Bytes(table.begin(), table.end()));
    EXPECT_EQ(Shell(std::string(QM_TOOL_LIB) + " scramble").code, 2);
    EXPECT_NE(Shell(std::string(QM_TOOL_LIB) + " scramble nosuch.csv x.lib").out.find("nosuch.csv"),
              std::string::npos);
}

// Content is given for data and lib alone, yet all 14 archives must be there and open with their
// keys, the other 12 with no entries.
TEST_F(ToolCliTest, TheDemoInstallationHoldsEveryArchiveTheGameOpens) {
    Shell("mkdir -p '" + m_Dir + "/content/data' '" + m_Dir + "/content/lib'");
    std::string error;
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/content/data/" + kUtf8Cg, Bytes{'h', '\r', '\n'}, &error));
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/content/lib/system2.lib", Bytes{1, 2, 3}, &error));
    std::string install = m_Dir + "/install";
    // The single quotes keep the shell from taking the backslash in the Windows path as an escape.
    // The path is given without a closing backslash; the INSTALL_PATH expected below has one.
    Outcome r = Shell(std::string(QM_TOOL_DEMO) + " --content " + m_Dir + "/content --reg " + m_Dir +
                  "/install.reg --windows-path 'C:\\Game' " + install);
    ASSERT_EQ(r.code, 0) << r.out;
    struct Arc {
        const char* file;
        const char* key;
        int entries;
    } arcs[] = {{"script.arc", QM_ARC_KEY_MAIN, 0}, {"pict.arc", QM_ARC_KEY_MAIN, 0},
                {"sound.arc", QM_ARC_KEY_MAIN, 0},  {"data.arc", QM_ARC_KEY_MAIN, 1},
                {"lib.arc", QM_ARC_KEY_LIB, 1},     {"system.arc", QM_ARC_KEY_MAIN, 0},
                {"effect.arc", QM_ARC_KEY_MAIN, 0}, {"ev1.arc", QM_ARC_KEY_MAIN, 0},
                {"ev2.arc", QM_ARC_KEY_MAIN, 0},    {"std.arc", QM_ARC_KEY_MAIN, 0},
                {"bg.arc", QM_ARC_KEY_MAIN, 0},     {"bgm.arc", QM_ARC_KEY_MAIN, 0},
                {"se.arc", QM_ARC_KEY_MAIN, 0},     {"vo.arc", QM_ARC_KEY_MAIN, 0}};
    for (const auto& a : arcs) {
        CArcFile reader;
        reader.SetKey(a.key);
        ASSERT_EQ(reader.Open((install + "/" + a.file).c_str()), 1) << a.file;
        EXPECT_EQ(int(reader.GetCount()), a.entries) << a.file;
    }
    CArcFile data;
    data.SetKey(QM_ARC_KEY_MAIN);
    ASSERT_EQ(data.Open((install + "/data.arc").c_str()), 1);
    EXPECT_NE(data.Find("イベントＣＧリスト.csv"), nullptr);
    CArcFile lib;
    lib.SetKey(QM_ARC_KEY_LIB);
    ASSERT_EQ(lib.Open((install + "/lib.arc").c_str()), 1);
    EXPECT_NE(lib.Find("SYSTEM2.LIB"), nullptr);

    // The registry file: UTF-16LE with a byte-order mark, every value of the installation.
    Bytes reg = Get(m_Dir + "/install.reg");
    // Must stop the test when it fails, since the next two checks index the first two bytes.
    ASSERT_GE(reg.size(), 2u);
    EXPECT_EQ(reg[0], 0xFF);
    EXPECT_EQ(reg[1], 0xFE);
    std::string text;
    // Keeps the low byte of each UTF-16 unit after the mark, which is enough for the plain ASCII
    // lines looked for. The bound i + 1 skips an odd byte at the end.
    for (size_t i = 2; i + 1 < reg.size(); i += 2) text += char(reg[i]);
    // A registry file doubles each backslash and the C++ literal doubles it again, so four here
    // are two in the file and one in the value.
    for (const char* line : {"[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]\r\n",
                             "\"INSTALL_PATH\"=\"C:\\\\Game\\\\\"\r\n",
                             "\"LIB_ARC\"=\"C:\\\\Game\\\\lib.arc\"\r\n",
                             "\"SCRIPT_ARC\"=\"C:\\\\Game\\\\script.arc\"\r\n",
                             "\"MEDIA_TYPE\"=\"DVD\"\r\n", "\"INSTALL_TYPE\"=dword:00000001\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(ToolCliTest, TheDemoInstallationTakesSeveralContentFolders) {
    // Written content and content made at build time: an archive holds the files of both (the
    // index keeps names in upper case).
    Shell("mkdir -p '" + m_Dir + "/a/data' '" + m_Dir + "/b/data' '" + m_Dir + "/b/std'");
    std::string error;
    const Bytes bytes = {'a', 'b', 'c'};
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/a/data/one.csv", bytes, &error));
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/b/data/two.dat", bytes, &error));
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/b/std/pic.png", bytes, &error));
    // Ends in a space so that each call only has to add its own install folder.
    const std::string tool = std::string(QM_TOOL_DEMO) + " --content " + m_Dir + "/a --content " +
                             m_Dir + "/b ";
    Outcome r = Shell(tool + m_Dir + "/install");
    ASSERT_EQ(r.code, 0) << r.out;
    CArcFile data, pictures;
    data.SetKey(QM_ARC_KEY_MAIN);
    pictures.SetKey(QM_ARC_KEY_MAIN);
    ASSERT_EQ(data.Open((m_Dir + "/install/data.arc").c_str()), 1);
    ASSERT_EQ(pictures.Open((m_Dir + "/install/std.arc").c_str()), 1);
    EXPECT_EQ(data.GetCount(), 2u);
    EXPECT_NE(data.Find("ONE.CSV"), nullptr);
    EXPECT_NE(data.Find("TWO.DAT"), nullptr);
    EXPECT_NE(pictures.Find("PIC.PNG"), nullptr);
    // The same name in two folders of one archive is refused, naming the file.
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/b/data/one.csv", bytes, &error));
    // Installs into a new folder, so the refusal cannot come from files of the first installation.
    r = Shell(tool + m_Dir + "/install2");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("one.csv"), std::string::npos) << r.out;
}

// The expected disguise comes from HideMovie called directly; the demo tool and the single-file
// tool must both write exactly those bytes.
TEST_F(ToolCliTest, MoviesAreInstalledInTheirDisguiseAndComeBack) {
    const std::string key(100, 'k');
    std::string mpeg(1000, '\0');
    // Multiplying by 7 runs through all 256 byte values before repeating, so shifted or swapped
    // bytes show up. Index 37 gives 259, stored as 3.
    for (size_t i = 0; i < mpeg.size(); ++i) mpeg[i] = char(i * 7);
    Shell("mkdir -p '" + m_Dir + "/content/data' '" + m_Dir + "/movies'");
    std::string error;
    // The u8 prefix gives the file its UTF-8 name on disk, where a plain literal would be compiled
    // as Shift-JIS.
    ASSERT_TRUE(WriteFileBytes(m_Dir + u8"/content/data/鍵.bmp", Bytes(key.begin(), key.end()),
                               &error));
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/movies/op.mpg", Bytes(mpeg.begin(), mpeg.end()), &error));
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/movies/notes.txt", Bytes{'x'}, &error));
    Bytes hidden;
    ASSERT_TRUE(HideMovie(Bytes(mpeg.begin(), mpeg.end()), Bytes(key.begin(), key.end()), &hidden,
                          &error));
    const std::string install = m_Dir + "/install";
    Outcome r = Shell(std::string(QM_TOOL_DEMO) + " --content " + m_Dir + "/content --movies " +
                      m_Dir + "/movies " + install);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Get(install + "/movie/op.bmp"), hidden);
    struct stat st;
    // A stat that fails is the wanted result: only the .mpg file becomes a .bmp, and notes.txt is
    // passed over.
    EXPECT_NE(stat((install + "/movie/notes.bmp").c_str(), &st), 0);

    // The single-file tool: the same form, and the movie back from it.
    const std::string movie = std::string(QM_TOOL_MOVIE) + " ";
    const std::string keyFile = "'" + m_Dir + u8"/content/data/鍵.bmp' ";
    // The arguments are the key file, the input and the output; unhide takes them in the same
    // order.
    r = Shell(movie + "hide " + keyFile + m_Dir + "/movies/op.mpg " + m_Dir + "/out/op.bmp");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Get(m_Dir + "/out/op.bmp"), hidden);
    r = Shell(movie + "unhide " + keyFile + m_Dir + "/out/op.bmp " + m_Dir + "/out/op.mpg");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Get(m_Dir + "/out/op.mpg"), Bytes(mpeg.begin(), mpeg.end()));

    // A movie shorter than the key block cannot hold the disguise; no key, no movies.
    ASSERT_TRUE(WriteFileBytes(m_Dir + "/movies/tiny.mpg", Bytes(10), &error));
    r = Shell(std::string(QM_TOOL_DEMO) + " --content " + m_Dir + "/content --movies " + m_Dir +
              "/movies " + install);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("tiny.mpg: the movie is shorter than the key block"), std::string::npos)
        << r.out;
    r = Shell(std::string(QM_TOOL_DEMO) + " --movies " + m_Dir + "/movies " + install);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Shell(movie + "hide").code, 2);
}

}  // namespace
