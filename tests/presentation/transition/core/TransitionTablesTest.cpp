#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "presentation/transition/core/BlindSweep.h"
#include "presentation/transition/core/NoiseFade.h"
#include "presentation/transition/core/PatternGrid.h"
#include "presentation/transition/core/WaterRipple.h"

namespace {

TEST(BlindSweep, EveryLineOpensOnceAndStripesCloseFifteenStepsAfterTheyBegin) {
    ASSERT_EQ(CBlindSweep::TotalSteps(800), 66);
    ASSERT_EQ(CBlindSweep::TotalSteps(600), 53);
    for (int32_t side : {800, 600, 40}) {
        SCOPED_TRACE(side);
        // Replaying every step in order opens each line exactly once, and at the last step the
        // whole side is open.
        std::vector<int> opened(size_t(side), 0);
        std::vector<int> lastStepOfStripe(size_t(side / 16 + 1), -1);
        std::vector<int32_t> shown(size_t(side / 16 + 1), 0);
        for (int32_t s = 1; s <= CBlindSweep::TotalSteps(side); ++s) {
            BlindStripe stripes[16];
            const int n = CBlindSweep::StripesOfStep(s, side, stripes);
            for (int i = 0; i < n; ++i) {
                const BlindStripe& st = stripes[i];
                ASSERT_GE(st.start, 0);
                ASSERT_LT(st.start, side);
                ASSERT_EQ(st.start % 16, 0);
                const size_t k = size_t(st.start / 16);
                // Step s gives the stripe that began at step b its first s - b + 1 lines.
                const int32_t age = s - st.start / 16;
                ASSERT_EQ(st.lines, std::min(age + 1, side - st.start));
                ASSERT_GE(st.lines, shown[k]);
                for (int32_t l = shown[k]; l < st.lines; ++l) ++opened[size_t(st.start + l)];
                shown[k] = st.lines;
                lastStepOfStripe[k] = s;
                EXPECT_EQ(st.weight, 15 + 16 * age);
            }
        }
        for (int32_t l = 0; l < side; ++l) ASSERT_EQ(opened[size_t(l)], 1) << l;
        // The stripe that began at step 1 is complete at step 16.
        EXPECT_EQ(lastStepOfStripe[1], 16);
    }
    // A frame that comes after five new steps draws those five; one with none draws the last again.
    EXPECT_EQ(CBlindSweep::FirstStepToDraw(10, 15), 11);
    EXPECT_EQ(CBlindSweep::FirstStepToDraw(15, 15), 15);
}

TEST(PatternGrid, CountsRoundHalvesUpAndTheLastCellsAreCut) {
    struct Case {
        int32_t cw, ch;
        bool made;
        int32_t columns, rows, lastWidth, lastHeight;
    };
    const Case cases[] = {
        {300, 200, true, 3, 3, 200, 200},  // 2.67 rounds to 3; the third column cut to 200
        {350, 600, true, 2, 1, 350, 600},  // 2.29 rounds to 2: x 700-799 stays uncovered
        {320, 240, true, 3, 3, 160, 120},  // 2.5 rounds up
        {800, 600, true, 1, 1, 800, 600},
        {2000, 2000, true, 0, 0, 0, 0},    // no cell at all
        {0, 100, false, 0, 0, 0, 0},
        {100, 0, false, 0, 0, 0, 0},
        {-5, 100, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch);
        PatternGrid g;
        ASSERT_EQ(PatternGrid::Make(800, 600, c.cw, c.ch, &g), c.made);
        if (!c.made) continue;
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
        if (!c.columns) continue;
        BlitRect r;
        ASSERT_TRUE(g.Cell(c.rows - 1, c.columns - 1, 1280, 768, &r));
        EXPECT_EQ(r.w, c.lastWidth);
        EXPECT_EQ(r.h, c.lastHeight);
        EXPECT_EQ(r.x, (c.columns - 1) * c.cw);
    }
    // The output's own edge cuts too.
    PatternGrid g;
    ASSERT_TRUE(PatternGrid::Make(800, 600, 300, 300, &g));
    BlitRect r;
    EXPECT_FALSE(g.Cell(0, 2, 600, 600, &r));
}

TEST(NoiseFade, TheSecondPhaseStartsFromTheNoiseNotTheOldPicture) {
    CNoiseFade fade;
    fade.Start(1000, 5000);  // 500 ms a phase, 1 ms a step: each phase lasts 255 ms
    struct Frame {
        uint32_t at;
        int draw;
        uint32_t level;
        bool ends;
    };
    const Frame frames[] = {
        {5000, CNoiseFade::DRAW_FROM, 0, false},
        {5001, CNoiseFade::DRAW_INTO_NOISE, 1, false},
        {5254, CNoiseFade::DRAW_INTO_NOISE, 254, false},
        {5255, CNoiseFade::DRAW_INTO_NOISE, 255, false},  // phase 1 begins now
        {5255, CNoiseFade::DRAW_OUT_OF_NOISE, 0, false},  // the noise alone, not the old picture
        {5256, CNoiseFade::DRAW_OUT_OF_NOISE, 1, false},
        {5509, CNoiseFade::DRAW_OUT_OF_NOISE, 254, false},
        {5510, CNoiseFade::DRAW_OUT_OF_NOISE, 255, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        const CNoiseFade::Frame got = fade.Next(f.at);
        EXPECT_EQ(got.draw, f.draw);
        EXPECT_EQ(got.level, f.level);
        EXPECT_EQ(got.ends, f.ends);
    }
    // A duration of 0 or 1 still runs both phases.
    fade.Start(0, 0);
    EXPECT_EQ(fade.Next(1).level, 255u);
    EXPECT_TRUE(fade.Next(2).ends);
}

TEST(WaterRipple, TheWaveIsStillAtBothEndsAndItsIndexStaysInTheTable) {
    EXPECT_EQ(CWaterRipple::Amplitude(0), 0);
    EXPECT_EQ(CWaterRipple::Amplitude(127), 254);
    EXPECT_EQ(CWaterRipple::Amplitude(128), 254);
    EXPECT_EQ(CWaterRipple::Amplitude(255), 0);
    EXPECT_EQ(CWaterRipple::Amplitude(300), 0);

    CWaterRipple w;
    w.Build(800, 600);
    EXPECT_EQ(w.Sine(0), 127);
    EXPECT_EQ(w.Sine(256), 254);
    EXPECT_EQ(w.Sine(768), 0);
    EXPECT_EQ(w.Shift(254, 254), 125);
    EXPECT_EQ(w.Shift(0, 254), -127);  // truncated toward zero
    EXPECT_EQ(w.Shift(128, 254), 0);
    EXPECT_EQ(w.Distance(400, 300), 0);
    EXPECT_EQ(w.Distance(402, 300), 32);
    EXPECT_EQ(w.Distance(0, 0), 250 * 32);

    // The wave's step goes back one table entry every 10 ms and wraps inside the table, also after
    // hours (the unwrapped phase would be far below zero).
    EXPECT_EQ(CWaterRipple::Phase(0), 0u);
    EXPECT_EQ(CWaterRipple::Phase(10), 1023u);
    EXPECT_EQ(CWaterRipple::Phase(10240), 0u);
    for (uint32_t elapsed : {0u, 9u, 12345u, 3600000u, 0xFFFFFFFFu}) EXPECT_LT(CWaterRipple::Phase(elapsed), 1024u);

    // Still water reads every block from its own place; strong waves stay inside the picture.
    for (int32_t y = 0; y < 600; y += 50)
        for (int32_t x = 0; x < 800; x += 2) {
            ASSERT_EQ(w.SourceX(x, y, 0, 77), x);
            const int32_t from = w.SourceX(x, y, 254, CWaterRipple::Phase(3600000));
            ASSERT_GE(from, 0);
            ASSERT_LE(from, 798);
        }
    // At the left and right edges the displacement reads the edge pixels.
    std::set<int32_t> edge;
    for (uint32_t p = 0; p < 1024; p += 8) edge.insert(w.SourceX(0, 0, 254, p));
    EXPECT_EQ(*edge.begin(), 0);
    edge.clear();
    for (uint32_t p = 0; p < 1024; p += 8) edge.insert(w.SourceX(798, 0, 254, p));
    EXPECT_EQ(*edge.rbegin(), 798);
}

}  // namespace
