/*
 * Tests the archive reader and its cache by building damaged and sound archives byte by byte in
 * memory and comparing what the reader returns and reports. Most archive tests go through one
 * fixture, which writes the bytes to a file named after the test, sets the key and opens it. Reads
 * go back to that file by name, so tests can change, shorten or remove it between calls. Reports
 * and missing-file texts land in static lists shared by the whole process, which a new capture
 * clears. The cache tests at the end drive the cache directly, with a clock they advance
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/app/core/StrLowerSjis.h"
#include "tests/engine/archive/core/ArcTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

class ArcFileTest : public ::testing::Test {
protected:
    // Some tests remove the file themselves; the failed second removal is harmless because its
    // result is ignored.
    void TearDown() override { std::remove(m_Path.c_str()); }
    // Writes the archive and opens it with key; the open's result.
    int Open(const Bytes& bytes, const std::string& key = "kx") {
        WriteBytes(m_Path, bytes);
        // The key is set before Open, because the index cannot be read correctly without it.
        m_Arc.SetKey(key.c_str());
        return m_Arc.Open(m_Path.c_str());
    }
    Bytes ReadAll(const char* name) {
        int size = -1;
        // A name that is not found gives empty bytes, which a comparison with non-empty text then
        // catches.
        if (!m_Arc.GetSize(name, &size)) return {};
        Bytes out(static_cast<size_t>(size));  // exactly the entry's size: overruns reach the sanitizers
        // EXPECT rather than ASSERT, since googletest's ASSERT macros need a function returning
        // void.
        EXPECT_EQ(m_Arc.Read(name, out.data()), 1);
        return out;
    }
    std::string m_Path = TestFilePath();
    CArcFile m_Arc;
    // Declared last, so it is built after m_Arc and destroyed before it: the handlers are in place
    // for the test body and gone by the time the reader is destroyed.
    ReportCapture m_Reports;
};

// A stored archive of the given names and contents, data following the index in order.
Bytes StoredArchive(const std::vector<std::pair<std::string, Bytes>>& files,
                    const std::string& key = "kx") {
    // The default key is the same as Open's, so a test can leave both out and they still agree.
    return MakeStoredArchive(files, key);
}

TEST(StrLowerSjis, FoldsAsciiAndLeavesDoubleByteCharactersAlone) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Title.BMP", "title.bmp"},
        {"\x83\x41" "A", "\x83\x41" "a"},  // the trail byte 'A' of the first character stays
        {"\x82\xA0Z\x82", "\x82\xA0z\x82"},  // a lead byte cut off by the end
        {"", ""},
        {"a-Z_09@[", "a-z_09@["},
    };
    for (const auto& c : cases) {
        // Folding happens in place, so each literal is copied to a writable string first. For the
        // empty case &s[0] is the terminator, which is still valid to read.
        std::string s = c.in;
        EXPECT_EQ(StrLowerSjis(&s[0]), &s[0]);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST_F(ArcFileTest, AnEmptyArchiveOpensWithAnEmptyIndex) {
    ASSERT_EQ(Open(MakeArchive(0, 1, {}, "kx")), 1);
    EXPECT_EQ(m_Arc.GetCount(), 0u);
    EXPECT_TRUE(m_Arc.GetIndex().empty());
    EXPECT_EQ(m_Arc.Find("main.txt"), nullptr);
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(ArcFileTest, UnscramblingAddsTheKeyAcrossRecordBoundaries) {
    // Two records of 44 bytes. The key has 5 letters and 44 % 5 is 4, so the second record must
    // start with the key's last letter; restarting the key at each record would fail at j = 44.
    Bytes index(88, 0x10);
    m_Arc.SetKey("plonk");
    m_Arc.UnscrambleIndex(2, index.data());
    for (size_t j = 0; j < index.size(); ++j)
        ASSERT_EQ(index[j], uint8_t(0x10 + "plonk"[j % 5])) << j;
    // A reader given no key leaves the index bytes as they are.
    CArcFile plain;
    Bytes same(44, 0x7F);
    plain.UnscrambleIndex(1, same.data());
    EXPECT_EQ(same, Bytes(44, 0x7F));
}

TEST_F(ArcFileTest, TheKeyMustMatchTheOneTheIndexWasScrambledWith) {
    Bytes arc = StoredArchive({{"main.txt", Text("hello")}}, "plonk");
    ASSERT_EQ(Open(arc, "plonk"), 1);
    EXPECT_EQ(ReadAll("main.txt"), Text("hello"));
    // The header is not scrambled, so the entry count still reads correctly and Open succeeds even
    // with the wrong key; the mismatch shows only in the lookup.
    ASSERT_EQ(Open(arc, "kx"), 1);
    EXPECT_EQ(m_Arc.Find("main.txt"), nullptr);
    ASSERT_EQ(Open(StoredArchive({{"main.txt", Text("x")}}, ""), ""), 1);
    EXPECT_NE(m_Arc.Find("main.txt"), nullptr);
}

TEST_F(ArcFileTest, NamesMatchIgnoringAsciiCaseOnly) {
    const std::string a = "\x83\x41.bmp";  // the trail byte of this character is 'A'
    ASSERT_EQ(Open(StoredArchive({{"Title.BMP", Text("t")}, {a, Text("k")}})), 1);
    for (const char* n : {"title.bmp", "TITLE.BMP", "tItLe.BmP"}) EXPECT_EQ(ReadAll(n), Text("t"));
    EXPECT_EQ(ReadAll(a.c_str()), Text("k"));
    // 0x61 is 0x41 + 0x20, exactly what folding byte by byte without regard to lead bytes would
    // produce.
    EXPECT_EQ(m_Arc.Find("\x83\x61.bmp"), nullptr);  // 'a' in the trail byte is another character
    EXPECT_EQ(ReadAll("\x83\x41.BMP"), Text("k"));
    // The index holds folded names, in byte order.
    std::vector<std::string> keys;
    for (const auto& r : m_Arc.GetIndex()) keys.push_back(r.first);
    // 't' (0x74) sorts before 0x83 because std::string compares its chars as unsigned values.
    EXPECT_EQ(keys, (std::vector<std::string>{"title.bmp", a}));
}

TEST_F(ArcFileTest, OfTwoNamesDifferingOnlyInCaseTheLaterWins) {
    ASSERT_EQ(Open(StoredArchive({{"A.txt", Text("first")}, {"a.TXT", Text("second")}})), 1);
    // GetCount gives the records in the file, while the index holds one item per folded name.
    // Position 1 is the second record, counted from zero.
    EXPECT_EQ(m_Arc.GetCount(), 2u);
    ASSERT_EQ(m_Arc.GetIndex().size(), 1u);
    EXPECT_EQ(m_Arc.GetIndex().begin()->second.position, 1u);
    EXPECT_STREQ(m_Arc.GetIndex().begin()->second.entry.name, "a.txt");
    EXPECT_EQ(ReadAll("A.TXT"), Text("second"));
}

TEST_F(ArcFileTest, AnEntryWithStoredSizeZeroIsAbsent) {
    // Offset 52 is 8 bytes of header plus one 44-byte record, and "hello" really is there, so the
    // stored size of zero alone makes the entry absent.
    Bytes arc = MakeArchive(1, 0, {{"gone.txt", 5, 0, 52}}, "kx", Text("hello"));
    ASSERT_EQ(Open(arc), 1);
    int size = -1;
    char dest[8] = {};
    EXPECT_EQ(m_Arc.Find("gone.txt"), nullptr);
    EXPECT_EQ(m_Arc.GetSize("gone.txt", &size), 0);
    // A failed GetSize still overwrites the caller's value, here -1 with 0.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(m_Arc.Read("gone.txt", dest), 0);
    EXPECT_EQ(m_Arc.Exists("gone.txt"), 0);
    EXPECT_EQ(m_Arc.GetIndex().size(), 1u);  // still visited by the index walk
    EXPECT_TRUE(m_Reports.Reports().empty());
}

TEST_F(ArcFileTest, PackedEntriesDecodeAndAnEmptyOneReads) {
    // "abababab": two literals and a match of six from 0xFEE.
    Bytes packed = {0xFB, 'a', 'b', 0xEE, 0xF3};
    // Flag bits are used from the lowest up: 0xFB starts 1, 1, 0, so two literals and a match.
    // 0xEE 0xF3 gives position 0xFEE and length 3 + 3. The data start at 8 + 2 * 44 = 96 and take
    // 5 bytes, which puts the empty entry at 101.
    Bytes arc = MakeArchive(2, 1, {{"ab.txt", 8, 5, 96}, {"empty.txt", 0, 1, 101}}, "kx", packed);
    // The empty entry's single stored byte. With a stored size of zero it would count as absent
    // instead of empty.
    arc.push_back(0x00);
    ASSERT_EQ(Open(arc), 1);
    EXPECT_TRUE(m_Arc.IsPacked());
    EXPECT_EQ(ReadAll("ab.txt"), Text("abababab"));
    Bytes direct(8);
    EXPECT_EQ(CArcFile::DecodeLzss(packed.data(), 5, direct.data(), 8), LzssResult::Ok);
    EXPECT_EQ(direct, Text("abababab"));
    int size = -1;
    EXPECT_EQ(m_Arc.GetSize("empty.txt", &size), 1);
    EXPECT_EQ(size, 0);
    char dest = 'z';
    EXPECT_EQ(m_Arc.Read("empty.txt", &dest), 1);
    // Reading an empty entry succeeds without touching the destination.
    EXPECT_EQ(dest, 'z');
}

TEST_F(ArcFileTest, AMissingFileShowsItsPathAndKeepsThePreviousIndex) {
    ASSERT_EQ(Open(StoredArchive({{"main.txt", Text("hi")}})), 1);
    EXPECT_EQ(m_Arc.Open("qm_no_such.arc"), 0);
    ASSERT_EQ(m_Reports.Missing().size(), 1u);
    EXPECT_EQ(m_Reports.Missing()[0], "qm_no_such.arcファイルが見当たりません\n");
    // This read needs the old archive's path as well as its index, so a failed Open must leave
    // both alone.
    EXPECT_EQ(ReadAll("main.txt"), Text("hi"));

    // Moved away after Open: Exists is quiet, Read shows the archive's path.
    std::remove(m_Path.c_str());
    // The name is still in the index, so a result of 0 means that Exists also looks for the
    // archive file.
    EXPECT_EQ(m_Arc.Exists("main.txt"), 0);
    EXPECT_EQ(m_Reports.Missing().size(), 1u);
    char dest[2];
    EXPECT_EQ(m_Arc.Read("main.txt", dest), 0);
    ASSERT_EQ(m_Reports.Missing().size(), 2u);
    EXPECT_EQ(m_Reports.Missing()[1], m_Path + "ファイルが見当たりません\n");
}

// Damaged archives: nothing is read or written beyond the file or the buffers, nothing is
// allocated beyond what the file can hold, and each damage leaves a report.
struct DamageCase {
    const char* what;
    Bytes archive;
    int opened;
    std::vector<std::string> readable;  // names that still read (their content is "ok")
    // Only the start of the first report is compared, so whatever follows this text is free to
    // differ.
    const char* report;
};

std::vector<DamageCase> DamageCases() {
    // Fills the 32-byte name field completely, leaving no zero byte to end the name.
    std::string longName(32, 'n');
    Bytes ok = Text("ok");
    // Puts a good record ahead of the damaged one, to show that one bad entry does not cost the
    // others.
    auto two = [&](RawEntry bad, uint32_t packed = 0) {
        return MakeArchive(2, packed, {{"good.txt", 2, 2, 96}, bad}, "kx", ok);
    };
    Bytes packedOk = {0x03, 'o', 'k'};
    // With two records the data begin at 96 and "ok" ends the file at 98, so a length of 3 passes
    // the end by one byte. For two records a file needs 96 bytes, but the one with a record too
    // few has 8 + 44 + 2 = 54. In the packed cases, 3 stored bytes decode to at most 18 and 2 to
    // at most 1, while a size of 1 needs no more than a flag byte and a literal.
    std::vector<DamageCase> cases = {
        {"a header cut short", {1, 0, 0}, 0, {}, "[×]アーカイブの索引が壊れています"},
        {"an entry count the file cannot hold", MakeArchive(0x10000000, 0, {}, "kx"), 0, {},
         "[×]アーカイブの索引が壊れています"},
        {"one index record too few", MakeArchive(2, 0, {{"good.txt", 2, 2, 52}}, "kx", ok), 0, {},
         "[×]アーカイブの索引が壊れています"},
        {"a name of 32 bytes without a terminator", two({longName, 2, 2, 96}), 1, {"good.txt"},
         "[×]アーカイブの項目が壊れています"},
        {"an offset past the end", two({"bad.txt", 2, 2, 0xFFFFFFF0u}), 1, {"good.txt"},
         "[×]アーカイブの項目が壊れています"},
        {"a length past the end", two({"bad.txt", 3, 3, 96}), 1, {"good.txt"},
         "[×]アーカイブの項目が壊れています"},
        {"a stored size larger than the size", two({"bad.txt", 1, 2, 96}), 1, {"good.txt"},
         "[×]アーカイブの項目が壊れています"},
        {"a stored size smaller than the size", two({"bad.txt", 2, 1, 96}), 1, {"good.txt"},
         "[×]アーカイブの項目が壊れています"},
        {"a packed size no data of that length can decode to",
         MakeArchive(2, 1, {{"good.txt", 2, 3, 96}, {"bad.txt", 0x7FFFFFFF, 3, 96}}, "kx",
                     packedOk),
         1, {"good.txt"}, "[×]アーカイブの項目が壊れています"},
        {"a packed size one byte more than its stored bytes can decode to",
         MakeArchive(2, 1, {{"good.txt", 2, 3, 96}, {"bad.txt", 2, 2, 96}}, "kx", packedOk), 1,
         {"good.txt"}, "[×]アーカイブの項目が壊れています"},
        {"packed data longer than any encoding of the size",
         MakeArchive(2, 1, {{"good.txt", 2, 3, 96}, {"bad.txt", 1, 4, 96}}, "kx",
                     Bytes{0x03, 'o', 'k', 0x00}),
         1,
         {"good.txt"}, "[×]アーカイブの項目が壊れています"},
    };
    return cases;
}

TEST_F(ArcFileTest, DamagedIndexesAreRefusedOrCutWithAReport) {
    for (const auto& c : DamageCases()) {
        SCOPED_TRACE(c.what);
        // The list outlives each round, so without this the first report could belong to an
        // earlier case.
        m_Reports.Reports().clear();
        // A fresh reader for each case, because a refused Open keeps the previous index and would
        // spoil the size check below.
        CArcFile arc;
        WriteBytes(m_Path, c.archive);
        arc.SetKey("kx");
        EXPECT_EQ(arc.Open(m_Path.c_str()), c.opened);
        ASSERT_FALSE(m_Reports.Reports().empty());
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(m_Reports.Reports()[0].rfind(c.report, 0), 0u) << m_Reports.Reports()[0];
        EXPECT_EQ(arc.GetIndex().size(), c.readable.size());
        for (const auto& n : c.readable) {
            Bytes out(2);
            EXPECT_EQ(arc.Read(n.c_str(), out.data()), 1);
            EXPECT_EQ(out, Text("ok"));
        }
        // The case with the 32-byte name has no bad.txt; there the index size above is what shows
        // the entry was dropped.
        EXPECT_EQ(arc.Find("bad.txt"), nullptr);
    }
}

TEST_F(ArcFileTest, DamagedPackedDataIsCutOrRefusedAtRead) {
    Bytes endsEarly = {0x00, 0xEE, 0xF0};  // claims 4 bytes, holds one match of 3
    Bytes overruns = {0xFD, 'a', 0xEE, 0xFF};  // a match of 18 where 3 bytes remain
    Bytes data = endsEarly;
    data.insert(data.end(), overruns.begin(), overruns.end());
    // Both entries pass the checks at Open, since 3 and 4 packed bytes could decode to 4 bytes;
    // the damage shows only while decoding. The second starts at 96 + 3 = 99.
    ASSERT_EQ(Open(MakeArchive(2, 1, {{"short.txt", 4, 3, 96}, {"long.txt", 4, 4, 99}}, "kx",
                               data)),
              1);
    std::vector<uint8_t> dest(4, 0);
    EXPECT_EQ(m_Arc.Read("short.txt", dest.data()), 0);
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    EXPECT_EQ(m_Reports.Reports()[0], "[×]圧縮データが途中で終わっています [short.txt]");
    // Data that run too long are cut at the entry's size and still count as read: 'a', then three
    // of the match's 18 bytes. Data that end early make Read return 0.
    EXPECT_EQ(ReadAll("long.txt"), Text("aaaa"));
    ASSERT_EQ(m_Reports.Reports().size(), 2u);
    EXPECT_EQ(m_Reports.Reports()[1], "[×]圧縮データが展開後の長さを越えています [long.txt]");
}

TEST_F(ArcFileTest, AnArchiveCutAfterOpenGivesAShortRead) {
    Bytes arc = StoredArchive({{"a.txt", Text("0123456789")}});
    ASSERT_EQ(Open(arc), 1);
    // Six of the ten data bytes remain, while the index in memory still promises ten.
    WriteBytes(m_Path, Bytes(arc.begin(), arc.end() - 4));
    Bytes dest(10);
    EXPECT_EQ(m_Arc.Read("a.txt", dest.data()), 0);
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    EXPECT_EQ(m_Reports.Reports()[0], "[×]アーカイブのデータが途中で切れています [a.txt]");
}

TEST_F(ArcFileTest, RequestsLongerThan255BytesAreRefused) {
    ASSERT_EQ(Open(StoredArchive({{"a.txt", Text("x")}})), 1);
    // 255 bytes is the longest request accepted: simply not found, with no report. The next one
    // has 5 + 300 = 305 bytes.
    EXPECT_EQ(m_Arc.Find(std::string(255, 'a').c_str()), nullptr);
    EXPECT_TRUE(m_Reports.Reports().empty());
    EXPECT_EQ(m_Arc.Find(("a.txt" + std::string(300, '\x20')).c_str()), nullptr);
    ASSERT_EQ(m_Reports.Reports().size(), 1u);
    EXPECT_EQ(m_Reports.Reports()[0].rfind("[×]ファイル名が長すぎます", 0), 0u);
}

TEST_F(ArcFileTest, TheCacheServesASecondReadOfAPackedEntry) {
    Bytes packed = {0x07, 'x', 'y', 'z'};
    Bytes arc = MakeArchive(1, 1, {{"Cached.txt", 3, 4, 52}}, "kx", packed);
    ASSERT_EQ(Open(arc), 1);
    EXPECT_EQ(ReadAll("cached.txt"), Text("xyz"));
    uint32_t handle = m_Arc.GetCache()->Lookup("CACHED.TXT");
    ASSERT_NE(handle, 0u);
    // The read that filled the cache does not count as a hit.
    EXPECT_EQ(m_Arc.GetCache()->GetHitCount(handle), 0u);
    // The file changes under the reader; the second read comes from the cache.
    arc[arc.size() - 1] = 'Z';
    WriteBytes(m_Path, arc);
    EXPECT_EQ(ReadAll("Cached.TXT"), Text("xyz"));
    // The handle is looked up again because it stands for a place in the cache's order, which hits
    // can change.
    EXPECT_EQ(m_Arc.GetCache()->GetHitCount(m_Arc.GetCache()->Lookup("cached.txt")), 1u);
    EXPECT_EQ(m_Arc.GetCache()->GetCount(), 1u);
    // Reopening drops the cache; so does switching it off.
    ASSERT_EQ(m_Arc.Open(m_Path.c_str()), 1);
    EXPECT_EQ(m_Arc.GetCache()->GetCount(), 0u);
    EXPECT_EQ(ReadAll("cached.txt"), Text("xyZ"));
    m_Arc.GetCache()->SetCapacity(0);
    EXPECT_EQ(m_Arc.GetCache()->GetCount(), 0u);
    // With the cache off, reads still work and go to the file each time, leaving nothing cached.
    EXPECT_EQ(ReadAll("cached.txt"), Text("xyZ"));
    EXPECT_EQ(m_Arc.GetCache()->GetCount(), 0u);
}

uint32_t s_Now = 0;
uint32_t FakeClock() { return s_Now; }

class ArcFileCacheTest : public ::testing::Test {
protected:
    // The clock is set on the class, not on one cache, so TearDown must take it back or later
    // tests would run on the fake one.
    void SetUp() override { CArcFileCache::SetClock(&FakeClock); }
    void TearDown() override { CArcFileCache::SetClock(nullptr); }
    void Insert(const char* name, uint32_t size) {
        // The data repeat the name's first letter, so a copied byte shows which entry it came
        // from.
        Bytes data(size, uint8_t(name[0]));
        // Time moves on before each insert, so no two inserts happen at the same moment.
        ++s_Now;
        m_Cache.Insert(name, data.data(), size);
    }
    CArcFileCache m_Cache;
};

TEST_F(ArcFileCacheTest, EvictsFromTheLeastUsedEndWithinItsBudget) {
    m_Cache.SetCapacity(10);
    Insert("a", 6);
    Insert("b", 6);  // counted first: "a" makes room
    EXPECT_EQ(m_Cache.Lookup("a"), 0u);
    EXPECT_EQ(m_Cache.Lookup("b"), CArcFileCache::kHandleBase);
    // 6 + 6 would pass the budget of 10, so only "b" is counted now.
    EXPECT_EQ(m_Cache.GetTotal(), 6);
    Insert("big", 20);  // larger than the budget: empties the rest and is kept
    EXPECT_EQ(m_Cache.GetCount(), 1u);
    EXPECT_NE(m_Cache.Lookup("BIG"), 0u);
    EXPECT_EQ(m_Cache.GetTotal(), 20);
}

TEST_F(ArcFileCacheTest, KeepsTheMostUsedEntriesFirst) {
    m_Cache.SetCapacity(100);
    Insert("a", 1);
    Insert("b", 1);
    Insert("c", 1);
    char out[4] = {};
    // Handles follow the order of use, so each copy looks its handle up afresh. One use moves "a"
    // to the front; two uses of "c" then push it to second place.
    m_Cache.CopyOut(m_Cache.Lookup("a"), out, 1);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(m_Cache.Lookup("a"), CArcFileCache::kHandleBase);
    m_Cache.CopyOut(m_Cache.Lookup("c"), out, 1);
    m_Cache.CopyOut(m_Cache.Lookup("c"), out, 1);
    EXPECT_EQ(m_Cache.Lookup("c"), CArcFileCache::kHandleBase);
    EXPECT_EQ(m_Cache.Lookup("a"), CArcFileCache::kHandleBase + 1);
    EXPECT_EQ(m_Cache.Insert("A", "x", 1), 1);  // already there, under its folded name
    // A stale handle copies nothing; a larger request copies what the entry holds.
    std::memset(out, '-', sizeof out);
    // Three entries take the handles from the base to base + 2, so base + 7 belongs to none.
    m_Cache.CopyOut(CArcFileCache::kHandleBase + 7, out, 1);
    m_Cache.CopyOut(m_Cache.Lookup("b"), out, 4);
    EXPECT_EQ(std::string(out, 4), "b---");
}

TEST_F(ArcFileCacheTest, CapacityZeroCachesNothing) {
    m_Cache.SetCapacity(0);
    // Insert returns 0 when nothing is kept, unlike the 1 it returns for a name already there.
    EXPECT_EQ(m_Cache.Insert("a", "x", 1), 0);
    EXPECT_EQ(m_Cache.GetCount(), 0u);
    EXPECT_EQ(m_Cache.Lookup("a"), 0u);
}

}  // namespace
