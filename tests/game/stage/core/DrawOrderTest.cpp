/*
 * Checks the table that CDrawOrder builds from the slots' draw positions, and the exchange of
 * positions between slots. Slots stores the position in each slot, and Table builds the order and
 * reads it back, so the cases compare a slot-to-position list with its inverse. MovePosition works
 * on the slots alone, without a table.
 */
#include "game/stage/core/DrawOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/stage/core/ImageSlot.h"

namespace {

std::vector<ImageSlot> Slots(std::vector<int32_t> positions) {
    std::vector<ImageSlot> s(positions.size());
    for (size_t i = 0; i < s.size(); ++i) s[i].drawPosition = positions[i];
    return s;
}

std::vector<int32_t> Table(const std::vector<ImageSlot>& slots) {
    CDrawOrder order;
    order.Build(slots.data(), int32_t(slots.size()));
    std::vector<int32_t> t;
    for (int32_t p = 0; p < order.GetCount(); ++p) t.push_back(order.SlotAt(p));
    return t;
}

TEST(DrawOrder, TheTableGivesTheSlotOfEachPosition) {
    struct Case {
        const char* name;
        std::vector<int32_t> positions;
        std::vector<int32_t> table;
    };
    // In the case held twice, slots 0 and 1 both claim position 1 and slot 1 replaces slot 0; slot
    // 2 takes position 0, and position 2, which nobody holds, reads -1.
    const Case cases[] = {
        {"InSlotOrder", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"Swapped", {0, 2, 1, 3}, {0, 2, 1, 3}},
        // Positions outside the slots (a save could carry them) never reach the table.
        {"OutOfRangeLeftOut", {0, 99, -1, 2147483647}, {0, -1, -1, -1}},
        {"HeldTwiceTheLaterWins", {1, 1, 0}, {2, 1, -1}},
        {"NoSlots", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Table(Slots(c.positions)), c.table);
    }
    CDrawOrder order;
    order.Build(nullptr, 0);
    EXPECT_EQ(order.SlotAt(0), -1);
    EXPECT_EQ(order.SlotAt(-1), -1);
}

TEST(DrawOrder, MovingAPositionSwapsWithItsHolder) {
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int32_t slot, position;
        int result;
        std::vector<int32_t> after;
    };
    // In the first case slot 0 moves to position 2, and slot 2, which held it, receives slot 0's
    // old position 0. A position or slot outside the range returns 0 and leaves the positions as
    // they were; moving to the position already held counts as success.
    const Case cases[] = {
        {"Swap", {0, 1, 2}, 0, 2, 1, {2, 1, 0}},
        {"AlreadyThere", {0, 1, 2}, 1, 1, 1, {0, 1, 2}},
        {"NoHolderOnlyTheSlotMoves", {0, 5, 2}, 0, 1, 1, {1, 5, 2}},
        {"PositionPastTheSlots", {0, 1, 2}, 0, 3, 0, {0, 1, 2}},
        {"NegativePosition", {0, 1, 2}, 2, -1, 0, {0, 1, 2}},
        {"SlotPastTheSlots", {0, 1, 2}, 3, 0, 0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ImageSlot> s = Slots(c.before);
        EXPECT_EQ(CDrawOrder::MovePosition(s.data(), int32_t(s.size()), c.slot, c.position),
                  c.result);
        std::vector<int32_t> after;
        for (const ImageSlot& slot : s) after.push_back(slot.drawPosition);
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
