/*
 * Checks how key presses are turned into game actions in two steps. A virtual key code maps to a
 * fixed slot, and a loaded text table gives each slot its action by name. Unknown keys give slot
 * -1, while unknown names and slots out of range give action 0.
 */
#include "game/input/core/KeyAssign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ActionCode, NamesMatchByteForByte) {
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {
        {"決定", ACTION_DECIDE},        {"決定2", ACTION_DECIDE2},
        {"決定２", ACTION_NONE},        // a full-width digit is another name
        {"スキップ２", ACTION_SKIP2},   {"スキップ2", ACTION_NONE},
        {"スキップ", ACTION_SKIP},      {"履歴スクロール", ACTION_BACKLOG},
        {"ログ", ACTION_BACKLOG},       {"キー一覧", ACTION_KEY_LIST},
        {"ゲーム終了", ACTION_QUIT},    {"決定 ", ACTION_NONE},
        {"", ACTION_NONE},              {nullptr, ACTION_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(ActionCodeForName(c.name), c.code) << (c.name ? c.name : "null");
}

TEST(InputSlot, VirtualKeysFeedTheirSlots) {
    const struct {
        uint32_t vk;
        int32_t slot;
    } cases[] = {{13, 4},  {32, 5},  {17, 6},  {16, 7},  {8, 8},   {46, 9},  {45, 10},
                 {36, 11}, {35, 12}, {33, 13}, {34, 14}, {112, 16}, {123, 27}, {83, 28},
                 {76, 29}, {67, 30}, {65, -1}, {124, -1}, {27, -1}, {115, 19}};
    // The function keys run in sequence from slot 16: code 115 is 3 past 112 and gives slot 19,
    // and 123 gives 27. Code 124, just past them, has no slot.
    for (const auto& c : cases) EXPECT_EQ(SlotForVirtualKey(c.vk), c.slot) << c.vk;
}

TEST(KeyAssign, OneLinePerSlotAfterTheHeader) {
    const std::string file =
        "スロット,動作\r\n"
        "ホイール奥,履歴スクロール\r\n"
        "中ボタン,\r\n"
        "左,決定\r\n"
        "右,取消\r\n"
        "Enter,決定2\r\n"
        "Space without a comma\r\n"
        "Ctrl,スキップ２\r\n"
        "Shift,label,with,commas\r\n"
        "BackSpace,unknown\n";
    CKeyAssign keys;
    EXPECT_EQ(keys.Load(file.data(), uint32_t(file.size())), 1);
    // Slots follow line order, not the label before the comma. A line without a comma, an empty
    // name or an unknown name leaves 0 but still uses up its slot, so "Ctrl" stays at 6.
    const int32_t want[] = {ACTION_BACKLOG, 0, ACTION_DECIDE, ACTION_CANCEL, ACTION_DECIDE2,
                            0, ACTION_SKIP2, 0, 0};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(keys.GetAction(s), want[s]) << s;
    for (int s = 9; s < SLOT_COUNT; ++s) EXPECT_EQ(keys.GetAction(s), 0) << s;
    EXPECT_EQ(keys.GetAction(-1), 0);
    EXPECT_EQ(keys.GetAction(36), 0);
}

TEST(KeyAssign, AtMostThirtySixLinesAndALoadClearsThePrevious) {
    std::string file = "header\r\n";
    for (int i = 0; i < 40; ++i) file += "k" + std::to_string(i) + (i == 35 || i == 36 ? ",セーブ\r\n" : ",ロード\r\n");
    CKeyAssign keys;
    ASSERT_EQ(keys.Load(file.data(), uint32_t(file.size())), 1);
    EXPECT_EQ(keys.GetAction(0), ACTION_LOAD);
    EXPECT_EQ(keys.GetAction(35), ACTION_SAVE);
    const std::string shorter = "header\r\nk,オート";
    ASSERT_EQ(keys.Load(shorter.data(), uint32_t(shorter.size())), 1);
    EXPECT_EQ(keys.GetAction(0), ACTION_AUTO);
    EXPECT_EQ(keys.GetAction(1), 0);
    // A load without data reports 0 and still clears the table, so the action just set in slot 0
    // is gone.
    EXPECT_EQ(keys.Load(nullptr, 0), 0);
    EXPECT_EQ(keys.GetAction(0), 0);
}

TEST(KeyAssign, EveryNameLookupRunsTheHook) {
    CKeyAssign keys;
    int calls = 0;
    keys.SetLookupHook([](void* c) { ++*static_cast<int*>(c); }, &calls);
    EXPECT_EQ(keys.GetActionCode("オート"), ACTION_AUTO);
    EXPECT_EQ(keys.GetActionCode("nothing"), 0);
    // Two lookups give two calls, so the hook runs for the unknown name as well.
    EXPECT_EQ(calls, 2);
}

}  // namespace
