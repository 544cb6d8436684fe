#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/script/core/ReadFlagFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

ReadFlagEntry Entry(const char* name, Bytes messages, Bytes choices) {
    ReadFlagEntry e;
    e.messageCount = int32_t(messages.size());
    e.messages = messages;
    e.choiceCount = int32_t(choices.size());
    e.choices = choices;
    std::strncpy(e.name, name, sizeof e.name - 1);
    return e;
}

// Two scripts: main.txt with two waits (the second read) and no choice, sub.txt with no wait and
// one choice (seen). The names are not stored.
const Bytes kFile = {0, 0, 0, 0, 2, 0, 0, 0,     // reserved, entry count
                     2, 0, 0, 0, 0, 1, 0, 0, 0, 0,  // main.txt: 2 waits, 0 choices
                     0, 0, 0, 0, 1, 0, 0, 0, 1};    // sub.txt: 0 waits, 1 choice

TEST(ReadFlagFile, LayoutOfTheFile) {
    std::vector<ReadFlagEntry> entries = {Entry("main.txt", {0, 1}, {}),
                                          Entry("sub.txt", {}, {1})};
    EXPECT_EQ(ReadFlagFile::Write(entries), kFile);

    std::vector<ReadFlagEntry> fresh = {Entry("main.txt", {0, 0}, {}),
                                        Entry("sub.txt", {}, {0})};
    ASSERT_TRUE(ReadFlagFile::Read(kFile.data(), kFile.size(), &fresh));
    EXPECT_EQ(fresh[0].messages, (Bytes{0, 1}));
    EXPECT_EQ(fresh[1].choices, (Bytes{1}));
    // The reserved word is not looked at.
    Bytes other = kFile;
    other[0] = 0x5A;
    EXPECT_TRUE(ReadFlagFile::Read(other.data(), other.size(), &fresh));
    // A table of other lengths takes nothing.
    std::vector<ReadFlagEntry> longer = {Entry("main.txt", {0, 0, 0}, {}),
                                         Entry("sub.txt", {}, {0})};
    EXPECT_FALSE(ReadFlagFile::Read(kFile.data(), kFile.size(), &longer));
    EXPECT_EQ(longer[1].choices, (Bytes{0}));
}

}  // namespace
