#pragma once
// The choice menu as save files store it: the running flag, the hovered row and four rows, each
// with its text and where it goes. The rows' fixed places and the row under a point or a key.
#include <cstddef>
#include <cstdint>

struct ChoiceSlot {
    int32_t active;
    int32_t seen;     // taken in an earlier run, from the read flags
    int32_t ordinal;  // the read-flag index of this choice in its script
    char text[64];
    char file[32];    // empty: the current script
    char label[64];
};
static_assert(sizeof(ChoiceSlot) == 172, "choice row record");
static_assert(offsetof(ChoiceSlot, text) == 12 && offsetof(ChoiceSlot, file) == 76 &&
                  offsetof(ChoiceSlot, label) == 108,
              "choice row fields");

struct ChoiceBlock {
    static constexpr int kRows = 4;
    static constexpr int kRowX = 164;
    static constexpr int kRowY = 210;
    static constexpr int kRowStep = 45;
    static constexpr int kRowWidth = 480;
    static constexpr int kRowHeight = 43;

    int32_t running;
    int32_t hovered;  // -1 none
    ChoiceSlot row[kRows];

    // Every row empty, not running, nothing hovered.
    void Clear();
    // Row n (0-3), else null.
    ChoiceSlot* Row(int n) { return n >= 0 && n < kRows ? &row[n] : nullptr; }
    const ChoiceSlot* Row(int n) const { return n >= 0 && n < kRows ? &row[n] : nullptr; }
    int IsActive(int n) const { return Row(n) && Row(n)->active ? 1 : 0; }
    int ActiveCount() const;
    // The top-left of row n; (0, 0) and 0 outside 0-3.
    static int RowPos(int n, int32_t* x, int32_t* y);
    // The last active row whose rectangle holds the point (edges included), else -1. Only active
    // rows count, wherever they stand: a menu may leave a row empty between two.
    int HitTest(int x, int y) const;
    // The up and down keys from a hovered row: the next active row above or below, wrapping; the
    // row unchanged when no row is active.
    int StepUp(int hovered) const;
    int StepDown(int hovered) const;
};
static_assert(sizeof(ChoiceBlock) == 696, "choice block");
