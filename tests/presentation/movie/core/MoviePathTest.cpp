/*
 * Runs tables of paths through the movie path checks and the base-name split, comparing each
 * result with the expected one. The Japanese literals must compile to two-byte Shift-JIS
 * characters, since the trail-byte rows and the buffer sizes depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/movie/core/MoviePath.h"

namespace {

TEST(MoviePathTest, OnlyAPlainFileNameInsideTheMovieFolderIsAPath) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // Device names are refused in either case and with or without an extension, but only as the
    // whole stem: com1.mpg fails while com10.bmp passes. Windows drops a trailing dot or space
    // when opening a file, so such a name would reach a different file than the one checked.
    const Case cases[] = {
        {"movie\\op.bmp", true},
        {"MOVIE\\op.bmp", true},
        {"movie\\ed1.mpg", true},
        {"movie\\a.b.bmp", true},
        {"movie\\表.bmp", true},          // trail byte 0x5C: part of the character
        {"movie\\ソ能.bmp", true},        // both with trail byte 0x5C
        {"movie\\", false},
        {"op.bmp", false},
        {"movies\\op.bmp", false},
        {"movie\\..\\op.bmp", false},
        {"movie\\..", false},
        {"movie\\...", false},
        {"movie\\a..bmp", false},
        {"movie\\sub\\op.bmp", false},
        {"movie\\sub/op.bmp", false},
        {"movie\\C:op.bmp", false},
        {"movie\\op.bmp:stream", false},
        {"movie\\\\\\server\\share", false},
        {"movie\\op.bmp.", false},
        {"movie\\op.bmp ", false},
        {"movie\\op?.bmp", false},
        {"movie\\op*", false},
        {"movie\\op\t.bmp", false},
        {"movie\\NUL.bmp", false},
        {"movie\\con", false},
        {"movie\\com1.mpg", false},
        {"movie\\lpt9", false},
        {"movie\\console.bmp", true},
        {"movie\\com10.bmp", true},
        {"movie\\\x95", false},           // a lead byte without its trail byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MoviePath::IsMoviePath(c.path), c.accepted);
    }
    EXPECT_FALSE(MoviePath::IsMoviePath(nullptr));
    EXPECT_FALSE(MoviePath::IsPlainName(""));
}

TEST(MoviePathTest, SplitGivesTheBaseAndWhetherTheNameIsDisguised) {
    struct Case {
        const char* path;
        const char* base;
        int disguised;
    };
    // Only the last extension is cut, so a.b.bmp gives a.b. The last row shows that a dot in a
    // folder name starts no extension and that Split also takes paths IsMoviePath would refuse.
    const Case cases[] = {
        {"movie\\op.bmp", "op", 1},
        {"movie\\op.BMP", "op", 0},        // compared exactly
        {"movie\\op.mpg", "op", 0},
        {"movie\\a.b.bmp", "a.b", 1},
        {"movie\\noext", "noext", 0},
        {"movie\\表.bmp", "表", 1},
        {"C:\\x.y\\z", "z", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char base[64];
        EXPECT_EQ(MoviePath::Split(c.path, base, sizeof base), c.disguised);
        EXPECT_STREQ(base, c.base);
    }
    // A short buffer cuts at a character boundary.
    char base[4];
    // Four bytes hold a, one two-byte character and the terminator; the second 表 no longer fits.
    MoviePath::Split("movie\\a表表.bmp", base, sizeof base);
    EXPECT_EQ(std::string(base), "a表");
    char tiny[2];
    // The character needs two bytes plus the terminator, so nothing is stored rather than a lone
    // lead byte.
    MoviePath::Split("movie\\表.bmp", tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny), "");
}

}  // namespace
