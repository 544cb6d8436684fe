#pragma once
// The texts of a save slot on the save/load screen and the file name of a numbered slot.
#include <cstddef>

#include "game/saves/core/SaveFile.h"

class CSaveSlotText {
public:
    // Slots 96-103 are the rotating quick saves.
    static constexpr int kQuickSaveFirst = 96;
    static constexpr int kQuickSaveCount = 8;

    // "save%d.sav".
    static void FileName(int number, char* out, size_t size);
    // "No.005" for 96 and below, "QSave.1" for 97 and above (number - 96).
    static void Label(int number, char* out, size_t size);
    // "Date:2024/05/06" and "09:05:03".
    static void Date(const SaveTime& time, char* out, size_t size);
    static void Clock(const SaveTime& time, char* out, size_t size);
    // The quick save that the counter (0-7) writes next, and the newest one written before it.
    static int NextQuickSave(int counter);
    static int NewestQuickSave(int counter);
};
