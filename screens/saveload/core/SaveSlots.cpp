/*
 * Numbers the files straight through the pages: page 2, slot 3 is file 2 * 8 + 3 = 19.
 */
#include "screens/saveload/core/SaveSlots.h"

void SaveSlots::FileName(int page, int slot, char* buffer, int size) {
    CSaveSlotText::FileName(page * kSlotsPerPage + slot, buffer, size_t(size));
}
