#include <gtest/gtest.h>

#include <string>

#include "game/commands/win32/CommandTable.h"

namespace {

TEST(CommandTable, HoldsEveryCommandOnceInTheFamilyOrder) {
    ASSERT_EQ(GetCommandCount(), 128);
    // The first and last command of each family, in the order the families are compared.
    const char* const order[] = {
        "ImageCreate", "ImageScroll", "EasyRain",  "EasyLeafRand", "ImageMovieLoad",
        "ImageMovieLoop", "SoundInit", "SoundLoopPos", "ZoomCreate", "ZoomFade",
        "SoundFade",   "Update",      "Mov",       "If",           "Jump",
        "Return",      "SltAdd",      "SltMaskRun", "ZapAdd",      "ZapEnd",
        "TarotAdd",    "TarotRun",    "WinCurrent", "TW",          "SceneSet",
        "WebJump",
    };
    int previous = -1;
    for (const char* name : order) {
        const int i = FindCommand(name);
        EXPECT_GT(i, previous) << name;
        previous = i;
    }
    EXPECT_EQ(FindCommand("ImageCreate"), 0);
    EXPECT_EQ(FindCommand("WebJump"), 127);
    // Every entry is found under its own name, so no two names fold to the same.
    for (int i = 0; i < GetCommandCount(); ++i) EXPECT_EQ(FindCommand(GetCommand(i).name), i);
}

TEST(CommandTable, NamesIgnoreAsciiCaseOnly) {
    const struct {
        const char* name;
        const char* as;  // the command it names, or nullptr
    } cases[] = {
        {"jumpr", "JumpR"},          {"JUMPCLEAR", "JumpClear"},  {"kw", "KW"},
        {"/winfontcolor", "/WinFontColor"}, {"Image,0", nullptr},   {"", nullptr},
        {"Jump ", nullptr},          {"Frobnicate", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = FindCommand(c.name);
        if (c.as) {
            ASSERT_GE(i, 0);
            EXPECT_STREQ(GetCommand(i).name, c.as);
        } else {
            EXPECT_EQ(i, -1);
        }
    }
}

}  // namespace
