#include "screens/config/core/ConfigSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using S = SystemSettings;

SystemSettings Block(int32_t fill) {
    SystemSettings s;
    for (int i = 0; i < S::kCount; ++i) s[i] = fill;
    return s;
}

TEST(ConfigSettingsTest, WritesBackOnlyTheFieldsItHoldsAndTheFaceZeroFilled) {
    ConfigSettings copy;
    copy.FillFrom(Block(3));
    SystemSettings block = Block(5);
    copy.WriteTo(&block);
    // The page and slot of the last save, the quick-save counter and the runtime modes are the
    // story's: the screen leaves them alone.
    for (int f : {1, 8, 20, 21, 26, 27, 28, 31, 32, 34, 44, 47, 78, 79, 80})
        EXPECT_EQ(block[f], 5) << f;
    for (int f : {0, 2, 5, 17, 30, 35, 38, 48, 62, 63, 77, 81, 87}) EXPECT_EQ(block[f], 3) << f;
    // A face of four bytes 3 each is no terminated face: it is cut, and the rest of its field is
    // zero.
    copy.Click(13);
    copy.WriteTo(&block);
    EXPECT_STREQ(block.FontFace(), ConfigSettings::kMincho);
    const char* face = reinterpret_cast<const char*>(&block.value[S::kFontFace]);
    for (size_t i = std::strlen(face); i < S::kFontFaceSize; ++i) EXPECT_EQ(face[i], 0) << i;
}

TEST(ConfigSettingsTest, DefaultsAsTheScreenRestoresThem) {
    ConfigSettings copy;
    copy.FillFrom(Block(2));
    copy.RestoreDefaults();
    const struct {
        int field;
        int32_t value;
    } expected[] = {{35, 0}, {0, 0},  {5, 1},  {7, 0},  {22, 0}, {23, 1},  {38, 0}, {41, 0},
                    {17, 8}, {18, 8}, {42, 8}, {43, 8}, {45, 8}, {46, 8},  {3, 1},  {4, 1},
                    {25, 0}, {29, 0}, {2, 1},  {24, 1}, {48, 8}, {62, 8},  {63, 0}, {77, 0},
                    {19, 8}, {30, 76}, {6, 0}, {33, 1}, {36, 1}, {37, 1},  {81, 1}, {87, 1}};
    for (const auto& e : expected) EXPECT_EQ(copy[e.field], e.value) << e.field;
    EXPECT_STREQ(copy.FontFace(), ConfigSettings::kGothic);
    // Fields the screen does not hold keep what they had.
    EXPECT_EQ(copy[1], 0);  // never filled
}

TEST(ConfigSettingsTest, EachRowSetsItsFieldAndTheRowOfTheValueIsCurrent) {
    struct Case {
        int row;
        int field;
        int32_t value;
        int currentRow, otherRow;
    } cases[] = {
        {6, S::kWindowMode, 1, 6, 7},         {7, S::kWindowMode, 0, 7, 6},
        {8, S::kFullScreenKind, 0, 8, 9},     {9, S::kFullScreenKind, 1, 9, 8},
        {10, S::kNoImageWaits, 0, 10, 11},    {11, S::kNoImageWaits, 1, 11, 10},
        {14, S::kSkipUnread, 0, 14, 15},      {15, S::kSkipUnread, 1, 15, 14},
        {16, S::kButtonOption, 1, 16, 17},    {17, S::kButtonOption, 0, 17, 16},
        {18, S::kMouseToBoxes, 1, 18, 19},    {19, S::kMouseToBoxes, 0, 19, 18},
        {26, S::kStopVoiceOnAdvance, 1, 26, 27}, {27, S::kStopVoiceOnAdvance, 0, 27, 26},
    };
    for (const Case& c : cases) {
        ConfigSettings copy;
        copy.FillFrom(Block(7));
        EXPECT_EQ(copy.Click(c.row), CONFIG_ACTION_NONE);
        EXPECT_EQ(copy[c.field], c.value) << c.row;
        EXPECT_TRUE(copy.IsCurrent(c.currentRow)) << c.row;
        EXPECT_FALSE(copy.IsCurrent(c.otherRow)) << c.row;
    }
    // A value that is neither: the row that does not set 1 is current.
    ConfigSettings copy;
    copy.FillFrom(Block(7));
    EXPECT_TRUE(copy.IsCurrent(17));
    EXPECT_FALSE(copy.IsCurrent(16));
    EXPECT_TRUE(copy.IsCurrent(8));
}

TEST(ConfigSettingsTest, TogglesMutesFontsTabsAndTheButtonsThatAsk) {
    ConfigSettings copy;
    copy.FillFrom(Block(7));
    // Toggles: any value but 1 becomes 1, 1 becomes 0.
    for (int row = 20; row <= 25; ++row) {
        const int field = S::kConfirmSave + row - 20;
        EXPECT_FALSE(copy.IsCurrent(row));
        copy.Click(row);
        EXPECT_EQ(copy[field], 1);
        EXPECT_TRUE(copy.IsCurrent(row));
        copy.Click(row);
        EXPECT_EQ(copy[field], 0);
        EXPECT_TRUE(ConfigSettings::IsDrawnOnlyWhenCurrent(row));
    }
    for (int row = 28; row <= 31; ++row) {
        copy.Click(row);
        EXPECT_EQ(copy[S::kMuteAll + row - 28], 1) << row;
    }
    // The tabs pick which character the mute row and the volume slider reach.
    for (int tab = 0; tab < 7; ++tab) {
        copy.Click(33 + tab);
        EXPECT_EQ(copy.Tab(), tab);
        EXPECT_TRUE(copy.IsCurrent(33 + tab));
        EXPECT_FALSE(copy.IsCurrent(33 + (tab + 1) % 7));
        copy.Click(32);
        EXPECT_EQ(copy[S::kCharacterMute + tab], 1);
    }
    EXPECT_EQ(copy[S::kCharacterMute + 7], 7);
    // The face: row 12 is current for the gothic face, 13 for any other.
    copy.Click(13);
    EXPECT_TRUE(copy.IsCurrent(13));
    EXPECT_FALSE(copy.IsCurrent(12));
    copy.Click(12);
    EXPECT_STREQ(copy.FontFace(), ConfigSettings::kGothic);
    EXPECT_TRUE(copy.IsCurrent(12));
    // Full-width letters are not folded: another face in them is the other row.
    SystemSettings other = copy.Copy();
    other.SetFontFace("ｍｓ ゴシック");
    ConfigSettings fromOther;
    fromOther.FillFrom(other);
    EXPECT_TRUE(fromOther.IsCurrent(13));
    // Rows 1-5 ask the screen and change nothing.
    const ConfigAction actions[] = {CONFIG_ACTION_KEY_LIST, CONFIG_ACTION_DEFAULTS,
                                    CONFIG_ACTION_BACK, CONFIG_ACTION_TITLE, CONFIG_ACTION_QUIT};
    const SystemSettings before = copy.Copy();
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(copy.Click(row), actions[row - 1]);
        EXPECT_FALSE(copy.IsCurrent(row));
    }
    EXPECT_EQ(std::memcmp(&before, &copy.Copy(), sizeof before), 0);
}

}  // namespace
