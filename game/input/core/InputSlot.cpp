/*
 * Maps Windows virtual-key codes to the slots of the key table, the function keys by offset and
 * the rest case by case.
 */
#include "game/input/core/InputSlot.h"

// F5 is 116 and gives 16 + 4 = 20.
int32_t SlotForVirtualKey(uint32_t vk) {
    // F1-F12 are 112-123.
    if (vk >= 112 && vk <= 123) return SLOT_F1 + int32_t(vk - 112);
    switch (vk) {
    case 13: return SLOT_ENTER;
    case 32: return SLOT_SPACE;
    case 17: return SLOT_CTRL;
    case 16: return SLOT_SHIFT;
    case 8: return SLOT_BACKSPACE;
    case 46: return SLOT_DELETE;
    case 45: return SLOT_INSERT;
    case 36: return SLOT_HOME;
    case 35: return SLOT_END;
    case 33: return SLOT_PAGE_UP;
    case 34: return SLOT_PAGE_DOWN;
    case 'S': return SLOT_S;
    case 'L': return SLOT_L;
    case 'C': return SLOT_C;
    default: return -1;
    }
}
