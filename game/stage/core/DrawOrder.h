#pragma once
// The drawing order of the image slots: for each draw position (0 drawn first) the slot that
// holds it. Draw positions are slot numbers 0..count-1; a position outside them never enters the
// table.
#include <cstdint>
#include <vector>

struct ImageSlot;

class CDrawOrder {
public:
    // Rebuilt from the slots' draw positions; a later slot wins a position held twice.
    void Build(const ImageSlot* slots, int32_t count);
    // The slot at the position, or -1 when none holds it (or outside the table).
    int32_t SlotAt(int32_t position) const;
    int32_t GetCount() const { return int32_t(m_Table.size()); }
    void Free();

    // Gives the slot the position; the slot that held it takes the slot's old one. 0 and nothing
    // changed for a slot or position outside 0..count-1; 1 otherwise (also when the slot has the
    // position already). The table is not rebuilt.
    static int MovePosition(ImageSlot* slots, int32_t count, int32_t slot, int32_t position);

private:
    std::vector<int32_t> m_Table;
};
