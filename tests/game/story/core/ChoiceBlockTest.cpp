#include <gtest/gtest.h>

#include <cstring>

#include "game/story/core/ChoiceBlock.h"

namespace {

ChoiceBlock Rows(std::initializer_list<int> active) {
    ChoiceBlock b;
    b.Clear();
    for (int n : active) b.row[n].active = 1;
    return b;
}

TEST(ChoiceBlockTest, RowsStandAtTheirPlacesAndAreHitEdgesIncluded) {
    const ChoiceBlock b = Rows({0, 1, 2, 3});
    int32_t x, y;
    EXPECT_EQ(ChoiceBlock::RowPos(3, &x, &y), 1);
    EXPECT_EQ(x, 164);
    EXPECT_EQ(y, 345);
    EXPECT_EQ(ChoiceBlock::RowPos(4, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    struct Case {
        int x, y, row;
    };
    const Case cases[] = {
        {164, 210, 0}, {644, 253, 0}, {400, 254, -1}, {400, 255, 1}, {400, 298, 1},
        {163, 220, -1}, {645, 220, -1}, {400, 388, 3}, {400, 389, -1}, {400, 209, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(b.HitTest(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(ChoiceBlockTest, OnlyActiveRowsAreHitWhereverTheyStand) {
    // Rows 1 and 3 of four: a point on row 3 hits it although only two rows are active, and the
    // empty row 0 is no target.
    const ChoiceBlock b = Rows({1, 3});
    EXPECT_EQ(b.HitTest(400, 350), 3);
    EXPECT_EQ(b.HitTest(400, 260), 1);
    EXPECT_EQ(b.HitTest(400, 215), -1);
}

TEST(ChoiceBlockTest, KeysStepToTheNextActiveRowAndWrap) {
    struct Case {
        std::initializer_list<int> active;
        int from, up, down;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, 2, 1},
        {{0, 1, 2}, 2, 1, 0},
        {{0, 1, 2}, -1, 2, 0},   // nothing hovered: up from the top, down to the top
        {{0, 1, 2, 3}, 3, 2, 0},
        {{1, 3}, -1, 3, 1},
        {{1, 3}, 1, 3, 3},
        {{2}, 2, 2, 2},
        {{0, 1}, 7, 1, 0},       // a hovered row out of range counts as none
    };
    for (const Case& c : cases) {
        const ChoiceBlock b = Rows(c.active);
        EXPECT_EQ(b.StepUp(c.from), c.up) << c.from;
        EXPECT_EQ(b.StepDown(c.from), c.down) << c.from;
    }
    // With no active row the keys change nothing (and end).
    const ChoiceBlock none = Rows({});
    EXPECT_EQ(none.StepUp(1), 1);
    EXPECT_EQ(none.StepDown(-1), -1);
}

}  // namespace
