/*
 * Packs data with the tools' LZSS encoder and archive writer, then reads it back with the engine's
 * decoder and CArcFile and expects the same bytes. The encoder tests stay in memory. The archive
 * tests check what BuildArchive returns through ListArchive and ExtractEntry, and have the fixture
 * write it to a file named after the running test, which CArcFile opens. The last test needs no
 * file, as it only looks at which names BuildArchive refuses. Generated input comes from fixed
 * seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/core/ArcFile.h"
#include "engine/archive/core/Lzss.h"
#include "tests/engine/archive/core/ArcTestSupport.h"
#include "tools/core/ArcWriter.h"
#include "tools/core/LzssEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Script-like Shift-JIS text: repeated phrases, as the game's scripts have.
Bytes ScriptText(size_t size) {
    const std::string lines[] = {"【美香】「おはよう、今日もいい天気だね」\r\n",
                                 "<ImageLoad,1,bg_room.bmp>\r\n", "[label_01]\r\n",
                                 "窓の外では、桜の花びらが風に舞っていた。\r\n"};
    std::mt19937 rng(7);
    std::string s;
    while (s.size() < size) s += lines[rng() % 4];
    s.resize(size);
    return Text(s);
}

Bytes RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(size);
    for (auto& c : b) c = uint8_t(rng());
    return b;
}

Bytes Decode(const Bytes& packed, size_t size) {
    Bytes out(size);
    // EXPECT, because a fatal ASSERT can only be used in a void function. After a failed decode
    // the buffer still goes back to the caller's comparison.
    EXPECT_EQ(DecodeLzss(packed.data(), uint32_t(packed.size()), out.data(), uint32_t(size)),
              LzssResult::Ok);
    return out;
}

TEST(LzssEncoder, RoundTripsAndReallyCompresses) {
    struct Case {
        const char* what;
        Bytes data;
        // The limits follow from the token costs: a literal takes one byte, a match of up to 18
        // bytes takes two, and eight tokens share a flag byte. One byte packs to 2, hence 2.0.
        // 50000 literals need 6250 flag bytes, a ratio of 1.125, just under 1.126.
        double maxRatio;  // packed / original at most
    } cases[] = {
        {"empty", {}, 1.0},
        {"one byte", {42}, 2.0},
        {"a run longer than the ring", Bytes(10000, 'z'), 0.15},
        {"script text", ScriptText(200000), 0.35},
        {"random bytes (incompressible)", RandomBytes(50000, 1), 1.126},
        {"matches at the ring's reach", [] {
             // The copy starts 4095 bytes after the original. Packed, that is 4095 literals, 228
             // matches of two bytes and 541 flag bytes: 5092 of 8190 bytes, or about 0.622.
             Bytes b = RandomBytes(4095, 2);
             Bytes again = b;
             b.insert(b.end(), again.begin(), again.end());
             return b;
         }(), 0.63},  // the second half: matches of 18 at distance 4095
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes packed = EncodeLzss(c.data.data(), c.data.size());
        EXPECT_EQ(Decode(packed, c.data.size()), c.data);
        EXPECT_LE(packed.size(), LzssMaxPackedSize(uint32_t(c.data.size())));
        // Empty data has no ratio: the division would be by zero.
        if (!c.data.empty()) {
            EXPECT_LE(double(packed.size()) / double(c.data.size()), c.maxRatio);
        }
    }
}

TEST(LzssEncoder, EverySmallLengthRoundTrips) {
    Bytes text = ScriptText(300);
    // Takes each prefix from length zero up, so the packed stream ends at many different places
    // within a flag group. ASSERT stops at the first bad length and prints it.
    for (size_t n = 0; n <= text.size(); ++n) {
        Bytes part(text.begin(), text.begin() + long(n));
        ASSERT_EQ(Decode(EncodeLzss(part.data(), n, 4), n), part) << n;
    }
}

class ArcRoundTrip : public ::testing::Test {
protected:
    void TearDown() override { std::remove(m_Path.c_str()); }
    void Write(const Bytes& arc) {
        FILE* f = std::fopen(m_Path.c_str(), "wb");
        // A failure here returns from Write only; the calling test goes on to Open.
        ASSERT_NE(f, nullptr);
        std::fwrite(arc.data(), 1, arc.size(), f);
        std::fclose(f);
    }
    // The test's name is already known when the fixture is constructed. A file for each test keeps
    // tests that run at the same time apart.
    std::string m_Path =
        std::string("qm_rt_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
        ".arc";
};

TEST_F(ArcRoundTrip, TheGamesReaderReadsWhatTheWriterWrote) {
    // The order matters: the stored case erases index 3, which must stay empty.dat, and the
    // listing is compared index by index.
    std::vector<ArcSource> files = {
        {"イベントＣＧリスト.csv", ScriptText(3000)},
        {"Main.TXT", ScriptText(50000)},
        {"ソ表.bmp", RandomBytes(7000, 3)},  // trail bytes 0x5C ('\') in both characters
        {"empty.dat", {}},
        {std::string(31, 'n'), Text("longest name")},
    };
    struct Case {
        bool packed;
        const char* key;
    } cases[] = {{true, QM_ARC_KEY_MAIN}, {false, QM_ARC_KEY_LIB}, {true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.packed ? "packed, key " : "stored, key ") + c.key);
        std::string error;
        std::vector<ArcSource> these = files;
        if (!c.packed) these.erase(these.begin() + 3);  // a stored archive holds no empty file
        Bytes arc = BuildArchive(these, c.packed, c.key, &error);
        ASSERT_FALSE(arc.empty()) << error;
        Write(arc);
        CArcFile reader;
        reader.SetKey(c.key);
        ASSERT_EQ(reader.Open(m_Path.c_str()), 1);
        EXPECT_EQ(reader.GetCount(), these.size());
        for (const auto& f : these) {
            int size = -1;
            ASSERT_EQ(reader.GetSize(f.name.c_str(), &size), 1) << f.name;
            // Read is given no length, so the buffer must first be sized from GetSize. For
            // empty.dat that is 0 bytes, and Read must still return 1.
            Bytes out(static_cast<size_t>(size));
            ASSERT_EQ(reader.Read(f.name.c_str(), out.data()), 1) << f.name;
            EXPECT_EQ(out, f.data) << f.name;
        }
        // Names are found in any ASCII case, as the game asks for them.
        EXPECT_NE(reader.Find("main.txt"), nullptr);
        EXPECT_NE(reader.Find("MAIN.TXT"), nullptr);
        // The tools' own listing agrees.
        std::vector<ArcListing> listing;
        // Starts as the wrong answer, so the check below fails unless ListArchive sets it.
        bool packed = !c.packed;
        ASSERT_TRUE(ListArchive(arc, c.key, &listing, &packed, &error)) << error;
        EXPECT_EQ(packed, c.packed);
        ASSERT_EQ(listing.size(), these.size());
        for (size_t i = 0; i < these.size(); ++i) {
            EXPECT_EQ(listing[i].name, these[i].name);
            Bytes out;
            ASSERT_TRUE(ExtractEntry(arc, packed, listing[i], &out, &error)) << error;
            EXPECT_EQ(out, these[i].data);
        }
    }
}

TEST_F(ArcRoundTrip, FilesPackedToTheFormatsBestRatioRead) {
    // Each packs into the fewest bytes that can decode to its size: the reader's bound exactly.
    struct Case {
        const char* name;
        Bytes data;
        // Packed size expected. For zeros145.bin, nine tokens need two flag bytes, so 1 + 8 x 2 +
        // 2 = 19 bytes decode to 1 + 8 x 18 = 145.
        uint32_t stored;
    } cases[] = {
        {"one.txt", Text("!"), 2},                  // a flag byte and a literal
        {"run19.bin", Bytes(19, 'a'), 4},           // a literal and a match of 18
        {"zeros145.bin", Bytes(145, 0), 19},        // a literal, eight matches, two flag bytes
        {"run163.bin", Bytes(163, 'q'), 21},        // a literal and nine matches
    };
    std::vector<ArcSource> files;
    for (const auto& c : cases) files.push_back({c.name, c.data});
    std::string error;
    Bytes arc = BuildArchive(files, true, QM_ARC_KEY_MAIN, &error);
    ASSERT_FALSE(arc.empty()) << error;
    std::vector<ArcListing> listing;
    bool packed = false;
    ASSERT_TRUE(ListArchive(arc, QM_ARC_KEY_MAIN, &listing, &packed, &error)) << error;
    ASSERT_EQ(listing.size(), std::size(cases));
    Write(arc);
    ReportCapture reports;
    CArcFile reader;
    reader.SetKey(QM_ARC_KEY_MAIN);
    ASSERT_EQ(reader.Open(m_Path.c_str()), 1);
    EXPECT_EQ(reader.GetIndex().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listing[i].storedSize, c.stored);
        // Equality puts the entry right on the bound; a limit one byte lower would refuse it.
        EXPECT_EQ(LzssMaxDecodedSize(c.stored), c.data.size());
        Bytes out;
        ASSERT_TRUE(ExtractEntry(arc, packed, listing[i], &out, &error)) << error;
        EXPECT_EQ(out, c.data);
        int size = -1;
        ASSERT_EQ(reader.GetSize(c.name, &size), 1);
        Bytes read(static_cast<size_t>(size));
        ASSERT_EQ(reader.Read(c.name, read.data()), 1);
        EXPECT_EQ(read, c.data);
    }
    // The message is evaluated only on failure, when there is a first report to index.
    EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0];
}

TEST_F(ArcRoundTrip, NamesTheGameCouldNotReadAreRefused) {
    struct Case {
        const char* what;
        std::vector<ArcSource> files;
        bool packed;
        // A part of the expected message, so that each case must be refused for its own reason and
        // not for some other.
        const char* error;
    } cases[] = {
        {"names differing only in case", {{"Title.bmp", {1}}, {"TITLE.BMP", {2}}}, true,
         "Title.bmp and TITLE.BMP: names differing only in case are one name to the game"},
        {"32 bytes", {{std::string(32, 'a'), {1}}}, true, "longer than 31 bytes"},
        {"a folder", {{"bg/room.bmp", {1}}}, true, "archive names have no folder"},
        {"empty name", {{"", {1}}}, true, "an entry has an empty name"},
        {"an empty file unpacked", {{"e.txt", {}}}, false, "reads as absent"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(BuildArchive(c.files, c.packed, "kx", &error).empty()) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // The trail byte of "ソ" is a backslash, not a folder.
    std::string error;
    EXPECT_FALSE(BuildArchive({{"ソ.txt", {1}}}, true, "kx", &error).empty()) << error;
}

}  // namespace
