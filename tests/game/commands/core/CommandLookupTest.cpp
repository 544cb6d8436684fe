/*
 * Checks a lookup that maps command names to their positions in an array of strings. Build takes
 * the array and its length, Find answers with an index or -1, and GetCount tells how many
 * different names are held. The expected results are positions in the shared table, so inserting
 * or reordering names there shifts them.
 */
#include <gtest/gtest.h>

#include "game/commands/core/CommandLookup.h"

namespace {

const char* const kNames[] = {
    "ImageCreate", "WinFontColor", "/WinFontColor", "WinFontSize", "/WinFontSize",
    "KW",          "kw",           "Mov",           "MOV2",        "Jump",
    "JumpR",
};

TEST(CommandLookupTest, NamesAreFoundWithoutRegardToAsciiCase) {
    CCommandLookup lookup;
    lookup.Build(kNames, int(sizeof kNames / sizeof kNames[0]));
    struct Case {
        const char* name;
        int entry;
    };
    const Case cases[] = {
        {"ImageCreate", 0},
        {"imagecreate", 0},
        {"IMAGECREATE", 0},
        {"iMaGeCrEaTe", 0},
        {"WinFontColor", 1},
        {"/WinFontColor", 2},
        {"/winfontcolor", 2},
        {"/WINFONTSIZE", 4},
        {"winfontsize", 3},
        // two entries that fold to the same name: the first in table order wins
        {"KW", 5},
        {"kw", 5},
        {"Kw", 5},
        {"mov2", 8},
        {"Jump", 9},
        {"jumpr", 10},
        // unknown names, near misses included
        {"", -1},
        {"Image", -1},
        {"ImageCreat", -1},
        {"ImageCreate ", -1},
        {"WinFontColor/", -1},
        {"\\WinFontColor", -1},
        {"JumpRR", -1},
        {"Image,0", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup.Find(c.name), c.entry) << '"' << c.name << '"';
    EXPECT_EQ(lookup.GetCount(), 10);  // "kw" adds no name of its own
}

TEST(CommandLookupTest, ARebuiltTableForgetsTheOldNames) {
    CCommandLookup lookup;
    EXPECT_EQ(lookup.Find("KW"), -1);
    // Just the first three entries go in: "/WinFontColor" at index 2 is the last one known, and
    // "KW" at index 5 must stay unknown although the array goes on.
    lookup.Build(kNames, 3);
    EXPECT_EQ(lookup.Find("/winfontcolor"), 2);
    EXPECT_EQ(lookup.Find("KW"), -1);
    const char* const other[] = {"KW"};
    lookup.Build(other, 1);
    EXPECT_EQ(lookup.Find("kw"), 0);
    EXPECT_EQ(lookup.Find("ImageCreate"), -1);
    EXPECT_EQ(lookup.GetCount(), 1);
}

}  // namespace
