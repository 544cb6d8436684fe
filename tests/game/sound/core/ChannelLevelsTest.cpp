/*
 * Checks how the levels of a sound channel combine into one volume, and how levels, pan and mutes
 * are limited. A level runs from -10000, silence, to 0, full volume.
 */
#include "game/sound/core/ChannelLevels.h"

#include <gtest/gtest.h>

namespace {

// The kind level enters exactly, as 10000 + kind, and master, fade and script then scale it by
// whole percents. So four levels of -99 give 9901 x 100 / 100 - 10000 = -99, not 0.
TEST(ChannelLevelsTest, TheFourLayersMultiplyAsPercentagesOfTheRange) {
    struct Case {
        int32_t master, kind, fade, script;
        int32_t volume, base;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, -2000, 0, -5000, -6000, -2000},      // 8000 x 50 / 100 - 10000
        {-2000, -250, 0, 0, -2200, -2200},        // the default master and music steps
        {-2000, -250, -5000, 0, -6100, -2200},   // a fade half-way: 7800 x 50 / 100
        {0, 0, -10000, 0, -10000, 0},             // any silent layer silences
        {-10000, 0, 0, 0, -10000, -10000},
        {0, -10000, 0, 0, -10000, -10000},
        {0, 0, 0, -10000, -10000, 0},
        {-250, 0, -250, -250, -589, -200},        // each layer truncated to whole percent: 98
        {-99, -99, -99, -99, -99, -99},           // less than a percent counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.kind << " " << c.fade << " "
                                        << c.script);
        ChannelLevels l;
        l.master = c.master;
        l.kind = c.kind;
        l.fade = c.fade;
        l.script = c.script;
        EXPECT_EQ(l.Volume(), c.volume);
        // The base leaves out fade and script, so it stays at 0 even when one of those is silent.
        EXPECT_EQ(l.BaseVolume(), c.base);
    }
}

TEST(ChannelLevelsTest, LevelsAndPanAreClampedAndEitherMuteMutes) {
    EXPECT_EQ(ChannelLevels::ClampLevel(500), 0);
    EXPECT_EQ(ChannelLevels::ClampLevel(-20000), -10000);
    EXPECT_EQ(ChannelLevels::ClampLevel(-1234), -1234);
    EXPECT_EQ(ChannelLevels::ClampPan(20000), 10000);
    EXPECT_EQ(ChannelLevels::ClampPan(-20000), -10000);
    EXPECT_EQ(ChannelLevels::ClampPan(-300), -300);
    ChannelLevels l;
    EXPECT_EQ(l.Muted(), 0);
    l.channelMute = 1;
    EXPECT_EQ(l.Muted(), 1);
    l.channelMute = 0;
    // A mute is a flag, not an amount: 5 counts as set, and Muted() still answers 1.
    l.globalMute = 5;
    EXPECT_EQ(l.Muted(), 1);
}

}  // namespace
