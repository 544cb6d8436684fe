#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/saves/core/SystemData.h"
#include "game/script/core/NumList.h"

namespace {

const std::string kLongGlobal = "g_" + std::string(30, 'n');  // fills the name field

// The running variable table: globals in both spellings, non-globals that look almost global,
// bounds that clamp.
std::string Table() {
    return "種類,名前,値,最小,最大\r\n"
           ",g_clear,0,0,1\r\n"
           ",score,5,0,10\r\n"
           ",G_count,3,0,10\r\n"
           ",g_low,5,2,9\r\n"
           ",g,1,0,9\r\n"
           ",ga_x,1,0,9\r\n"
           ",xg_y,1,0,9\r\n"
           ",_g_z,1,0,9\r\n"
           "," + kLongGlobal + ",0,0,100\r\n"
           "STR,g_name,始め,,\r\n"
           "STR,title,題,,\r\n"
           "STR,G_date,,,\r\n";
}

// Counts the viewer's notices per row.
class CountingViewer : public CNumListViewer {
public:
    int SetVariable(int32_t row, const char*) override {
        ++sets[row];
        return 0;
    }
    std::map<int32_t, int> sets;
};

// "option.dat" as the format gives it, built field by field without the game's records.
struct NumRec {
    std::string name;
    int32_t value;
    int32_t minimum = -1000;
    int32_t maximum = 1000;
    int32_t row = 0;
};
struct StrRec {
    std::string name;
    std::string text;  // up to 256 bytes; 256 leaves no terminator
    int32_t row = 0;
};

void PutI32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
void PutField(std::vector<uint8_t>* out, const std::string& s, size_t size) {
    std::string f = s;
    f.resize(size, '\0');
    out->insert(out->end(), f.begin(), f.end());
}

struct FileSpec {
    std::vector<NumRec> nums;
    std::vector<StrRec> strs;
    SystemSettings settings;
    uint8_t seen[126];

    FileSpec() {
        // Every field away from its default and within its range; the fields nothing reads for
        // behaviour hold anything.
        settings.SetDefaults();
        for (int i = 0; i < SystemSettings::kCount; ++i) settings[i] = settings[i] ? 0 : 1;
        settings[0] = 1000;
        settings[23] = -23;
        settings[SystemSettings::kAutoTime] = 123456789;
        settings[SystemSettings::kTextSpeed] = 3;
        settings[SystemSettings::kWindowTransparency] = 200;
        settings[SystemSettings::kRightClick] = 2;
        settings[SystemSettings::kLastSavePage] = 12;
        settings[SystemSettings::kQuickSaveCounter] = 7;
        settings.SetFontFace("Face");
        // The last byte stands for entries 1000-1007, which have no bit.
        for (int i = 0; i < 125; ++i) seen[i] = uint8_t(i * 7 + 1);
        seen[125] = 0;
    }

    // Byte offsets of the sections: after the counts, the numbers, the strings, the settings.
    size_t NumsAt() const { return 8; }
    size_t StrsAt() const { return NumsAt() + nums.size() * 48; }
    size_t SettingsAt() const { return StrsAt() + strs.size() * 292; }
    size_t SeenAt() const { return SettingsAt() + 352; }
    size_t End() const { return SeenAt() + 126; }

    std::vector<uint8_t> Bytes() const { return Bytes(uint32_t(nums.size()), uint32_t(strs.size())); }
    std::vector<uint8_t> Bytes(uint32_t n, uint32_t m) const {
        std::vector<uint8_t> out;
        PutI32(&out, n);
        PutI32(&out, m);
        for (const NumRec& r : nums) {
            PutI32(&out, uint32_t(r.row));
            PutField(&out, r.name, 32);
            PutI32(&out, uint32_t(r.value));
            PutI32(&out, uint32_t(r.minimum));
            PutI32(&out, uint32_t(r.maximum));
        }
        for (const StrRec& r : strs) {
            PutI32(&out, uint32_t(r.row));
            PutField(&out, r.name, 32);
            PutField(&out, r.text, 256);
        }
        for (int i = 0; i < SystemSettings::kCount; ++i) PutI32(&out, uint32_t(settings[i]));
        out.insert(out.end(), seen, seen + 126);
        return out;
    }
};

class SystemDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string t = Table();
        ASSERT_EQ(m_Vars.Parse(t.data(), uint32_t(t.size()), "variable.csv"), 1);
        ASSERT_EQ(m_Vars.GetCount(), 9);
        ASSERT_EQ(m_Vars.GetStringCount(), 3);
        m_Vars.SetViewer(&m_Viewer);
        m_Settings.SetDefaults();
        std::memset(m_Seen.bits, 0xA5, sizeof m_Seen.bits);  // what this run has seen
    }

    // Reads a copy of exactly the bytes given, so that reading past them is caught.
    int Read(const std::vector<uint8_t>& bytes, size_t size) {
        std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        return ReadSystemDataBytes(exact.data(), exact.size(), &m_Vars, &m_Settings, &m_Seen);
    }

    std::string Text(const char* name) const {
        char out[300];
        return m_Vars.GetString(name, out, sizeof out) ? out : "<none>";
    }
    bool SettingsEqual(const SystemSettings& s) const {
        return std::memcmp(&m_Settings, &s, sizeof s) == 0;
    }
    bool SeenEqual(const uint8_t* bits) const { return std::memcmp(m_Seen.bits, bits, 126) == 0; }
    bool SeenKept() const {
        uint8_t before[126];
        std::memset(before, 0xA5, sizeof before);
        return SeenEqual(before);
    }

    CNumList m_Vars;
    CountingViewer m_Viewer;
    SystemSettings m_Settings;
    CgSeenBits m_Seen;
};

TEST_F(SystemDataTest, TheWriterStoresEveryVariableThenSettingsThenSeenBits) {
    m_Vars.SetValue("score", 7, 0);
    m_Vars.SetValue("g_clear", 1, 0);
    m_Vars.SetString("title", "次", 0);
    m_Settings[SystemSettings::kTextSpeed] = 3;
    m_Seen.Clear();
    m_Seen.Set(9);

    FileSpec want;
    for (int i = 0; i < m_Vars.GetCount(); ++i) {
        const NumVariable& r = *m_Vars.GetRecord(i);
        want.nums.push_back({std::string(r.name, strnlen(r.name, 32)), r.value, r.minimum,
                             r.maximum, r.row});
    }
    for (int i = 0; i < m_Vars.GetStringCount(); ++i) {
        const StrVariable& r = *m_Vars.GetStringRecord(i);
        want.strs.push_back({std::string(r.name, strnlen(r.name, 32)), r.text, r.row});
    }
    want.settings = m_Settings;
    std::memcpy(want.seen, m_Seen.bits, 126);

    const std::vector<uint8_t> got = WriteSystemDataBytes(m_Vars, m_Settings, m_Seen);
    const std::vector<uint8_t> expected = want.Bytes();
    ASSERT_EQ(got.size(), size_t(8 + 9 * 48 + 3 * 292 + 352 + 126));
    EXPECT_EQ(got, expected);
    // spot checks of the layout: the rows of the table, and text speed 3 in the settings block
    EXPECT_EQ(got[8 + 48 + 0], 1);              // "score" is row 1
    EXPECT_EQ(got[8 + 48 + 36], 7);             // its value
    EXPECT_EQ(got[8 + 9 * 48 + 292], 10);       // "title" is row 10
    EXPECT_EQ(got[want.SettingsAt() + 17 * 4], 3);
    EXPECT_EQ(got[want.SeenAt() + 1], 0x02);    // entry 9
}

TEST_F(SystemDataTest, ARoundTripBringsBackGlobalsSettingsAndSeenBitsOnly) {
    m_Vars.SetValue("g_clear", 1, 0);
    m_Vars.SetValue("G_count", 9, 0);
    m_Vars.SetValue(kLongGlobal.c_str(), 42, 0);
    m_Vars.SetValue("score", 8, 0);
    m_Vars.SetString("g_name", "続き", 0);
    m_Vars.SetString("G_date", "2024/05/06", 0);
    m_Vars.SetString("title", "別", 0);
    SystemSettings written;
    written.SetDefaults();
    written[SystemSettings::kTextSpeed] = 2;
    written[SystemSettings::kRightClick] = 1;
    written.SetFontFace("ＭＳ 明朝");
    CgSeenBits seen;
    seen.Clear();
    for (int e : {0, 7, 8, 500, 999}) seen.Set(e);
    const std::vector<uint8_t> file = WriteSystemDataBytes(m_Vars, written, seen);

    // a new story: the table's values again, then the file
    SetUp();
    Read(file, file.size());
    EXPECT_EQ(m_Vars.GetValue("g_clear"), 1);
    EXPECT_EQ(m_Vars.GetValue("G_count"), 9);
    EXPECT_EQ(m_Vars.GetValue(kLongGlobal.c_str()), 42);
    EXPECT_EQ(Text("g_name"), "続き");
    EXPECT_EQ(Text("G_date"), "2024/05/06");
    EXPECT_EQ(m_Vars.GetValue("score"), 5);
    EXPECT_EQ(Text("title"), "題");
    EXPECT_TRUE(SettingsEqual(written));
    EXPECT_STREQ(m_Settings.FontFace(), "ＭＳ 明朝");
    EXPECT_TRUE(SeenEqual(seen.bits));
    for (int e = 0; e < CgSeenBits::kEntries; ++e)
        EXPECT_EQ(m_Seen.IsSet(e), e == 0 || e == 7 || e == 8 || e == 500 || e == 999) << e;
}

// Files written with other tables: rows added, removed or reordered, names the table lacks.
// Globals are matched by name and clamped to the running table's bounds, not the file's.
TEST_F(SystemDataTest, OtherTablesAreReadByNameWithTheirOwnCounts) {
    struct Expect {
        const char* name;
        int32_t value;
    };
    struct FileCase {
        const char* what;
        std::vector<NumRec> nums;
        std::vector<StrRec> strs;
        std::vector<Expect> values;
        std::vector<std::pair<const char*, const char*>> texts;
    };
    const std::vector<FileCase> files = {
        {"rows added and reordered",
         {{"g_added", 4},
          {"score", 9},
          {"G_count", 50, 0, 1000},
          {"G_LOW", 0},
          {"g_clear", 1},
          {"g", 7},
          {"ga_x", 7},
          {"xg_y", 7},
          {"_g_z", 7},
          {kLongGlobal, 77},
          {"g_more", 3}},
         {{"G_NAME", "続き"}, {"g_gone", "x"}, {"title", "別"}, {"g_date", "明日"}},
         {{"g_clear", 1},
          {"score", 5},
          {"G_count", 10},  // above the running maximum
          {"g_low", 2},     // below the running minimum
          {"g", 1},
          {"ga_x", 1},
          {"xg_y", 1},
          {"_g_z", 1},
          {kLongGlobal.c_str(), 77}},
         {{"g_name", "続き"}, {"title", "題"}, {"G_date", "明日"}}},
        {"an older, shorter table",
         {{"g_clear", 1}},
         {},
         {{"g_clear", 1}, {"G_count", 3}, {"g_low", 5}, {"score", 5}},
         {{"g_name", "始め"}, {"G_date", ""}}},
        {"no variables", {}, {}, {{"g_clear", 0}, {"G_count", 3}}, {{"g_name", "始め"}}},
        {"strings only",
         {},
         {{"g_name", std::string(300, 'z').substr(0, 256)}},  // a full text without terminator
         {{"g_clear", 0}},
         {{"g_name", nullptr}}},
    };
    for (const FileCase& f : files) {
        SCOPED_TRACE(f.what);
        SetUp();
        m_Viewer.sets.clear();
        FileSpec spec;
        spec.nums = f.nums;
        spec.strs = f.strs;
        const std::vector<uint8_t> bytes = spec.Bytes();
        Read(bytes, bytes.size());
        for (const Expect& e : f.values) EXPECT_EQ(m_Vars.GetValue(e.name), e.value) << e.name;
        for (const auto& t : f.texts)
            EXPECT_EQ(Text(t.first), t.second ? t.second : std::string(255, 'z')) << t.first;
        // the bounds are the table's own
        EXPECT_EQ(m_Vars.Find("G_count")->maximum, 10);
        EXPECT_EQ(m_Vars.Find("g_low")->minimum, 2);
        // the settings block and the seen bits are found after the file's own records
        EXPECT_TRUE(SettingsEqual(spec.settings));
        EXPECT_STREQ(m_Settings.FontFace(), "Face");
        EXPECT_TRUE(SeenEqual(spec.seen));
        // what was taken back was shown to the variable viewer
        for (const auto& row : m_Viewer.sets) EXPECT_EQ(row.second, 1) << "row " << row.first;
    }
    EXPECT_EQ(m_Viewer.sets.count(9), 1u);  // "g_name", the last file's one global
}

// A file cut short, grown, or with counts that do not match its size is refused whole: the
// variables, settings and seen bits of the running game stay as they are.
TEST_F(SystemDataTest, ADamagedFileIsRefusedWithEverythingKept) {
    FileSpec spec;
    spec.nums = {{"g_clear", 1}, {"G_count", 7}};
    spec.strs = {{"g_name", "続き"}};
    const SystemSettings defaults = m_Settings;
    struct Case {
        const char* what;
        uint32_t n, m;  // counts written
        size_t size;    // bytes kept (SIZE_MAX: all, one more byte for -2)
    };
    const size_t all = SIZE_MAX, grown = SIZE_MAX - 1;
    const Case cases[] = {
        {"empty", 2, 1, 0},
        {"inside the counts", 2, 1, 6},
        {"counts only", 2, 1, spec.NumsAt()},
        {"inside the first number", 2, 1, spec.NumsAt() + 40},
        {"one number", 2, 1, spec.NumsAt() + 48},
        {"the numbers", 2, 1, spec.StrsAt()},
        {"inside the string", 2, 1, spec.StrsAt() + 100},
        {"the variables", 2, 1, spec.SettingsAt()},
        {"inside the settings", 2, 1, spec.SettingsAt() + 351},
        {"the settings", 2, 1, spec.SeenAt()},
        {"inside the seen bits", 2, 1, spec.SeenAt() + 125},
        {"one byte more", 2, 1, grown},
        {"more numbers promised", 3, 1, all},
        {"fewer numbers promised", 1, 1, all},
        {"the largest count", 0xFFFFFFFFu, 1, all},
        {"more strings promised", 2, 2, all},
        {"strings for numbers", 1, 2, all},
        {"both at the largest", 0xFFFFFFFFu, 0xFFFFFFFFu, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<uint8_t> bytes = spec.Bytes(c.n, c.m);
        if (c.size == grown) bytes.push_back(0);
        EXPECT_EQ(Read(bytes, c.size >= grown ? bytes.size() : c.size), 0);
        EXPECT_EQ(m_Vars.GetValue("g_clear"), 0);
        EXPECT_EQ(m_Vars.GetValue("G_count"), 3);
        EXPECT_EQ(Text("g_name"), "始め");
        EXPECT_TRUE(SettingsEqual(defaults));
        EXPECT_TRUE(SeenKept());
    }
    // the whole file is taken
    SetUp();
    const std::vector<uint8_t> whole = spec.Bytes();
    EXPECT_EQ(Read(whole, whole.size()), 1);
    EXPECT_EQ(m_Vars.GetValue("G_count"), 7);
    EXPECT_TRUE(SettingsEqual(spec.settings));
    EXPECT_TRUE(SeenEqual(spec.seen));
}

// A stored value outside its field's range comes back within it; fields nothing reads for
// behaviour come back as stored.
TEST_F(SystemDataTest, SettingsOutsideTheirRangesAreBroughtIntoThem) {
    struct Case {
        int field;
        int32_t stored, read;
    };
    const Case cases[] = {
        {SystemSettings::kLastSavePage, 78, 12},
        {SystemSettings::kLastSavePage, -1, 0},
        {SystemSettings::kLastSaveSlot, 8, 7},
        {SystemSettings::kQuickSaveCounter, 8, 7},
        {SystemSettings::kQuickSaveCounter, INT32_MIN, 0},
        {SystemSettings::kTextSpeed, 11, 10},
        {SystemSettings::kMasterVolume, -5, 0},
        {SystemSettings::kCharacterVolume + 14, 99, 10},
        {SystemSettings::kCharacterMute + 14, 2, 1},
        {SystemSettings::kWindowTransparency, 256, 255},
        {SystemSettings::kRightClick, 3, 2},
        {SystemSettings::kWindowMode, 7, 1},
        {SystemSettings::kConfirmBackToChoice, -1, 0},
        {SystemSettings::kAutoTime, INT32_MIN, INT32_MIN},
        {0, 12345, 12345},
        {47, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SetUp();
        FileSpec spec;
        spec.settings[c.field] = c.stored;
        const std::vector<uint8_t> bytes = spec.Bytes();
        ASSERT_EQ(Read(bytes, bytes.size()), 1);
        EXPECT_EQ(m_Settings[c.field], c.read);
    }
    // a face name that fills its field is kept terminated
    SetUp();
    FileSpec spec;
    std::memset(&spec.settings[SystemSettings::kFontFace], 'F', SystemSettings::kFontFaceSize);
    const std::vector<uint8_t> bytes = spec.Bytes();
    ASSERT_EQ(Read(bytes, bytes.size()), 1);
    EXPECT_EQ(std::string(m_Settings.FontFace()), std::string(31, 'F'));
}

TEST(CgSeenBitsTest, EntryIIsBitIMod8OfByteIDiv8UpToEntry999) {
    struct Case {
        int entry;
        int byte;  // -1: the entry has no bit
        uint8_t mask;
    };
    const Case cases[] = {
        {0, 0, 0x01},   {1, 0, 0x02},   {7, 0, 0x80},    {8, 1, 0x01}, {13, 1, 0x20},
        {500, 62, 0x10}, {998, 124, 0x40}, {999, 124, 0x80}, {1000, -1, 0}, {1007, -1, 0},
        {1008, -1, 0},  {5000, -1, 0},  {-1, -1, 0},     {-8, -1, 0},
    };
    for (const Case& c : cases) {
        CgSeenBits seen;
        seen.Clear();
        seen.Set(c.entry);
        for (int b = 0; b < CgSeenBits::kBytes; ++b)
            EXPECT_EQ(seen.bits[b], b == c.byte ? c.mask : 0) << c.entry << " byte " << b;
        EXPECT_EQ(seen.IsSet(c.entry), c.byte >= 0 ? 1 : 0) << c.entry;
        // reading a byte finds exactly its eight entries
        CgSeenBits one;
        one.Clear();
        if (c.byte >= 0) {
            one.bits[c.byte] = c.mask;
            for (int e = -8; e < 1100; ++e) EXPECT_EQ(one.IsSet(e), e == c.entry ? 1 : 0) << e;
        }
    }
    // the last byte's upper bits, beyond entry 999, stand for no entry even when a file sets them
    CgSeenBits full;
    std::memset(full.bits, 0xFF, sizeof full.bits);
    EXPECT_EQ(full.IsSet(999), 1);
    for (int e = 1000; e < 1008; ++e) EXPECT_EQ(full.IsSet(e), 0) << e;
    full.Clear();
    for (uint8_t b : full.bits) EXPECT_EQ(b, 0);
}

}  // namespace
