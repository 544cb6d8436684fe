/*
 * Formats slot texts into the caller's buffers, cut to the given size, and maps the running
 * quick-save counter onto the ring of slots 96 to 103.
 */
#include "game/saves/core/SaveSlotText.h"

#include <cstdio>

namespace {

int CounterOf(int counter) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 7, which stays 7.
    return ((counter % CSaveSlotText::kQuickSaveCount) + CSaveSlotText::kQuickSaveCount) %
           CSaveSlotText::kQuickSaveCount;
}

}  // namespace

void CSaveSlotText::FileName(int number, char* out, size_t size) {
    std::snprintf(out, size, "save%d.sav", number);
}

void CSaveSlotText::Label(int number, char* out, size_t size) {
    if (number <= kQuickSaveFirst)
        std::snprintf(out, size, "No.%03d", number);
    else
        std::snprintf(out, size, "QSave.%d", number - kQuickSaveFirst);
}

void CSaveSlotText::Date(const SaveTime& t, char* out, size_t size) {
    // Wide sums: a damaged file may hold any value.
    std::snprintf(out, size, "Date:%lld/%02lld/%02d", (long long)t.year + 1900,
                  (long long)t.month + 1, int(t.day));
}

void CSaveSlotText::Clock(const SaveTime& t, char* out, size_t size) {
    std::snprintf(out, size, "%02d:%02d:%02d", int(t.hour), int(t.minute), int(t.second));
}

int CSaveSlotText::NextQuickSave(int counter) { return kQuickSaveFirst + CounterOf(counter); }

int CSaveSlotText::NewestQuickSave(int counter) {
    // Adding 7 is one step back on a ring of 8: counter 3 gives slot 98, and counter 0 wraps to
    // slot 103.
    return kQuickSaveFirst + CounterOf(counter + kQuickSaveCount - 1);
}
