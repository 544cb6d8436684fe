/*
 * Finds the choice row under a point or next to the hovered one. Rows keep their fixed places, so
 * inactive ones are passed over and leave a gap.
 */
#include "game/story/core/ChoiceBlock.h"

#include <cstring>

void ChoiceBlock::Clear() {
    std::memset(this, 0, sizeof *this);
    // Zero would mean that the top row is hovered.
    hovered = -1;
}

int ChoiceBlock::ActiveCount() const {
    int n = 0;
    for (const ChoiceSlot& r : row) n += r.active ? 1 : 0;
    return n;
}

int ChoiceBlock::RowPos(int n, int32_t* x, int32_t* y) {
    const bool inside = n >= 0 && n < kRows;
    *x = inside ? kRowX : 0;
    *y = inside ? kRowY + kRowStep * n : 0;
    return inside ? 1 : 0;
}

int ChoiceBlock::HitTest(int x, int y) const {
    int hit = -1;
    for (int n = 0; n < kRows; ++n) {
        if (!row[n].active) continue;
        int32_t rx, ry;
        RowPos(n, &rx, &ry);
        // Row 0 covers y 210 to 253 and row 1 starts at 255, so y 254 hits neither.
        if (x >= rx && x <= rx + kRowWidth && y >= ry && y <= ry + kRowHeight) hit = n;
    }
    return hit;
}

int ChoiceBlock::StepUp(int from) const {
    if (ActiveCount() == 0) return from;
    // With nothing hovered the first step wraps from 0 to row 3, the bottom one.
    int n = from < 0 || from >= kRows ? 0 : from;
    do {
        n = n - 1 < 0 ? kRows - 1 : n - 1;
    } while (!row[n].active);
    return n;
}

int ChoiceBlock::StepDown(int from) const {
    if (ActiveCount() == 0) return from;
    int n = from < 0 || from >= kRows ? -1 : from;
    // Ends because some row is active; a lone active row leads back to itself.
    do {
        n = n + 1 >= kRows ? 0 : n + 1;
    } while (!row[n].active);
    return n;
}
