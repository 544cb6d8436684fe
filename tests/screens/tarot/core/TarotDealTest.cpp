/*
 * Checks how six slots are dealt to six places and how a mouse point is matched to a place, with
 * scripted draws replacing random ones so that the deal is repeatable.
 */
#include <gtest/gtest.h>

#include "screens/tarot/core/TarotDeal.h"

namespace {

int g_Draws[32];
int g_Next = 0;
int Scripted() { return g_Draws[g_Next++]; }

TEST(TarotDealTest, EachSlotGoesToItsDrawnPlaceDrawingAgainWhileTaken) {
    // Slot 0 → 4, slot 1 → 4 again then 10 % 6 = 4 again then 1, slot 2 → 0, slot 3 → 7 % 6 = 1
    // taken, then 5, slot 4 → 3, slot 5 → the last place left, 2, after two taken ones.
    const int draws[] = {4, 4, 10, 1, 0, 7, 5, 3, 0, 1, 2};
    std::copy(std::begin(draws), std::end(draws), g_Draws);
    g_Next = 0;
    TarotDeal d;
    d.Deal(&Scripted);
    // Indexed by place and holding the slot dealt there: slot 0 drew 4, so entry 4 is 0.
    const int expected[TarotDeal::kPlaces] = {2, 1, 5, 4, 0, 3};
    for (int p = 0; p < TarotDeal::kPlaces; ++p) EXPECT_EQ(d.slot[p], expected[p]) << p;
    // All eleven draws are used: every taken place caused exactly one more draw.
    EXPECT_EQ(g_Next, 11);
}

TEST(TarotDealTest, OnlyCardsThatCanBeTakenAreHitEdgesIncluded) {
    const int32_t w[6] = {100, 100, 100, 100, 100, 100};
    const int32_t h[6] = {150, 150, 150, 150, 150, 150};
    int takeable[6] = {1, 1, 1, 1, 1, 1};
    struct Case {
        int x, y, place;
    };
    // The far edges still hit: 714 = 614 + 100 and 194 = 44 + 150, while 715 misses.
    const Case cases[] = {
        {614, 44, 0}, {714, 194, 0}, {715, 100, -1}, {637, 374, 1}, {300, 300, 4},
        {396, 61, 5}, {10, 10, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TarotDeal::HitPlace(c.x, c.y, w, h, takeable), c.place);
    takeable[4] = 0;
    EXPECT_EQ(TarotDeal::HitPlace(300, 300, w, h, takeable), -1);
}

}  // namespace
