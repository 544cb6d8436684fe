#include "screens/saveload/core/SaveSlots.h"

#include <cstdio>

void SaveSlots::FileName(int page, int slot, char* buffer, int size) {
    std::snprintf(buffer, size_t(size), "save%d.sav", page * kSlotsPerPage + slot);
}
