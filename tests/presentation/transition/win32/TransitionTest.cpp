// Each transition on two known pictures, frame by frame with the clock set by the test: the output
// at the start, in the middle and at the end, the end reached at its time and not a step earlier,
// the owner called back once, skips, and starts that start nothing.
#include <gtest/gtest.h>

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
#include "tests/presentation/transition/win32/TransitionTestSupport.h"

namespace {

const Rgb kFrom = {200, 40, 40};
const Rgb kTo = {40, 40, 200};
const Rgb kGrey = {60, 60, 60};

class TransitionTest : public TaskFrameFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TaskFrameFixture::SetUp());
        // The output is larger than the game area, as the back buffer is.
        Make(&m_Out, 1024, 768, kGrey);
        Make(&m_From, 800, 600, kFrom);
        Make(&m_To, 800, 600, kTo);
        Make(&m_Work, 800, 600, {0, 0, 0});
        // A left-to-right ramp: mask byte x * 255 / 799.
        ASSERT_EQ(m_Ramp.Create(800, 600), 0);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) m_Ramp.GetRow(y)[x] = uint8_t(x * 255 / 799);
    }
    void TearDown() override {
        for (CDirectDrawSurface* s : {&m_Out, &m_From, &m_To, &m_Work}) s->Release();
        TaskFrameFixture::TearDown();
    }
    Rgb Out(int x, int y) { return At(m_Out, x, y); }
    testing::AssertionResult Shows(bool ok, const char* what, int x, int y) {
        if (ok) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << Out(x, y)
                                           << ", not " << what;
    }
    testing::AssertionResult IsFrom(int x, int y, int slack = 0) {
        return Shows(Same(Out(x, y), Held(kFrom), slack), "the old picture", x, y);
    }
    testing::AssertionResult IsTo(int x, int y, int slack = 0) {
        return Shows(Same(Out(x, y), Held(kTo), slack), "the new picture", x, y);
    }
    // The mask blend of the surfaces weighs a plane byte of 0 or 255 as a little less than the
    // whole picture (by a shift of 8): one step of a channel.
    int Slack() const { return m_Format == PIXEL_FORMAT_565 ? 8 : 1; }
    testing::AssertionResult NearFrom(int x, int y) { return IsFrom(x, y, Slack()); }
    testing::AssertionResult NearTo(int x, int y) { return IsTo(x, y, Slack()); }
    // Strictly between the two pictures in red and blue.
    testing::AssertionResult IsBlend(int x, int y) {
        const Rgb c = Out(x, y);
        return Shows(c.r > Held(kTo).r && c.r < Held(kFrom).r && c.b > Held(kFrom).b &&
                         c.b < Held(kTo).b,
                     "a blend", x, y);
    }
    // The frame one step before the end leaves the task running; the frame at the end ends it with
    // one callback and the new picture over the game area (the rest of the output untouched).
    void ExpectEndAt(CTask* task, uint32_t end, uint32_t step, bool showsTo = true, int slack = 0) {
        FrameAt(end - step);
        EXPECT_TRUE(Listed(task)) << "ended before " << end;
        EXPECT_EQ(m_Owner.done, 0);
        FrameAt(end);
        EXPECT_FALSE(Listed(task)) << "still running at " << end;
        EXPECT_EQ(m_Owner.done, 1);
        if (showsTo) {
            EXPECT_TRUE(IsTo(0, 0, slack));
            EXPECT_TRUE(IsTo(799, 599, slack));
        }
        EXPECT_TRUE(Same(Out(900, 100), Held(kGrey)));
        FrameAt(end + 100);
        EXPECT_EQ(m_Owner.done, 1);
    }
    void Click(CGameTask* task) { task->WndProc(m_Window, WM_LBUTTONUP, 0, 0); }

    CDirectDrawSurface m_Out, m_From, m_To, m_Work;
    CAlphaMap m_Ramp;
    CountingOwner m_Owner;
};

TEST_F(TransitionTest, CrossFadesOverItsQuantisedTime) {
    CUpdateCross cross;
    cross.Start(1000, &m_Out, &m_From, &m_To, nullptr, &m_Owner, m_Owner.Callback());
    FrameAt(2);  // less than one step: the old picture exactly
    EXPECT_TRUE(IsFrom(400, 300));
    FrameAt(383);  // level 127
    EXPECT_TRUE(IsBlend(400, 300));
    EXPECT_TRUE(Same(Out(400, 300), {120, 40, 120}, 10)) << Out(400, 300);
    ExpectEndAt(&cross, 765, 3);
}

TEST_F(TransitionTest, CrossInsideARectangleLeavesTheRestAndASkipEndsItOnce) {
    CUpdateCross cross;
    const RECT r = {100, 100, 300, 200};
    cross.Start(1000, &m_Out, &m_From, &m_To, &r, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(IsFrom(100, 100));
    EXPECT_TRUE(Same(Out(99, 100), Held(kGrey)));
    Click(&cross);
    EXPECT_EQ(cross.m_bClicked, 1);
    FrameAt(10);
    EXPECT_EQ(m_Owner.done, 1);
    EXPECT_TRUE(IsTo(299, 199));
    EXPECT_TRUE(Same(Out(300, 199), Held(kGrey)));
    EXPECT_TRUE(Same(Out(50, 50), Held(kGrey)));
    FrameAt(2000);
    EXPECT_EQ(m_Owner.done, 1);
    // A duration of 0 lasts 1 ms.
    cross.Start(0, &m_Out, &m_From, &m_To, nullptr, &m_Owner, m_Owner.Callback());
    TestClock() = 100000 + 5000;
    cross.Start(0, &m_Out, &m_From, &m_To, nullptr, &m_Owner, m_Owner.Callback());
    FrameAt(5000);
    EXPECT_TRUE(Listed(&cross));
    FrameAt(5001);
    EXPECT_EQ(m_Owner.done, 2);
    EXPECT_TRUE(IsTo(400, 300));
}

TEST_F(TransitionTest, MaskCrossTurnsDarkMaskPixelsFirstAndReversedBrightOnes) {
    CUpdateMaskCross mask;
    mask.Start(1000, &m_Ramp, &m_Out, &m_From, &m_To, 0, &m_Owner, m_Owner.Callback());
    FrameAt(0);  // threshold 0: mask 0 shows the new picture, 1 .. 7 a blend
    EXPECT_TRUE(IsTo(0, 0));
    EXPECT_TRUE(IsBlend(10, 0));  // mask 3
    EXPECT_TRUE(IsFrom(799, 0));
    FrameAt(500);  // threshold 127
    EXPECT_TRUE(IsTo(398, 300));     // mask 127, at the threshold
    EXPECT_TRUE(IsBlend(411, 300));  // mask 131: A weighs 144 / 256
    EXPECT_TRUE(IsFrom(430, 300));   // mask 137
    ExpectEndAt(&mask, 1000, 1);

    m_Owner.done = 0;
    TestClock() = 100000;
    mask.Start(1000, &m_Ramp, &m_Out, &m_From, &m_To, 1, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(IsFrom(0, 0));
    EXPECT_TRUE(IsFrom(799, 0));
    FrameAt(500);  // threshold 128 from the top: the bright side has turned
    EXPECT_TRUE(IsTo(799, 300));
    EXPECT_TRUE(IsFrom(0, 300));
    ExpectEndAt(&mask, 1000, 1);
}

TEST_F(TransitionTest, MaskCrossWithASmallMaskReadsOnlyTheMask) {
    CAlphaMap small;
    ASSERT_EQ(small.Create(400, 300), 0);
    CUpdateMaskCross mask;
    mask.Start(1000, &small, &m_Out, &m_From, &m_To, 1, &m_Owner, m_Owner.Callback());
    FrameAt(500);
    EXPECT_TRUE(IsFrom(399, 299));
    EXPECT_TRUE(Same(Out(500, 500), Held(kGrey)));
    ExpectEndAt(&mask, 1000, 1);
}

TEST_F(TransitionTest, ImageBlindTurnsAUniformMaskAtItsLevel) {
    CAlphaMap uniform;
    ASSERT_EQ(uniform.Create(800, 600), 0);
    uniform.Fill(128);
    CUpdateImageBlind blind;
    blind.Start(256, &uniform, &m_Out, &m_From, &m_To, 0, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(NearFrom(400, 300));
    FrameAt(126);
    EXPECT_TRUE(NearFrom(400, 300));
    FrameAt(127);
    EXPECT_TRUE(NearTo(400, 300));
    ExpectEndAt(&blind, 255, 1);
    EXPECT_FALSE(blind.GetWorkPlane().IsCreated());  // freed at the end
}

TEST_F(TransitionTest, ImageCrossReachesEachMaskValueAtHalfTime) {
    CUpdateImageCross cross;
    cross.Start(1000, &m_Ramp, &m_Out, &m_From, &m_To, &m_Owner, m_Owner.Callback());
    FrameAt(128);
    EXPECT_TRUE(NearFrom(0, 0));
    EXPECT_TRUE(IsBlend(799, 0));
    FrameAt(256);
    EXPECT_TRUE(NearFrom(0, 300));
    EXPECT_TRUE(IsBlend(400, 300));
    EXPECT_TRUE(Same(Out(799, 300), Held(kTo), 4));
    ExpectEndAt(&cross, 511, 1);
    EXPECT_FALSE(cross.GetWorkPlane().IsCreated());
}

TEST_F(TransitionTest, DirectionalMaskEntersCrossesAndLeaves) {
    CUpdateImageCross_Direction slide;
    slide.Start(3000, &m_Ramp, &m_Out, &m_From, &m_To, CUpdateImageCross_Direction::kLeft,
                &m_Owner, m_Owner.Callback());
    EXPECT_EQ(slide.GetTotalSteps(), 300u);
    FrameAt(500);  // the mask's right half on screen, from x 0 to 399
    EXPECT_TRUE(IsBlend(0, 0));   // mask byte 127
    EXPECT_TRUE(NearTo(399, 0));  // mask byte 255
    EXPECT_TRUE(NearFrom(400, 0));  // ahead of it
    FrameAt(1000);  // fully on screen after a third
    EXPECT_TRUE(NearFrom(0, 300));
    EXPECT_TRUE(IsBlend(400, 300));
    EXPECT_TRUE(NearTo(799, 300));
    FrameAt(1500);
    EXPECT_TRUE(NearTo(399, 300));  // behind it
    EXPECT_TRUE(NearFrom(400, 300));
    FrameAt(2000);  // gone after two thirds
    EXPECT_TRUE(NearTo(0, 0));
    EXPECT_TRUE(NearTo(799, 599));
    ExpectEndAt(&slide, 3000, 10);
}

TEST_F(TransitionTest, DirectionalMaskWithoutAPictureEndsAtOnceAndABadDirectionStartsNothing) {
    CUpdateImageCross_Direction slide;
    CDirectDrawSurface none;
    slide.Start(3000, &m_Ramp, &m_Out, &none, &m_To, CUpdateImageCross_Direction::kBottom,
                &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_EQ(m_Owner.done, 1);
    EXPECT_FALSE(Listed(&slide));
    EXPECT_TRUE(IsTo(400, 300));
    EXPECT_EQ(slide.Start(3000, &m_Ramp, &m_Out, &m_From, &m_To, 4, &m_Owner, m_Owner.Callback()),
              0);
    EXPECT_EQ(m_Owner.done, 2);  // called back at once
    EXPECT_FALSE(Listed(&slide));
}

TEST_F(TransitionTest, WipeOpensFromTheCentreAndCircleTakesHalfAsLongAgain) {
    CUpdateCircle circle;
    circle.Start(1000, CUpdateCircle::kWipe, &m_Out, &m_From, &m_To, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(IsBlend(400, 300));  // the centre's map value starts it part way
    EXPECT_TRUE(NearFrom(0, 0));
    FrameAt(700);
    EXPECT_TRUE(NearTo(400, 300));
    ExpectEndAt(&circle, 1000, 1, true, Slack());  // no last copy: the blend at 255

    m_Owner.done = 0;
    TestClock() = 100000;
    circle.Start(1000, CUpdateCircle::kCircle, &m_Out, &m_From, &m_To, &m_Owner,
                 m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(NearFrom(400, 300));
    ExpectEndAt(&circle, 1500, 1, true, Slack());

    // A skip ends it without a last copy: the output keeps the last frame drawn.
    m_Owner.done = 0;
    TestClock() = 100000;
    circle.Start(1000, 7, &m_Out, &m_From, &m_To, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    Click(&circle);
    FrameAt(10);
    EXPECT_EQ(m_Owner.done, 1);
    EXPECT_TRUE(NearFrom(0, 0));
}

TEST_F(TransitionTest, BlindOpensStripesLineByLineAndCatchesUpMissedSteps) {
    CUpdateBlind blind;
    blind.Start(660, 0, 0, &m_Out, &m_From, &m_To, &m_Work, &m_Owner, m_Owner.Callback());
    EXPECT_EQ(blind.GetTotalSteps(), 66);
    FrameAt(0);
    EXPECT_TRUE(IsFrom(0, 0));
    FrameAt(10);  // step 1
    EXPECT_TRUE(IsTo(1, 300));
    EXPECT_TRUE(IsFrom(2, 300));
    EXPECT_TRUE(IsTo(16, 300));
    EXPECT_TRUE(IsFrom(17, 300));
    FrameAt(60);  // steps 2 .. 6 drawn in one frame
    EXPECT_EQ(blind.GetStepsDone(), 6);
    EXPECT_TRUE(IsTo(6, 599));
    EXPECT_TRUE(IsFrom(7, 599));
    EXPECT_TRUE(IsTo(96, 0));
    EXPECT_TRUE(IsFrom(97, 0));
    EXPECT_TRUE(IsFrom(112, 0));
    ExpectEndAt(&blind, 660, 10);
}

TEST_F(TransitionTest, NoiseFadesIntoNoiseAndOutOfItWithoutAFlashOfTheOldPicture) {
    CUpdateNoise noise;
    noise.Start(1000, &m_Out, &m_From, &m_To, &m_Work, nullptr, &m_Owner, m_Owner.Callback());
    FrameAt(0);
    EXPECT_TRUE(IsFrom(400, 300));
    FrameAt(255);  // the first phase's last level: the noise whole
    EXPECT_EQ(noise.GetPhase(), 1);
    FrameAt(255);  // the second phase's first frame
    int grey = 0;
    for (int x = 100; x < 700; x += 7) {
        const Rgb c = Out(x, 300);
        EXPECT_FALSE(Same(c, Held(kFrom), 8)) << x;
        grey += std::abs(c.r - c.g) <= 7 && std::abs(c.g - c.b) <= 7;
    }
    EXPECT_GT(grey, 80);
    ExpectEndAt(&noise, 510, 1);
}

TEST_F(TransitionTest, PatternTilesItsFramesOverTheNewPictureAndKeepsTheLast) {
    // Three frames of 100 x 100 in white; frame k is opaque in its top 10 (k + 1) rows.
    CDirectDrawSurface pattern;
    Make(&pattern, 300, 100, {255, 255, 255});
    CAlphaMap* alpha = pattern.GetAlphaMap();
    alpha->Fill(0);
    for (int k = 0; k < 3; ++k) alpha->FillRect(100 * k, 0, 100, 10 * (k + 1), 255);
    CUpdatePattern p;
    p.Start(300, 3, 100, 100, &m_Out, &m_To, &pattern, &m_Owner, m_Owner.Callback());
    EXPECT_EQ(p.GetGrid().columns, 8);
    EXPECT_EQ(p.GetGrid().rows, 6);
    FrameAt(0);
    EXPECT_TRUE(IsTo(0, 0));
    FrameAt(100);
    EXPECT_TRUE(Same(Out(0, 19), Held({255, 255, 255})));
    EXPECT_TRUE(IsTo(0, 20));
    // 100 ms a frame: the last (third) frame comes at 200 ms.
    ExpectEndAt(&p, 200, 100, false);
    EXPECT_TRUE(Same(Out(750, 529), Held({255, 255, 255})));
    EXPECT_TRUE(IsTo(750, 530));
    pattern.Release();
}

TEST_F(TransitionTest, PatternWithoutFramesOrCellsStartsNothingAndCallsBack) {
    CUpdatePattern p;
    const struct {
        int32_t frames, w, h;
    } cases[] = {{0, 100, 100}, {-3, 100, 100}, {3, 0, 100}, {3, 100, 0}, {3, -1, -1}};
    int n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(p.Start(300, c.frames, c.w, c.h, &m_Out, &m_To, nullptr, &m_Owner,
                          m_Owner.Callback()),
                  0);
        EXPECT_EQ(m_Owner.done, ++n);
        EXPECT_FALSE(Listed(&p));
    }
}

TEST_F(TransitionTest, WaterRipplesTheFadeStrongestAtHalfTime) {
    CUpdateWater water;
    water.Start(3000, &m_Out, &m_From, &m_To, &m_Work, &m_Owner, m_Owner.Callback());
    FrameAt(5);  // no step yet: nothing drawn
    EXPECT_TRUE(Same(Out(400, 300), Held(kGrey)));
    FrameAt(11);
    EXPECT_TRUE(Same(Out(400, 300), Held(kFrom), Slack() + 3));
    ExpectEndAt(&water, 2805, 11);

    // The same striped picture on both sides: only the ripple can move anything.
    CDirectDrawSurface stripes;
    Make(&stripes, 800, 600, {0, 0, 0});
    for (int x = 0; x < 800; x += 16) stripes.FillRect(x, 0, 8, 600, 255, 255, 255);
    m_Owner.done = 0;
    TestClock() = 100000;
    water.Start(3000, &m_Out, &stripes, &stripes, &m_Work, &m_Owner, m_Owner.Callback());
    auto moved = [&] {
        int n = 0;
        for (int x = 0; x < 800; ++x) n += !Same(Out(x, 100), At(stripes, x, 100), Slack());
        return n;
    };
    FrameAt(11);
    EXPECT_LT(moved(), 40);
    FrameAt(128 * 11);  // level 128: amplitude 254
    EXPECT_GT(moved(), 200);
    FrameAt(2805);
    EXPECT_EQ(moved(), 0);
    stripes.Release();
}

TEST_F(TransitionTest, MaskTransitionsWithoutAMaskStartNothingAndCallBack) {
    CUpdateImageBlind blind;
    CUpdateImageCross cross;
    EXPECT_EQ(blind.Start(500, nullptr, &m_Out, &m_From, &m_To, 0, &m_Owner, m_Owner.Callback()),
              0);
    CAlphaMap empty;
    EXPECT_EQ(cross.Start(500, &empty, &m_Out, &m_From, &m_To, &m_Owner, m_Owner.Callback()), 0);
    EXPECT_EQ(m_Owner.done, 2);
    EXPECT_FALSE(Listed(&blind));
    EXPECT_FALSE(Listed(&cross));
}

}  // namespace
