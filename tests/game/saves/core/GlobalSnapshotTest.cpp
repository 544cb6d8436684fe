#include <gtest/gtest.h>

#include <string>

#include "game/saves/core/GlobalSnapshot.h"
#include "game/script/core/NumList.h"

namespace {

const std::string kLong = "g_" + std::string(30, 'n');  // fills the name field

void Parse(CNumList* vars, const std::string& extra = "") {
    const std::string t = "種類,名前,値,最小,最大\r\n,g_clear,0,0,9\r\n,score,5,0,10\r\n," + kLong +
                          ",0,0,100\r\nSTR,g_name,始め,,\r\nSTR,title,題,,\r\n" + extra;
    ASSERT_EQ(vars->Parse(t.data(), uint32_t(t.size()), "variable.csv"), 1);
}

// A new story reads the table again; the globals this run set come back, the others do not.
TEST(GlobalSnapshotTest, TheGlobalsOfTheRunComeBackAfterTheTableIsReadAgain) {
    CNumList vars;
    Parse(&vars);
    vars.SetValue("g_clear", 4, 0);
    vars.SetValue(kLong.c_str(), 77, 0);
    vars.SetValue("score", 9, 0);
    vars.SetString("g_name", "続き", 0);
    vars.SetString("title", "別", 0);
    CGlobalSnapshot kept;
    kept.Take(vars);
    Parse(&vars, ",g_new,3,0,9\r\n");  // a table with a row more
    kept.Restore(&vars);
    EXPECT_EQ(vars.GetValue("g_clear"), 4);
    EXPECT_EQ(vars.GetValue(kLong.c_str()), 77);
    EXPECT_EQ(vars.GetValue("score"), 5);
    EXPECT_EQ(vars.GetValue("g_new"), 3);
    char text[300];
    ASSERT_EQ(vars.GetString("g_name", text, sizeof text), 1);
    EXPECT_STREQ(text, "続き");
    ASSERT_EQ(vars.GetString("title", text, sizeof text), 1);
    EXPECT_STREQ(text, "題");
}

}  // namespace
