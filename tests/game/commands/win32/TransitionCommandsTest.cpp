// "Update" in a running story: which transition each keyword starts and how long it runs, the story
// task ended for it and started again by its end; names, masks and sizes that start nothing let
// the story go on at once, and so does instant mode.
#include <gtest/gtest.h>

#include "game/commands/core/CommandResult.h"
#include "presentation/transition/win32/UpdateBlind.h"
#include "presentation/transition/win32/UpdateCircle.h"
#include "presentation/transition/win32/UpdateCross.h"
#include "presentation/transition/win32/UpdateImageBlind.h"
#include "presentation/transition/win32/UpdateImageCross.h"
#include "presentation/transition/win32/UpdateImageCross_Direction.h"
#include "presentation/transition/win32/UpdateMaskCross.h"
#include "presentation/transition/win32/UpdateNoise.h"
#include "presentation/transition/win32/UpdatePattern.h"
#include "presentation/transition/win32/UpdateWater.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Fixture with an opened and begun story, in which a test runs one tag and then moves the clock by
// hand. Times are offsets from kStart, so a transition's length can be checked to the millisecond
// without waiting.
class TransitionCommandsTest : public StoryFixture {
protected:
    void SetUp() override {
        using picture_test::MakeBmp;
        // A fatal assertion inside a helper returns from that helper alone; the wrapper makes
        // SetUp stop too, so Begin never runs on a story that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B("<Inc a>")}},
            {{"variable.csv", B("type,name,value,min,max\r\n,a,0,0,100\r\n,len,1000,0,100000\r\n")}},
            {{"mask.bmp", MakeBmp(800, 600, 24)},
             {"small.bmp", MakeBmp(400, 300, 24)},
             {"pat.bmp", MakeBmp(300, 100, 24)}}));
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
    }
    // Runs the tag at a known time; the result.
    int Run(const char* tag) {
        // The clock is set before the command runs, so each transition starts at exactly kStart,
        // even when an earlier row left the clock further on.
        Clock() = kStart;
        return m_Game->RunCommand(tag);
    }
    void FrameAt(uint32_t ms) {
        Clock() = kStart + ms;
        Frame();
    }
    static constexpr uint32_t kStart = 80000;
};

TEST_F(TransitionCommandsTest, EachKeywordStartsItsTransitionAndTheStoryResumesAtItsEnd) {
    CGameApp& a = m_App;
    struct Case {
        const char* tag;
        CTask* task;
        uint32_t length;  // when it ends
        uint32_t between = 0;  // a frame on the way (the noise's second phase starts at one)
    };
    // The length is what the transition really takes, which can differ from the time in the tag.
    // For Cross, 765 is 3 times 255, the largest multiple of 255 within 1000; for Water, 2805 is
    // 11 times 255, the largest within 3000.
    const Case cases[] = {
        {"<Update Cross, 1000>", a.GetUpdateCross(), 765},
        {"<Update cross, len>", a.GetUpdateCross(), 765},  // any case; a variable's value
        {"<Update MaskCross, 1000, mask.bmp>", a.GetUpdateMaskCross(), 1000},
        {"<Update MaskCrossR, 1000, mask.bmp>", a.GetUpdateMaskCross(), 1000},
        {"<Update MaskCross, 1000, small.bmp>", a.GetUpdateMaskCross(), 1000},
        {"<Update Waip, 1000>", a.GetUpdateCircle(), 1000},
        {"<Update Circle, 1000>", a.GetUpdateCircle(), 1500},
        {"<Update Blind, 660>", a.GetUpdateBlind(), 660},
        {"<Update Water, 10>", a.GetUpdateWater(), 2805},  // always 3000 ms
        {"<Update NoiseC, 1000>", a.GetUpdateNoise(), 510, 255},
        {"<Update ImageCross, 1000, mask.bmp>", a.GetUpdateImageCross(), 511},
        {"<Update ImageCross, 3000, mask.bmp, left>", a.GetUpdateImageCrossDirection(), 3000},
        {"<Update ImageCross, 2250, mask.bmp, BOTTOM>", a.GetUpdateImageCrossDirection(), 2250},
        {"<Update ImageBlind, 256, small.bmp>", a.GetUpdateImageBlind(), 255},
        {"<Update Pattern, 300, pat.bmp, 2, 100, 100>", a.GetUpdatePattern(), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Rows build on each other: the story must be listed again at the end of one row before
        // the next tag runs, so a failed start ends the test here.
        ASSERT_EQ(Run(c.tag), CMD_STOP_FRAME);
        EXPECT_FALSE(Listed(m_Game));
        EXPECT_TRUE(Listed(c.task));
        // Noise needs this extra frame at 255: its second phase counts from the frame that begins
        // it, and 255 more gives the end at 510. Jumping straight to 509 would begin that phase
        // late.
        if (c.between) FrameAt(c.between);
        // One millisecond before the end the transition must still hold the story back. For Blind
        // with 660 these are the frames at 80659 and 80660.
        FrameAt(c.length - 1);
        EXPECT_TRUE(Listed(c.task));
        EXPECT_FALSE(Listed(m_Game));
        FrameAt(c.length);
        EXPECT_FALSE(Listed(c.task));
        EXPECT_TRUE(Listed(m_Game));
    }
    // Every mask became a plane of the game area.
    EXPECT_EQ(m_Game->m_Transition.mask.GetWidth(), 800);
    EXPECT_EQ(m_Game->m_Transition.mask.GetHeight(), 600);
}

TEST_F(TransitionCommandsTest, WhatStartsNothingLetsTheStoryGoOnAtOnce) {
    const char* const tags[] = {
        "<Update Frobnicate, 1000>",
        "<Update>",
        "<Update MaskCross, 1000, missing.bmp>",
        "<Update ImageBlind, 1000>",
        "<Update Pattern, 300, pat.bmp, -1, 100, 100>",  // no frame
        "<Update Pattern, 300, pat.bmp, 2, 0, 100>",     // no cell
        "<Update Pattern, 300, pat.bmp, 2, 100, -4>",
    };
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        // The result is the same as for a transition that did start, so only the task list tells
        // the two apart.
        ASSERT_EQ(Run(tag), CMD_STOP_FRAME);
        EXPECT_TRUE(Listed(m_Game));
        Frame();
        EXPECT_TRUE(Listed(m_Game));
    }
}

TEST_F(TransitionCommandsTest, InInstantModeTheNewStageShowsAtOnce) {
    // The tag below takes 765 ms in the first test; with this setting the story is never taken off
    // the list for it.
    m_Game->m_Settings[SystemSettings::kNoImageWaits] = 1;
    ASSERT_EQ(Run("<Update Cross, 1000>"), CMD_STOP_FRAME);
    EXPECT_TRUE(Listed(m_Game));
    EXPECT_FALSE(Listed(m_App.GetUpdateCross()));
}

TEST_F(TransitionCommandsTest, AClickEndsATransitionAndTheStoryStepsOn) {
    ASSERT_EQ(Run("<Update Blind, 5000>"), CMD_STOP_FRAME);
    FrameAt(100);
    HWND w = m_App.GetWindow()->GetHandle();
    // SendMessageA returns only after the window procedure has handled the click, so the frame at
    // 110 already sees it. With 5000 ms asked for, the click alone can explain an end that early.
    SendMessageA(w, WM_LBUTTONUP, 0, 0);
    FrameAt(110);
    EXPECT_FALSE(Listed(m_App.GetUpdateBlind()));
    EXPECT_TRUE(Listed(m_Game));
}

}  // namespace
