#pragma once
// The six cards the script lays out for the card pick: each with its card number (0 or less: no
// card), its caption picture and where taking it goes.
#include <cstddef>
#include <cstdint>

struct TarotSlot {
    int32_t value;     // card number; 0 or less: no card
    char caption[32];  // caption picture
    char file[32];     // empty: the current script
    char label[64];
    int32_t id;        // the index the card was added with, 0-6
};
static_assert(sizeof(TarotSlot) == 136, "card slot record");
static_assert(offsetof(TarotSlot, caption) == 4 && offsetof(TarotSlot, file) == 36 &&
                  offsetof(TarotSlot, label) == 68 && offsetof(TarotSlot, id) == 132,
              "card slot fields");

struct TarotSlots {
    static constexpr int kSlots = 6;
    // Index 6 is a sixth card that lands in slot 5 and is told apart when taken.
    static constexpr int kExtraIndex = 6;

    TarotSlot slot[kSlots];

    // Slot n, or every slot for -1.
    void Clear(int n);
    // 0 and nothing changed for an index outside 0-6.
    int Add(int index, const char* first, const char* second, const char* caption, int32_t value);
    TarotSlot* Get(int n) { return n >= 0 && n < kSlots ? &slot[n] : nullptr; }
    const TarotSlot* Get(int n) const { return n >= 0 && n < kSlots ? &slot[n] : nullptr; }
    // The card result of taking slot n: 1 for the card added with index 6, else n + 1; 0 outside.
    int ResultOf(int n) const;
};
