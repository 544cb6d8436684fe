/*
 * Checks the save file format from both ends: Sample fills a record, WriteSaveBytes turns it into
 * bytes, and ReadSaveBytes either gives the record back or names a fault and leaves the target
 * alone. The tests compare a full round trip, look up fields at fixed offsets, damage one thing at
 * a time, and confirm that odd but legal states are still accepted. The rest covers the header
 * read alone, the summary text built from a message page, and how script variables are collected
 * into a save and applied to a table again. Many expected numbers come from Sample, so a change
 * there has to be carried into the offset tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/saves/core/SaveFile.h"
#include "game/stage/core/ImageSlot.h"
#include "game/script/core/NumList.h"

namespace {

// Zeroes the whole field first, so no old bytes follow a short text. A text as long as the field
// or longer fills it and leaves no terminator: 32 characters in a 32-byte name end without a zero.
// The damage cases rely on this to make unterminated texts.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

// Puts the value together from the lowest byte up, so the check fixes the file's byte order
// whatever the machine's own is. Negative fields are compared in their unsigned form, such as
// uint32_t(-12).
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// Reads up to the first zero byte, so it suits only fields that hold a terminator; a name that
// fills its field would run on into the field after it.
std::string TextAt(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at]));
}

// A story as a save holds it: two image slots, one zoom slot, two numbers and one string, every
// field something other than zero so that a field out of place shows.
SaveFile Sample() {
    SaveFile f;
    // The pattern wraps at 256 and starts 0, 13, 26, 39, which read as one little-endian number is
    // 0x271A0D00, the value the offset test expects.
    for (int i = 0; i < SaveHeader::kThumbBytes; ++i) f.header.thumbnail[i] = uint8_t(i * 13);
    // The nine numbers follow the order of struct tm: second, minute, hour, day, month, year since
    // 1900, weekday, day of the year and the daylight flag.
    f.header.time = {1, 2, 3, 4, 5, 124, 6, 7, 0};
    Put(f.header.summary, "【案内】\r\n本文");
    Put(f.scriptName, "main.txt");
    Put(f.sceneTitle, "第一話");
    f.cardResult = 3;
    f.position = 1234;
    f.extra[0] = 11;
    f.extra[1] = -12;
    // Two entries are in use, so names 0 and 1 are checked on reading. The damage case for a
    // call-stack name spoils entry 1 and depends on this top.
    f.calls.top = 2;
    f.calls.position[0] = 50;
    Put(f.calls.name[0], "a.txt");
    f.calls.position[1] = 60;
    Put(f.calls.name[1], "b.txt");
    f.branch.choice.running = 1;
    f.branch.choice.hovered = 2;
    f.branch.choice.row[0].active = 1;
    Put(f.branch.choice.row[0].text, "はい");
    Put(f.branch.choice.row[3].label, std::string(64, 'L'));  // read within its field
    Put(f.branch.mask.hitName, "hit.bmp");
    Put(f.branch.mask.region[9].hover, "over.bmp");
    f.branch.mask.region[9].x = 33;
    f.branch.mask.running = 1;
    f.branch.zap.running = 1;
    f.branch.zap.entry[2].row = 4;
    Put(f.branch.zap.entry[2].label, "zap");
    f.currentWindow = 1;
    f.windowType = 1;
    for (int w = 0; w < SaveFile::kWindows; ++w) {
        MessageWindowState& s = f.window[w];
        s.page.cellCount = 2;
        Put(s.page.cells[0].text, "あ");
        s.page.cells[0].type = GLYPH_WIDE;
        s.page.cells[1].type = GLYPH_BREAK;
        s.page.revealCount = 2;
        s.page.lineLength = 1.5f;
        s.page.rubyCount = 1;
        Put(s.page.ruby[0].text, "るび");
        Put(s.page.speaker, "案内");
        // Each window gets its own x, 10, 11 and 12, so a wrong window size shows as the value of
        // a neighbour or as garbage.
        s.x = 10 + w;
        Put(s.frame, "adv_win.bmp");
        s.alignment = 2;
    }
    f.choicePage.page.cellCount = 0;
    f.images.resize(2);
    for (size_t i = 0; i < f.images.size(); ++i) {
        SavedImageSlot& s = f.images[i];
        s.files = ObjectFileBlock();
        Put(s.files.file, "bg" + std::to_string(i) + ".png");
        s.files.scale = 150;
        s.effects = EffectBlock();
        s.effects.tintRed = 9;
        Put(s.effects.parts, "parts.png");
        s.layerFlag = 1;
        s.visible = 1;
        s.state = 0;
        s.drawType = SLOT_DRAW_ROTATION;
        s.x = -40;
        s.y = 30;
        // The slots get 9 and 8, so the two can be told apart after reading and at their offsets.
        s.drawPosition = int32_t(9 - i);
        s.rotation = RotationState();
        s.rotation.speed = 2.5;
        s.rotation.angle = 90;
        s.scroll = ScrollState();
        s.scroll.speedX = -1.25;
        s.eyeBlink = EyeBlinkState();
        s.eyeBlink.active = 1;
        Put(s.eyeBlink.clip, "blink.csv");
    }
    f.zooms.resize(1);
    SavedZoomSlot& z = f.zooms[0];
    z.effects = EffectBlock();
    z.effects.mono = 1;
    z.reserved = 0;
    z.visible = 1;
    z.exists = 1;
    z.dstX = 580, z.dstY = 430, z.dstW = 200, z.dstH = 150;
    z.srcX = 1, z.srcY = 2, z.srcW = 800, z.srcH = 600;
    for (uint32_t c = 0; c < SaveFile::kChannels; ++c) {
        f.channel[c].Clear();
        // The volume is the channel's own index, so reading 19 in the last channel proves the
        // distance between channels over the whole array.
        f.channel[c].volume = int32_t(c);
    }
    f.channel[0].SetFileName("bgm01.ogg");
    f.channel[0].playing = 1;
    f.channel[0].loop = 1;
    // The defaults have to come before the snow flag, which they could overwrite. The offset test
    // also reads one of them, the leaf spread of 10.
    f.weather.SetDefaults();
    f.weather.group[WeatherState::kSnow].active = 1;
    NumVariable n = {};
    n.row = 0;
    Put(n.name, "score");
    n.value = 7;
    n.maximum = 100;
    f.nums.push_back(n);
    // The same record is changed and pushed again, so the second number keeps the maximum of 100
    // from the first.
    n.row = 1;
    Put(n.name, "g_" + std::string(30, 'x'));  // a full name without terminator
    n.value = 1;
    f.nums.push_back(n);
    StrVariable s = {};
    // Rows run on from the numbers, which hold 0 and 1, so the string's row has a value of its own
    // in the offset test.
    s.row = 2;
    Put(s.name, "DATE");
    Put(s.text, "四月一日");
    f.strs.push_back(s);
    f.systemIcon = 1;
    f.scriptSave = 0;
    f.movie.Clear();
    f.movie.loop = 1;
    Put(f.movie.file, "movie\\op.mpg");
    Put(f.face, "face01.png");
    return f;
}

TEST(SaveFileTest, ARoundTripGivesBackEveryFieldAndTheSameBytes) {
    const SaveFile written = Sample();
    const std::vector<uint8_t> bytes = WriteSaveBytes(written);
    ASSERT_EQ(bytes.size(), SaveFile::SizeFor(2, 1, 2, 1));
    // The first size comes from the code under test, so this one repeats it in plain numbers:
    // 125748 fixed bytes, 1196 for each image slot, 328 for each zoom slot, 48 for each number and
    // 292 for each string, 128856 in all.
    ASSERT_EQ(bytes.size(), size_t(125748 + 2 * 1196 + 328 + 2 * 48 + 292));

    SaveFile read;
    ASSERT_EQ(ReadSaveBytes(bytes.data(), bytes.size(), &read), SAVE_FAULT_NONE);
    // Writing the read record again compares everything the writer covers at once. The single
    // checks below are still needed, since a field that both reader and writer leave out would not
    // show in the bytes.
    EXPECT_EQ(WriteSaveBytes(read), bytes);
    EXPECT_EQ(std::memcmp(&read.header, &written.header, sizeof read.header), 0);
    EXPECT_STREQ(read.scriptName, "main.txt");
    EXPECT_EQ(read.position, 1234);
    EXPECT_EQ(read.extra[1], -12);
    EXPECT_EQ(std::memcmp(&read.calls, &written.calls, sizeof read.calls), 0);
    EXPECT_EQ(std::memcmp(&read.branch, &written.branch, sizeof read.branch), 0);
    EXPECT_EQ(std::memcmp(read.window, written.window, sizeof read.window), 0);
    ASSERT_EQ(read.images.size(), 2u);
    EXPECT_STREQ(read.images[1].files.file, "bg1.png");
    EXPECT_EQ(read.images[1].drawPosition, 8);
    EXPECT_EQ(read.images[0].rotation.speed, 2.5);
    EXPECT_EQ(read.images[0].scroll.speedX, -1.25);
    EXPECT_STREQ(read.images[0].eyeBlink.clip, "blink.csv");
    ASSERT_EQ(read.zooms.size(), 1u);
    EXPECT_EQ(read.zooms[0].srcW, 800);
    EXPECT_EQ(std::memcmp(read.channel, written.channel, sizeof read.channel), 0);
    EXPECT_EQ(read.weather.group[WeatherState::kSnow].active, 1);
    ASSERT_EQ(read.nums.size(), 2u);
    EXPECT_EQ(read.nums[0].value, 7);
    ASSERT_EQ(read.strs.size(), 1u);
    EXPECT_STREQ(read.strs[0].text, "四月一日");
    EXPECT_EQ(read.systemIcon, 1);
    EXPECT_STREQ(read.movie.file, "movie\\op.mpg");
    EXPECT_STREQ(read.face, "face01.png");

    // an empty story: no slots, no variables
    SaveFile empty;
    // A record that is only constructed must already pass the reader's checks, so its defaults
    // have to include a valid channel count and window number.
    const std::vector<uint8_t> small = WriteSaveBytes(empty);
    EXPECT_EQ(small.size(), 125748u);
    // The target starts out full, so the reader has to replace its slots and variables rather than
    // add to them.
    SaveFile back = Sample();
    ASSERT_EQ(ReadSaveBytes(small.data(), small.size(), &back), SAVE_FAULT_NONE);
    EXPECT_TRUE(back.images.empty() && back.zooms.empty() && back.nums.empty() && back.strs.empty());
}

// The layout, field by field at the offsets the format gives them (for 2 image slots, 1 zoom
// slot, 2 numbers and 1 string), independent of the writer's code.
TEST(SaveFileTest, EveryFieldLiesAtItsOffset) {
    const std::vector<uint8_t> b = WriteSaveBytes(Sample());
    // Each part starts where the one before ends. The image slot count lies at 124048, so the
    // first slot follows four bytes later; two slots of 1196 bytes put the zoom slot count at
    // 126444.
    const size_t slot0 = 124052, slot1 = slot0 + 1196, zoomCount = slot0 + 2 * 1196;
    // The second 4 skips the channel count, which stands between the last zoom slot and the first
    // channel. The 1280 bytes after that are 20 channels of 64 bytes.
    const size_t zoom0 = zoomCount + 4, channels = zoom0 + 328 + 4, weather = channels + 1280;
    // The 8 bytes are the numeric and string counts, stored side by side ahead of both arrays. Two
    // numbers take 96 bytes and one string 292, which puts the tail at 128516.
    const size_t counts = weather + 60, nums = counts + 8, strs = nums + 96, tail = strs + 292;
    struct U32Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Offsets are written as start plus index times size plus place in the record, so a failing
    // line shows which part is wrong. Window 1 x is 39008 + 21260 + 21172, holding 10 + 1. The
    // tint red of 9 is the second byte of its four, hence the shift by 8.
    const U32Case u32[] = {
        {"thumbnail's first bytes", 0, 0x271A0D00u},
        {"seconds", 32400, 1},
        {"years since 1900", 32400 + 20, 124},
        {"card result", 32932, 3},
        {"read position", 32936, 1234},
        {"first reserved", 32940, 11},
        {"second reserved", 32944, uint32_t(-12)},
        {"call-stack top", 32948, 2},
        {"first return position", 32952, 50},
        {"choice running", 36552, 1},
        {"choice hovered", 36556, 2},
        {"choice row 0 active", 36560, 1},
        {"mask region 9 x", 37248 + 32 + 9 * 140 + 32, 33},
        {"mask running", 37248 + 1432, 1},
        {"zap running", 38684, 1},
        {"zap entry 2 row", 38684 + 4 + 2 * 104, 4},
        {"current window", 39000, 1},
        {"window-type selector", 39004, 1},
        {"window 0 cell count", 39008 + 14400, 2},
        {"window 1 x", 39008 + 21260 + 21172, 11},
        {"window 2 alignment", 39008 + 2 * 21260 + 21256, 2},
        {"choice page cell count", 102788 + 14400, 0},
        {"image slot count", 124048, 2},
        {"slot 0 scale", slot0 + 520, 150},
        {"slot 0 tint red", slot0 + 524, 9u << 8},
        {"slot 0 layer flag", slot0 + 808, 1},
        {"slot 0 visible", slot0 + 812, 1},
        {"slot 0 state", slot0 + 816, 0},
        {"slot 0 draw type", slot0 + 820, 2},
        {"slot 0 x", slot0 + 824, uint32_t(-40)},
        {"slot 0 y", slot0 + 828, 30},
        {"slot 0 draw position", slot0 + 832, 9},
        {"slot 0 eye blink active", slot0 + 924, 1},
        {"slot 1 draw position", slot1 + 832, 8},
        {"zoom slot count", zoomCount, 1},
        {"zoom 0 mono", zoom0 + 8, 1},
        {"zoom 0 reserved", zoom0 + 284, 0},
        {"zoom 0 visible", zoom0 + 288, 1},
        {"zoom 0 exists", zoom0 + 292, 1},
        {"zoom 0 destination x", zoom0 + 296, 580},
        {"zoom 0 destination height", zoom0 + 308, 150},
        {"zoom 0 source x", zoom0 + 312, 1},
        {"zoom 0 source height", zoom0 + 324, 600},
        {"channel count", channels - 4, 20},
        {"channel 0 playing", channels + 32, 1},
        {"channel 19 volume", channels + 19 * 64 + 56, 19},
        {"snow active", weather + 20, 1},
        {"leaf spread", weather + 56, 10},
        {"numeric count", counts, 2},
        {"string count", counts + 4, 1},
        {"first number's value", nums + 36, 7},
        {"second number's row", nums + 48, 1},
        {"string's row", strs, 2},
        {"system-icon flag", tail, 1},
        {"script-save flag", tail + 4, 0},
        {"movie loop", tail + 8, 1},
    };
    for (const U32Case& c : u32) EXPECT_EQ(U32At(b, c.at), c.value) << c.what;
    struct TextCase {
        const char* what;
        size_t at;
        std::string text;
    };
    // The return scripts start 400 bytes after the return positions, because the 100 positions of
    // four bytes come first as an array of their own. The second number's name is not listed, as
    // it has no terminator for TextAt to stop at.
    const TextCase texts[] = {
        {"summary", 32436, "【案内】\r\n本文"},
        {"script name", 32836, "main.txt"},
        {"scene title", 32868, "第一話"},
        {"first return script", 32952 + 400, "a.txt"},
        {"choice row 0 text", 36560 + 12, "はい"},
        {"mask hit picture", 37248, "hit.bmp"},
        {"mask region 9 hover", 37248 + 32 + 9 * 140, "over.bmp"},
        {"zap entry 2 label", 38684 + 4 + 2 * 104 + 36, "zap"},
        {"window 0 speaker", 39008 + 21136, "案内"},
        {"window 0 frame", 39008 + 21180, "adv_win.bmp"},
        {"slot 0 picture", slot0, "bg0.png"},
        {"slot 0 second name", slot0 + 260, ""},
        {"slot 0 parts", slot0 + 524 + 16, "parts.png"},
        {"slot 0 eye-blink clip", slot0 + 928, "blink.csv"},
        {"slot 1 picture", slot1, "bg1.png"},
        {"channel 0 file", channels, "bgm01.ogg"},
        {"first number", nums + 4, "score"},
        {"string name", strs + 4, "DATE"},
        {"string text", strs + 36, "四月一日"},
        {"movie file", tail + 16, "movie\\op.mpg"},
        {"face", tail + 80, "face01.png"},
    };
    for (const TextCase& c : texts) EXPECT_EQ(TextAt(b, c.at), c.text) << c.what;
    double rotationSpeed, scrollSpeed;
    // The bytes are copied into a double because a byte buffer may not be read through a double
    // pointer. The speed is the second double of the rotation block and the fourth of the scroll
    // block.
    std::memcpy(&rotationSpeed, &b[slot0 + 836 + 8], 8);
    std::memcpy(&scrollSpeed, &b[slot0 + 884 + 24], 8);
    EXPECT_EQ(rotationSpeed, 2.5);
    EXPECT_EQ(scrollSpeed, -1.25);
    // The face field of 260 bytes ends the file, so nothing may follow it.
    EXPECT_EQ(tail + 80 + 260, b.size());
}

// Damaged files are refused whole and the record read into stays as it was.
TEST(SaveFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    const std::vector<uint8_t> good = WriteSaveBytes(Sample());
    SaveFile keep;
    // The target gets a name and a slot count unlike the sample's, so even a partial read would
    // change the bytes it writes.
    Put(keep.scriptName, "kept.txt");
    keep.images.resize(3);
    const std::vector<uint8_t> before = WriteSaveBytes(keep);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A case either changes the sample before it is written, or leaves damage null and alters the
    // finished bytes by size.
    struct Case {
        const char* what;
        SaveFault fault;
        std::function<void(SaveFile&)> damage;  // on the sample before writing
        size_t size;                            // bytes kept when damage is null; 0 all
    };
    const size_t slot0 = 124052;
    // The shortened files end mostly where one part stops and the next begins, where a missing
    // length check would read past the end. The case called empty keeps one byte, because 0
    // already means the whole file. Counts are tried just outside their range, such as 401 cells
    // or a hovered row of 4 or -2. Text cases fill a field to its last byte, often in the last or
    // a later entry, so a check that stops at the first one is caught.
    std::vector<Case> cases = {
        {"empty", SAVE_FAULT_SIZE, nullptr, 1},
        {"header only", SAVE_FAULT_SIZE, nullptr, 32836},
        {"through the call stack", SAVE_FAULT_SIZE, nullptr, 36552},
        {"through the windows", SAVE_FAULT_SIZE, nullptr, 124048},
        {"through the slot count", SAVE_FAULT_SIZE, nullptr, slot0},
        {"inside the first slot", SAVE_FAULT_SIZE, nullptr, slot0 + 600},
        {"through the slots", SAVE_FAULT_SIZE, nullptr, slot0 + 2 * 1196},
        {"through the channels", SAVE_FAULT_SIZE, nullptr, slot0 + 2 * 1196 + 4 + 328 + 4 + 1280},
        {"one byte short", SAVE_FAULT_SIZE, nullptr, good.size() - 1},
        {"one byte more", SAVE_FAULT_SIZE, nullptr, good.size() + 1},
        {"more image slots than the file holds", SAVE_FAULT_SIZE, nullptr, 0},
        {"channel count 19", SAVE_FAULT_COUNT, [](SaveFile& f) { f.channelCount = 19; }, 0},
        {"channel count 21", SAVE_FAULT_COUNT, [](SaveFile& f) { f.channelCount = 21; }, 0},
        {"call-stack top -1", SAVE_FAULT_COUNT, [](SaveFile& f) { f.calls.top = -1; }, 0},
        {"call-stack top 101", SAVE_FAULT_COUNT, [](SaveFile& f) { f.calls.top = 101; }, 0},
        {"current window 3", SAVE_FAULT_COUNT, [](SaveFile& f) { f.currentWindow = 3; }, 0},
        {"hovered choice row 4", SAVE_FAULT_COUNT, [](SaveFile& f) { f.branch.choice.hovered = 4; },
         0},
        {"hovered choice row -2", SAVE_FAULT_COUNT,
         [](SaveFile& f) { f.branch.choice.hovered = -2; }, 0},
        {"mask hit picture", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.branch.mask.hitName, std::string(32, 'h')); }, 0},
        {"mask hover picture", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.branch.mask.region[0].hover, std::string(32, 'h')); }, 0},
        {"current window -1", SAVE_FAULT_COUNT, [](SaveFile& f) { f.currentWindow = -1; }, 0},
        {"negative read position", SAVE_FAULT_COUNT, [](SaveFile& f) { f.position = -1; }, 0},
        {"cell count 401", SAVE_FAULT_COUNT, [](SaveFile& f) { f.window[2].page.cellCount = 401; },
         0},
        {"cell count -1", SAVE_FAULT_COUNT,
         [](SaveFile& f) { f.choicePage.page.cellCount = -1; }, 0},
        {"ruby count 21", SAVE_FAULT_COUNT, [](SaveFile& f) { f.window[0].page.rubyCount = 21; }, 0},
        {"reveal count 401", SAVE_FAULT_COUNT,
         [](SaveFile& f) { f.window[0].page.revealCount = 401; }, 0},
        {"line end 401", SAVE_FAULT_COUNT,
         [](SaveFile& f) { f.window[1].page.lineEnds[19] = 401; }, 0},
        {"cell type 5", SAVE_FAULT_COUNT, [](SaveFile& f) { f.window[0].page.cells[1].type = 5; },
         0},
        {"too many zoom slots", SAVE_FAULT_COUNT, [](SaveFile& f) { f.zooms.resize(33); }, 0},
        {"rotation speed NaN", SAVE_FAULT_NUMBER,
         [nan](SaveFile& f) { f.images[1].rotation.speed = nan; }, 0},
        {"rotation angle infinite", SAVE_FAULT_NUMBER,
         [inf](SaveFile& f) { f.images[0].rotation.angle = inf; }, 0},
        {"scroll position NaN", SAVE_FAULT_NUMBER,
         [nan](SaveFile& f) { f.images[0].scroll.y = nan; }, 0},
        {"scroll speed infinite", SAVE_FAULT_NUMBER,
         [inf](SaveFile& f) { f.images[1].scroll.speedY = -inf; }, 0},
        {"line length NaN", SAVE_FAULT_NUMBER,
         [](SaveFile& f) { f.window[0].page.lineLength = std::nanf(""); }, 0},
        {"summary", SAVE_FAULT_TEXT,
         [](SaveFile& f) { std::memset(f.header.summary, 'a', sizeof f.header.summary); }, 0},
        {"script name", SAVE_FAULT_TEXT, [](SaveFile& f) { Put(f.scriptName, std::string(32, 'a')); },
         0},
        {"scene title", SAVE_FAULT_TEXT, [](SaveFile& f) { Put(f.sceneTitle, std::string(64, 'a')); },
         0},
        {"call-stack name", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.calls.name[1], std::string(32, 'a')); }, 0},
        {"window frame", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.window[1].frame, std::string(32, 'a')); }, 0},
        {"ruby text", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.window[0].page.ruby[0].text, std::string(32, 'a')); }, 0},
        {"active mark text", SAVE_FAULT_TEXT,
         [](SaveFile& f) {
             // A mark's text is checked because the mark is active, even on a page without cells.
             // An inactive mark may hold the same full text and is accepted in the next test.
             f.choicePage.page.marks[3].active = 1;
             Put(f.choicePage.page.marks[3].text, std::string(260, 'a'));
         },
         0},
        {"slot picture", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.images[1].files.file, std::string(260, 'a')); }, 0},
        {"slot second name", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.images[1].files.second, std::string(260, 'a')); }, 0},
        {"slot parts", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.images[0].effects.parts, std::string(260, 'a')); }, 0},
        {"eye-blink clip", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.images[0].eyeBlink.clip, std::string(260, 'a')); }, 0},
        {"zoom parts", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.zooms[0].effects.parts, std::string(260, 'a')); }, 0},
        {"channel file", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.channel[19].fileName, std::string(32, 'a')); }, 0},
        {"string variable text", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.strs[0].text, std::string(256, 'a')); }, 0},
        {"movie file", SAVE_FAULT_TEXT, [](SaveFile& f) { Put(f.movie.file, std::string(32, 'a')); },
         0},
        {"movie overlay", SAVE_FAULT_TEXT,
         [](SaveFile& f) { Put(f.movie.overlay, std::string(32, 'a')); }, 0},
        {"face", SAVE_FAULT_TEXT, [](SaveFile& f) { Put(f.face, std::string(260, 'a')); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.damage) {
            // The writer puts out bad counts and texts as they stand, which lets it produce the
            // damaged file. Cases with a wrong count still expect the count fault and not a size
            // fault.
            SaveFile f = Sample();
            c.damage(f);
            bytes = WriteSaveBytes(f);
        } else if (c.size > good.size()) {
            bytes.push_back(0);
        } else if (c.size) {
            bytes.resize(c.size);
        } else {
            // This is the low byte of the slot count, so 2 becomes 3 and the file is 1196 bytes
            // too short for what it promises.
            bytes[124048] = 3;  // three slots promised, two written
        }
        SaveFile out = keep;
        EXPECT_EQ(ReadSaveBytes(bytes.data(), bytes.size(), &out), c.fault);
        // Records hold vectors and cannot be compared as raw memory, so the target is written out
        // and its bytes compared with those taken before the read.
        EXPECT_EQ(WriteSaveBytes(out), before);
    }
    // a count near 2^32 is refused without allocating for it
    for (size_t at : {size_t(124048), slot0 + 2 * 1196, slot0 + 2 * 1196 + 4 + 328 + 4 + 1280 + 60,
                      slot0 + 2 * 1196 + 4 + 328 + 4 + 1280 + 64}) {
        std::vector<uint8_t> bytes = good;
        // All four bytes become 0xFF, a count of 4294967295. Times 1196 this wraps in 32 bits, so
        // the needed size has to be worked out without overflow. For zoom slots the size fault
        // comes ahead of the count fault that 33 slots give when the file really holds them.
        std::memset(&bytes[at], 0xFF, 4);
        SaveFile out = keep;
        EXPECT_EQ(ReadSaveBytes(bytes.data(), bytes.size(), &out), SAVE_FAULT_SIZE) << at;
        EXPECT_EQ(WriteSaveBytes(out), before);
    }
}

// What the game itself writes is taken: names that fill their field, a read position past any
// script's end, draw positions no slot holds, a full speaker name, ruby and marks left over beyond
// their counts.
TEST(SaveFileTest, WhatTheGameWritesIsTaken) {
    SaveFile f = Sample();
    // The reader refuses a negative position only, since it has no script at hand to compare the
    // largest one with.
    f.position = INT32_MAX;
    f.images[0].drawPosition = 1000;
    f.images[1].drawPosition = -5;
    // The speaker may fill its 32 bytes without a terminator, whereas the same in a script name or
    // window frame is a text fault.
    Put(f.window[0].page.speaker, std::string(32, 'n'));
    f.window[0].page.rubyCount = 0;   // the ruby entry without terminator is not counted
    Put(f.window[0].page.ruby[5].text, std::string(32, 'r'));
    Put(f.window[0].page.marks[0].text, std::string(260, 'm'));  // inactive
    f.calls.top = 100;
    for (auto& name : f.calls.name) Put(name, "x.txt");
    f.calls.top = 0;
    // With a top of 0 no entry is in use, so the unterminated name here is not checked. The same
    // text below the top would be refused.
    Put(f.calls.name[0], std::string(32, 'c'));  // above the top
    // Exactly 400 is the highest count allowed for cells and for revealed cells; the damage cases
    // show 401 refused for both.
    f.window[1].page.cellCount = 400;
    f.window[1].page.revealCount = 400;
    const std::vector<uint8_t> bytes = WriteSaveBytes(f);
    SaveFile out;
    ASSERT_EQ(ReadSaveBytes(bytes.data(), bytes.size(), &out), SAVE_FAULT_NONE);
    EXPECT_EQ(out.position, INT32_MAX);
    // The length is given because the name has no terminator and reading on would take in the
    // number's row or value.
    EXPECT_EQ(std::string(out.nums[1].name, 32), "g_" + std::string(30, 'x'));
}

TEST(SaveFileTest, TheHeaderIsReadFromAnyFileThatHoldsIt) {
    const std::vector<uint8_t> good = WriteSaveBytes(Sample());
    SaveHeader h;
    // The header ends at 32836, after 32400 bytes of picture, 36 of time and 400 of summary. One
    // byte less fails, and nothing after the header is needed.
    EXPECT_EQ(ReadSaveHeader(good.data(), 32835, &h), 0);
    ASSERT_EQ(ReadSaveHeader(good.data(), 32836, &h), 1);
    EXPECT_EQ(h.time.year, 124);
    EXPECT_STREQ(h.summary, "【案内】\r\n本文");
    std::vector<uint8_t> full(good.begin(), good.begin() + 32836);
    // A summary without terminator is a text fault for the whole file, but the header alone is
    // still read: the last byte gives way to a terminator and 399 characters remain.
    std::memset(&full[32436], 'a', 400);
    ASSERT_EQ(ReadSaveHeader(full.data(), full.size(), &h), 1);
    EXPECT_EQ(std::string(h.summary), std::string(399, 'a'));
}

// Builds a page from pairs of text and cell type. The page starts zeroed, so it has no speaker and
// no ruby, and the count serves as the index of the next cell. It does not check the count, so a
// caller may pass no more than kMaxCells pairs.
MessagePage PageOf(const std::vector<std::pair<std::string, int32_t>>& cells) {
    MessagePage p = {};
    for (const auto& c : cells) {
        GlyphCell& g = p.cells[p.cellCount++];
        Put(g.text, c.first);
        g.type = c.second;
    }
    return p;
}

TEST(SaveFileTest, TheSummaryHoldsTheSpeakerAndTheCharactersOfThePage) {
    char out[SaveHeader::kSummarySize];
    MessagePage p = PageOf({{"あ", GLYPH_WIDE},
                            {"b", GLYPH_NARROW},
                            {"\r\n", GLYPH_BREAK},
                            {"\r\n", GLYPH_SWALLOWED},
                            {"", GLYPH_ICON},
                            {"い", GLYPH_WIDE}});
    // The cell marked as a break adds its line end, but the swallowed one adds nothing although it
    // holds the same text. The icon cell leaves no trace either.
    BuildSaveSummary(p, out);
    EXPECT_STREQ(out, "あb\r\nい");
    Put(p.speaker, "案内");
    // The buffer is written from its start again, and the speaker goes in front in brackets on a
    // line of its own. Without a speaker there are no brackets at all.
    BuildSaveSummary(p, out);
    EXPECT_STREQ(out, "【案内】\r\nあb\r\nい");
    // a full 32-byte name without terminator
    Put(p.speaker, std::string(32, 'n'));
    BuildSaveSummary(p, out);
    EXPECT_EQ(std::string(out), "【" + std::string(32, 'n') + "】\r\nあb\r\nい");

    // a page of 400 double-byte characters: 199 whole ones fit in the 399 bytes
    MessagePage full = {};
    // The 400 characters need 800 bytes. After 199 of them 398 bytes are used, and the next would
    // end at 400, leaving no room for the terminator.
    full.cellCount = MessagePage::kMaxCells;
    for (GlyphCell& g : full.cells) {
        Put(g.text, "字");
        g.type = GLYPH_WIDE;
    }
    BuildSaveSummary(full, out);
    std::string want;
    for (int i = 0; i < 199; ++i) want += "字";
    EXPECT_EQ(std::string(out), want);
    EXPECT_EQ(out[399], '\0');
    // a damaged count reads no cell beyond the page
    full.cellCount = 100000;
    BuildSaveSummary(full, out);
    EXPECT_EQ(std::string(out), want);
    full.cellCount = -3;
    BuildSaveSummary(full, out);
    EXPECT_STREQ(out, "");
}

// Gives each test a fresh table of three numbers and two strings, with one global of each kind,
// told by the g_ at the start of its name. An empty first column makes a number and STR a string,
// and rows count from 0 after the header.
class SaveVariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string t = "種類,名前,値,最小,最大\r\n"
                              ",score,5,0,10\r\n"
                              ",g_clear,0,0,1\r\n"
                              ",route,1,0,9\r\n"
                              "STR,DATE,春,,\r\n"
                              "STR,g_name,始め,,\r\n";
        ASSERT_EQ(m_Vars.Parse(t.data(), uint32_t(t.size()), "variable.csv"), 1);
    }
    // Returns a marker for a name that is not found, so a missing variable cannot pass for one
    // with empty text.
    std::string Text(const char* name) const {
        char out[300];
        return m_Vars.GetString(name, out, sizeof out) ? out : "<none>";
    }
    CNumList m_Vars;
};

TEST_F(SaveVariablesTest, EveryVariableButTheGlobalOnesComesBack) {
    SaveFile f;
    CollectSaveVariables(m_Vars, &f);
    // Globals are collected too, which gives all three numbers and both strings. They are held
    // back only when the save is applied.
    ASSERT_EQ(f.nums.size(), 3u);
    ASSERT_EQ(f.strs.size(), 2u);
    // The numbers lie in table order: score, g_clear, route. Score is cut from 50 to its maximum
    // of 10 when applied. The 1 for g_clear is within its bounds, so only its being global keeps
    // it at 0.
    f.nums[0].value = 50;  // above the maximum
    f.nums[1].value = 1;
    f.nums[2].value = 4;
    Put(f.strs[0].text, "夏");
    Put(f.strs[1].text, "別");
    ApplySaveVariables(f, &m_Vars);
    EXPECT_EQ(m_Vars.GetValue("score"), 10);
    EXPECT_EQ(m_Vars.GetValue("g_clear"), 0);
    EXPECT_EQ(m_Vars.GetValue("route"), 4);
    EXPECT_EQ(Text("DATE"), "夏");
    EXPECT_EQ(Text("g_name"), "始め");
}

TEST_F(SaveVariablesTest, AnotherTableIsMatchedByNameWithWholeRecords) {
    SaveFile f;
    NumVariable n = {};
    // The table has route in row 2, so a match by row would miss it. The value 20 is above the
    // table's maximum of 9 but below the 30 stored with it, which shows whose bounds count.
    n.row = 7;
    Put(n.name, "route");
    n.value = 20;
    n.maximum = 30;
    f.nums.push_back(n);
    Put(n.name, "gone");
    // A name the table does not have is passed over, and the records after it are still handled.
    f.nums.push_back(n);
    Put(n.name, "G_CLEAR");
    n.value = 1;
    f.nums.push_back(n);
    ApplySaveVariables(f, &m_Vars);
    EXPECT_EQ(m_Vars.GetValue("route"), 20);  // the file's bounds come with it
    EXPECT_EQ(m_Vars.Find("route")->maximum, 30);
    EXPECT_EQ(m_Vars.Find("route")->row, 2);  // the table's own row
    EXPECT_EQ(m_Vars.GetValue("g_clear"), 0);
    // Variables the save does not mention keep the values the table gave them.
    EXPECT_EQ(m_Vars.GetValue("score"), 5);
    EXPECT_EQ(Text("DATE"), "春");
}

}  // namespace
