/*
 * Deals the six card slots onto the table's places as a random permutation, and finds the takeable
 * card under a point by testing the places in index order.
 */
#include "screens/tarot/core/TarotDeal.h"

#include "game/app/core/AppUtil.h"

void TarotDeal::Deal(int (*random)()) {
    bool taken[kPlaces] = {};
    for (int s = 0; s < kPlaces; ++s) {
        int place;
        do {
            place = random() % kPlaces;
            // The remainder of a negative draw is negative: -1 becomes place 5.
            if (place < 0) place += kPlaces;
        } while (taken[place]);
        taken[place] = true;
        slot[place] = s;
    }
}

int TarotDeal::HitPlace(int x, int y, const int32_t w[kPlaces], const int32_t h[kPlaces],
                        const int takeable[kPlaces]) {
    for (int p = 0; p < kPlaces; ++p) {
        if (!takeable[p]) continue;
        const TarotPlace& at = kPlace[p];
        if (IsPointInRect(x, y, at.x, at.y, w[p], h[p])) return p;
    }
    return -1;
}
