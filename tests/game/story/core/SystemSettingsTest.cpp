#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "game/story/core/SystemSettings.h"

namespace {

// The defaults of the settings block, field by field as the file stores them.
struct IntRange {
    int first, last;
    int32_t value;
};
const IntRange kIntDefaults[] = {
    {0, 0, 0},    {1, 1, 1},    {2, 2, 0},    {3, 3, 1},    {4, 4, 1},    {5, 5, 1},
    {6, 8, 0},    {17, 19, 8},  {20, 20, 1},  {21, 23, 0},  {24, 24, 1},  {25, 25, 0},
    {26, 26, 1},  {27, 29, 0},  {30, 30, 76}, {33, 33, 1},  {35, 35, 0},  {36, 37, 1},
    {38, 41, 0},  {42, 47, 8},  {48, 62, 8},  {63, 77, 0},  {78, 80, 0},  {81, 81, 1},
    {82, 87, 1},
};
struct ByteGroup {
    int field;
    uint8_t b[4];
};
const ByteGroup kByteDefaults[] = {
    {31, {255, 255, 255, 150}},
    {32, {0, 0, 0, 0}},
    {34, {152, 210, 255, 0}},
};
// "ＭＳ ゴシック" in code page 932, zero-padded to its 32 bytes (fields 9-16).
const uint8_t kFace[] = {0x82, 0x6C, 0x82, 0x72, 0x20, 0x83, 0x53, 0x83, 0x56, 0x83, 0x62, 0x83, 0x4E};

std::string ExpectedDefaults() {
    std::string bytes(sizeof(SystemSettings), '\x5A');  // every byte must be set below
    auto put = [&](int field, const uint8_t* b) { std::memcpy(&bytes[size_t(field) * 4], b, 4); };
    for (const IntRange& r : kIntDefaults)
        for (int i = r.first; i <= r.last; ++i) {
            const uint8_t b[4] = {uint8_t(r.value), uint8_t(r.value >> 8), uint8_t(r.value >> 16),
                                  uint8_t(r.value >> 24)};
            put(i, b);
        }
    for (const ByteGroup& g : kByteDefaults) put(g.field, g.b);
    std::memset(&bytes[36], 0, 32);
    std::memcpy(&bytes[36], kFace, sizeof kFace);
    return bytes;
}

TEST(SystemSettingsTest, DefaultsAreTheTableOverEveryByte) {
    SystemSettings s;
    std::memset(&s, 0xA5, sizeof s);  // defaults start from a zero-filled block
    s.SetDefaults();
    const std::string expected = ExpectedDefaults();
    const uint8_t* got = reinterpret_cast<const uint8_t*>(&s);
    for (size_t i = 0; i < sizeof s; ++i)
        EXPECT_EQ(int(got[i]), int(uint8_t(expected[i]))) << "byte " << i << " (int " << i / 4 << ")";
    EXPECT_STREQ(s.FontFace(), "ＭＳ ゴシック");
    EXPECT_EQ(s.Color(SystemSettings::kReadColor)[1], 210);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(SystemSettingsTest, FontFaceIsCutAtACharacterAndTerminated) {
    struct Case {
        std::string face;
        size_t kept;
    };
    const std::string a = "\x82\xA0";  // a double-byte character
    const Case cases[] = {
        {"Arial", 5},
        {std::string(31, 'a'), 31},
        {std::string(40, 'a'), 31},
        // the sixteenth character would end at byte 32 and leave no terminator
        {Repeat(a, 16), 30},
        {"a" + Repeat(a, 16), 31},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        s.SetDefaults();
        s.SetFontFace(c.face.c_str());
        const char* face = s.FontFace();
        EXPECT_EQ(strnlen(face, SystemSettings::kFontFaceSize), c.kept) << c.face;
        EXPECT_EQ(std::string(face), c.face.substr(0, c.kept));
        for (size_t i = c.kept; i < SystemSettings::kFontFaceSize; ++i) EXPECT_EQ(face[i], '\0');
        EXPECT_EQ(s[SystemSettings::kTextSpeed], 8);  // the field after the face is untouched
        EXPECT_EQ(s[SystemSettings::kWindowSize], 0);  // and the one before it
    }
}

}  // namespace
