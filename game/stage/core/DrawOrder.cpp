/*
 * Turns the draw positions stored in the slots into a lookup from position to slot. MovePosition
 * changes the slots alone, so Build has to run again before SlotAt shows the new order.
 */
#include "game/stage/core/DrawOrder.h"

#include "game/stage/core/ImageSlot.h"

void CDrawOrder::Build(const ImageSlot* slots, int32_t count) {
    m_Table.assign(count > 0 ? size_t(count) : 0, -1);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = slots[i].drawPosition;
        if (p >= 0 && p < count) m_Table[size_t(p)] = i;
    }
}

int32_t CDrawOrder::SlotAt(int32_t position) const {
    return position >= 0 && position < GetCount() ? m_Table[size_t(position)] : -1;
}

// The swap gives the memory back, which clear() need not do.
void CDrawOrder::Free() { std::vector<int32_t>().swap(m_Table); }

int CDrawOrder::MovePosition(ImageSlot* slots, int32_t count, int32_t slot, int32_t position) {
    if (!slots || slot < 0 || slot >= count || position < 0 || position >= count) return 0;
    ImageSlot& moved = slots[slot];
    if (moved.drawPosition == position) return 1;
    for (int32_t i = 0; i < count; ++i)
        if (i != slot && slots[i].drawPosition == position) {
            // A plain exchange: moving a slot from 3 to 5 sends the holder of 5 to 3.
            slots[i].drawPosition = moved.drawPosition;
            break;
        }
    moved.drawPosition = position;
    return 1;
}
