/*
 * Checks the panel's animation, which Step moves by one frame, and how its state is rebuilt from a
 * saved block. One counter times both parts: up to 20 it belongs to the background, and from 20 to
 * 40 to the buttons.
 */
#include <gtest/gtest.h>

#include "game/story/core/ZapPanel.h"

namespace {

TEST(ZapPanelTest, TheBackgroundComesInFirstThenTheButtonsSlideToTheEdge) {
    ZapPanelState p;
    p.Start();
    // A slide of 20 puts a button 400 pixels right of its resting place at 768.
    EXPECT_EQ(p.EntryX(0), 768 + 400);
    for (int i = 0; i < 19; ++i) p.Step();
    EXPECT_EQ(p.counter, 19);
    EXPECT_EQ(p.slide[0], 20);
    p.Step();
    EXPECT_EQ(p.slide[1], 19);
    // That makes 50 steps in all, but the counter stops at 40.
    for (int i = 0; i < 30; ++i) p.Step();
    EXPECT_EQ(p.counter, 40);
    EXPECT_EQ(p.slide[2], 0);
    EXPECT_EQ(p.EntryX(2), 768);
    EXPECT_EQ(ZapPanelState::EntryY(0), 283);
    EXPECT_EQ(ZapPanelState::EntryY(2), 431);
    // Hidden: the buttons slide out while the counter falls to 20, then the background fades.
    p.shown = 0;
    for (int i = 0; i < 21; ++i) p.Step();
    EXPECT_EQ(p.counter, 19);
    EXPECT_EQ(p.slide[0], 20);
    for (int i = 0; i < 30; ++i) p.Step();
    EXPECT_EQ(p.counter, 0);
    EXPECT_EQ(p.slide[0], 20);
}

TEST(ZapPanelTest, ALoadedBlockGivesTheCopiesAndShowsARunningPanelAgain) {
    ZapBlock b;
    b.Clear();
    b.entry[1].row = 4;
    b.entry[1].on = 1;
    ZapPanelState p;
    p.counter = 33;
    p.Rebuild(b);
    EXPECT_EQ(p.row[0], 0);
    EXPECT_EQ(p.row[1], 4);
    EXPECT_EQ(p.on[1], 1);
    EXPECT_EQ(p.shown, 0);
    EXPECT_EQ(p.counter, 0);
    EXPECT_EQ(p.hovered, -1);
    b.running = 1;
    p.Rebuild(b);
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.slide[2], 20);
    // Entry 1 is emptied to row -1; index 3 lies past the last entry and is ignored.
    p.Remove(1);
    p.Remove(3);
    EXPECT_EQ(p.row[1], -1);
    EXPECT_EQ(p.on[1], 0);
}

}  // namespace
