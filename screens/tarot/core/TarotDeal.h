#pragma once
// The card pick's table: six fixed places, the random deal of the six card slots onto them, and
// which place lies under a point.
#include <cstdint>

struct TarotPlace {
    int32_t x;
    int32_t y;
};

struct TarotDeal {
    static constexpr int kPlaces = 6;
    static constexpr TarotPlace kPlace[kPlaces] = {
        {614, 44}, {637, 224}, {548, 391}, {348, 424}, {291, 224}, {396, 61},
    };

    // The slot number dealt to each place.
    int32_t slot[kPlaces] = {0, 1, 2, 3, 4, 5};

    // Slots 0 to 5 in turn each go to the place random() % 6, drawn again while that place is
    // taken.
    void Deal(int (*random)());
    // The first place that can be taken whose card (its size in w, h) holds the point, edges
    // included; -1 when none.
    static int HitPlace(int x, int y, const int32_t w[kPlaces], const int32_t h[kPlaces],
                        const int takeable[kPlaces]);
};
