#pragma once
// The key table's 36 input slots and which key, button or wheel turn feeds each (slots 15 and
// 31-35 are in the table, but nothing feeds them).
#include <cstdint>

enum InputSlot : int32_t {
    SLOT_WHEEL_AWAY = 0,
    SLOT_MIDDLE = 1,
    SLOT_LEFT = 2,
    SLOT_RIGHT = 3,
    SLOT_ENTER = 4,  // also the wheel turned toward the user
    SLOT_SPACE = 5,
    SLOT_CTRL = 6,
    SLOT_SHIFT = 7,
    SLOT_BACKSPACE = 8,
    SLOT_DELETE = 9,
    SLOT_INSERT = 10,
    SLOT_HOME = 11,
    SLOT_END = 12,
    SLOT_PAGE_UP = 13,
    SLOT_PAGE_DOWN = 14,
    SLOT_F1 = 16,  // F1-F12: 16-27
    SLOT_S = 28,
    SLOT_L = 29,
    SLOT_C = 30,
    SLOT_COUNT = 36,
};

// The slot of a virtual-key code, or -1 for a key that feeds none.
int32_t SlotForVirtualKey(uint32_t virtualKey);
