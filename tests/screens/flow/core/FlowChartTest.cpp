/*
 * Checks the table that ties flow chart rows to flags and to places on pages. Visibility is asked
 * through a callable that looks a flag up by name, so a plain map can supply the values. The
 * second test walks the rows from 1 to kRows for missing flag names and doubled positions, then
 * samples known entries.
 */
#include "screens/flow/core/FlowChart.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(FlowChartTest, RowsAreShownByTheirFlagsOnlyAtTheValueOne) {
    std::map<std::string, int> vars = {{"g_root001", 1}, {"g_zap001", 2}, {"g_flow_menu_2", 1},
                                       {"g_root304", 1}, {"g_zap307", 5}, {"g_zap402", 1}};
    // A name not in the map reads as 0, so g_root405 below counts as unset without being listed.
    auto value = [&](const char* n) {
        auto it = vars.find(n);
        return it == vars.end() ? 0 : it->second;
    };
    struct Case {
        int row, visible;
    } cases[] = {
        {1, 0}, {2, 1}, {6, 1},    // tabs by their flags, the back tab always
        {7, 1}, {51, 1}, {177, 1}, // fixed rows
        {8, 1}, {29, 1}, {18, 0},  // a flag of 2 hides its node
        {97, 0}, {160, 0},         // never
        {144, 1}, {145, 0},        // pairs: first 1, second not 0
        {214, 0},                  // g_zap402 set but g_root405 0
    };
    for (const auto& c : cases) EXPECT_EQ(FlowChart::IsVisible(c.row, value), c.visible) << c.row;
    EXPECT_EQ(FlowChart::GetRule(39).first, "g_root008");
    EXPECT_EQ(FlowChart::GetRule(226).first, "g_te407");
    EXPECT_EQ(FlowChart::GetRule(1).first, "g_flow_menu_1");
}

TEST(FlowChartTest, EveryNodeRowHasARuleAndEveryPositionIsUnique) {
    std::set<std::pair<int, int>> positions;
    for (int row = 1; row <= FlowChart::kRows; ++row) {
        const auto rule = FlowChart::GetRule(row);
        if (rule.kind == FlowChart::FLAG || rule.kind == FlowChart::PAIR) {
            EXPECT_FALSE(rule.first.empty()) << row;
        }
        int page = 0, number = 0;
        // Rows without a position, such as 7, are left out; for the others, a second row at the
        // same page and number makes insert report false.
        if (FlowChart::GetPosition(row, &page, &number)) {
            EXPECT_TRUE(positions.insert({page, number}).second) << row;
        }
    }
    int page = 0, number = 0;
    ASSERT_TRUE(FlowChart::GetPosition(27, &page, &number));
    // Page and number are packed into one figure: 120 is page 1, number 20, as long as numbers
    // stay below 100.
    EXPECT_EQ(page * 100 + number, 120);
    ASSERT_TRUE(FlowChart::GetPosition(83, &page, &number));
    EXPECT_EQ(page * 100 + number, 305);
    ASSERT_TRUE(FlowChart::GetPosition(201, &page, &number));
    EXPECT_EQ(page * 100 + number, 521);
    EXPECT_FALSE(FlowChart::GetPosition(7, &page, &number));
    // A page outside the five has no table entry.
    EXPECT_EQ(FlowChart::GetPage(-1), nullptr);
    EXPECT_EQ(FlowChart::GetPage(5), nullptr);
    EXPECT_EQ(FlowChart::GetPage(4)->lastRow, 227);
}

}  // namespace
