/*
 * Checks how CFixPath builds Shift-JIS paths in a fixed buffer and how it behaves at the buffer's
 * limit. A folder is taken either from a module path with SetFolderOf or from counted bytes with
 * SetFolder, and Join then appends a file name and an optional suffix to it. In the cases here a
 * path that does not fit is refused with false and an empty result instead of being cut. The last
 * test ties that limit to FixFilesFitIn, which decides from the folder alone whether the longest
 * staging name still fits.
 */
#include "fix/core/FixPath.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fix/core/FixFileList.h"

namespace {

// Narrow literals are Shift-JIS: "表" is 0x95 0x5C and "ソ" is 0x83 0x5C, both ending in the
// backslash byte.
struct FolderOfCase {
    const char* what;
    std::string modulePath;
    bool ok;
    std::string folder;
};

void PrintTo(const FolderOfCase& c, std::ostream* os) { *os << c.what; }

class FolderOf : public ::testing::TestWithParam<FolderOfCase> {};

TEST_P(FolderOf, KeepsEverythingUpToTheLastBackslash) {
    const FolderOfCase& c = GetParam();
    CFixPath path;
    // The limit applies to the whole module path: 3 + 256 = 259 characters pass, while 3 + 257 =
    // 260 fail even though the folder itself is only three characters long.
    EXPECT_EQ(path.SetFolderOf(c.modulePath.data(), static_cast<uint32_t>(c.modulePath.size())),
              c.ok);
    EXPECT_EQ(std::string(path.Get()), c.folder);
    EXPECT_EQ(path.Length(), c.folder.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderOf,
    ::testing::Values(
        FolderOfCase{"plain", "C:\\Fix\\quillmoren_fix.exe", true, "C:\\Fix\\"},
        FolderOfCase{"drive root", "C:\\quillmoren_fix.exe", true, "C:\\"},
        FolderOfCase{"no backslash", "quillmoren_fix.exe", false, ""},
        FolderOfCase{"folder ending in a 0x5C trail byte", "C:\\表\\fix.exe", true, "C:\\表\\"},
        FolderOfCase{"name holding a 0x5C trail byte", "C:\\Fix\\修正ソフト.exe", true,
                     "C:\\Fix\\"},
        FolderOfCase{"longest that fits", "C:\\" + std::string(256, 'a'), true, "C:\\"},
        FolderOfCase{"truncated: fills the buffer", "C:\\" + std::string(257, 'a'), false, ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "drive root" becomes
        // drive_root.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += (*p == ' ' || *p == ':' || *p == '0') ? '_' : *p;
        return name;
    });

struct SetFolderCase {
    const char* what;
    std::string data;  // the bytes the registry returned, terminator included when it sent one
    bool ok;
    std::string folder;
};

TEST(FixPath, SetFolderTerminatesAndEndsWithOneBackslash) {
    const std::string at258(258, 'a');
    // The explicit counts include the terminator: "C:\Game" is 7 characters, so 8 bytes are kept.
    // With the added backslash 258 characters become 259, the most that fits beside a terminator;
    // 259 without a backslash would become 260.
    const SetFolderCase cases[] = {
        {"with backslash", std::string("C:\\Game\\", 9), true, "C:\\Game\\"},
        {"without backslash", std::string("C:\\Game", 8), true, "C:\\Game\\"},
        {"unterminated", "C:\\Game", true, "C:\\Game\\"},
        {"ending in a 0x5C trail byte", std::string("C:\\表", 6), true, "C:\\表\\"},
        {"ending in a backslash after a double-byte character", std::string("C:\\表\\", 7),
         true, "C:\\表\\"},
        {"stops at the terminator", std::string("C:\\A\0junk", 9), true, "C:\\A\\"},
        {"empty", std::string("\0", 1), false, ""},
        {"no data", "", false, ""},
        {"258 characters: room for the backslash", at258, true, at258 + "\\"},
        {"259 characters: no room for the backslash", at258 + "a", false, ""},
        {"259 characters ending in a backslash", at258 + "\\", true, at258 + "\\"},
        {"260 bytes without terminator", std::string(260, 'a'), false, ""},
    };
    for (const SetFolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFixPath path;
        EXPECT_EQ(path.SetFolder(c.data.data(), static_cast<uint32_t>(c.data.size())), c.ok);
        EXPECT_EQ(std::string(path.Get()), c.folder);
        EXPECT_EQ(path.Length(), c.folder.size());
    }
}

TEST(FixPath, JoinFitsUpToTheLastByteAndRefusesBeyond) {
    CFixPath folder;
    const std::string base = "C:\\" + std::string(240, 'f');
    // 243 characters without a final backslash; SetFolder adds it, which gives 244.
    ASSERT_TRUE(folder.SetFolder(base.data(), static_cast<uint32_t>(base.size())));
    ASSERT_EQ(folder.Length(), 244u);

    CFixPath joined;
    ASSERT_TRUE(joined.Join(folder, "msg.arc", ".fixnew"));  // 244 + 14 = 258
    EXPECT_EQ(std::string(joined.Get()), std::string(folder.Get()) + "msg.arc.fixnew");
    EXPECT_TRUE(joined.Join(folder, "abcdefghijklmno"));  // 259: the longest that fits
    EXPECT_EQ(joined.Length(), 259u);
    EXPECT_FALSE(joined.Join(folder, "abcdefghijklmnop"));  // 260 with the terminator: no
    // The previous join left 259 characters here, so an empty path shows that a failed join also
    // clears the old text.
    EXPECT_TRUE(joined.IsEmpty());
    EXPECT_STREQ(joined.Get(), "");
    // 244 + 14 is already 258, so it is the suffix that overflows.
    EXPECT_FALSE(joined.Join(folder, "Quillmoren.exe", kFixBackupSuffix));
}

TEST(FixPath, TheFilesFitInAFolderOnlyWhenTheLongestStagingNameDoes) {
    // "Quillmoren.exe.fixnew" is the longest name put into the folder: 21 characters.
    const uint32_t longest = 21;
    // 259 - 21 = 238: a folder of 238 characters passes and one of 239 is refused.
    const uint32_t fits = CFixPath::kSize - 1 - longest;
    for (uint32_t length : {3u, fits, fits + 1}) {
        SCOPED_TRACE(length);
        // Two characters in front and one behind leave length - 3 for the filler, so length 3
        // gives a bare drive root.
        std::string text = "C:" + std::string(length - 3, 'd') + "\\";
        CFixPath folder;
        ASSERT_TRUE(folder.SetFolder(text.data(), static_cast<uint32_t>(text.size())));
        ASSERT_EQ(folder.Length(), length);
        EXPECT_EQ(FixFilesFitIn(folder), length <= fits);
    }
}

}  // namespace
