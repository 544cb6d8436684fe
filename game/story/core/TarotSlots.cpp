/*
 * Fills, empties and reads the card slots; adding a card stores its branch target and original
 * index, from which its result is later worked out.
 */
#include "game/story/core/TarotSlots.h"

#include <cstring>

#include "game/story/core/BranchTarget.h"

void TarotSlots::Clear(int n) {
    if (n == -1) {
        std::memset(slot, 0, sizeof slot);
    } else if (TarotSlot* s = Get(n)) {
        std::memset(s, 0, sizeof *s);
    }
}

int TarotSlots::Add(int index, const char* first, const char* second, const char* caption,
                    int32_t value) {
    if (index < 0 || index > kExtraIndex) return 0;
    // Indexes 5 and 6 share slot 5, so the later one replaces the earlier; id alone separates
    // their results, 6 and 1.
    const int n = index == kExtraIndex ? kSlots - 1 : index;
    Clear(n);
    TarotSlot& s = slot[n];
    SetBranchTarget(s.file, sizeof s.file, s.label, sizeof s.label, first, second);
    s.value = value;
    s.id = index;
    CopyBranchText(s.caption, sizeof s.caption, caption);
    return 1;
}

int TarotSlots::ResultOf(int n) const {
    const TarotSlot* s = Get(n);
    if (!s) return 0;
    return s->id == kExtraIndex ? 1 : n + 1;
}
