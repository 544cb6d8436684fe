#pragma once
// The save/load screen's pages: eight slots a page, twelve pages of ordinary slots (files 0-95)
// and a thirteenth of the rotating quick saves (files 96-103); the labels count from 1.
#include <cstdint>

#include "game/saves/core/SaveSlotText.h"
#include "game/story/core/SystemSettings.h"

struct SaveSlots {
    // The settings keep the last page and slot within these bounds.
    static constexpr int kSlotsPerPage = SystemSettings::kSaveSlotsPerPage;
    static constexpr int kPages = SystemSettings::kSavePages;
    static constexpr int kQuickSavePage = CSaveSlotText::kQuickSaveFirst / kSlotsPerPage;
    static constexpr int kNoSlot = -1;
    static_assert(CSaveSlotText::kQuickSaveFirst % kSlotsPerPage == 0 &&
                      kQuickSavePage == kPages - 1,
                  "the quick saves fill the last page from its first slot");

    // "save%d.sav" of the slot's file number.
    static void FileName(int page, int slot, char* buffer, int size);
    static int Label(int page, int slot) { return page * kSlotsPerPage + slot + 1; }
    // The page and slot of the last confirmed save or load as the settings keep them: a value
    // outside its range (the settings file is not to be trusted) is the first page or slot.
    static int ValidPage(int32_t page) { return page >= 0 && page < kPages ? page : 0; }
    static int ValidSlot(int32_t slot) {
        return slot >= kNoSlot && slot < kSlotsPerPage ? slot : 0;
    }
};
