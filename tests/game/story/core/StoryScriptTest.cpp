/*
 * Checks that Clear returns a used script to its empty state. The test first puts something into
 * the text, labels, call stack, position and other fields, so that a field left out of Clear would
 * show, and then loads a new text into the same record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/story/core/StoryScript.h"

namespace {

TEST(StoryScriptTest, ClearLeavesAnEmptyScriptWithNothingRemembered) {
    StoryScript s;
    const std::string text = "[top]abc<KW>[next]def<KW>";
    s.record.text.assign(text.begin(), text.end());
    std::strcpy(s.record.name, "main.txt");
    CScriptParser::BuildLabels(&s.record);
    ASSERT_EQ(s.record.labels.size(), 2u);
    ASSERT_EQ(CScriptParser::PushCall(&s.record, 12, "sub.txt"), 1);
    ASSERT_EQ(CScriptParser::PushCall(&s.record, 34, "main.txt"), 1);
    s.position = 20;
    s.extra[0] = 5;
    s.extra[1] = -5;
    std::memset(s.sceneTitle, 'T', sizeof s.sceneTitle);  // a full title without terminator
    s.cardResult = 3;

    s.Clear();

    EXPECT_EQ(s.record.GetLength(), 0);
    EXPECT_TRUE(s.record.text.empty());
    EXPECT_TRUE(s.record.labels.empty());
    EXPECT_EQ(CScriptParser::FindLabel(s.record, "top"), -1);
    // Sized for the call stack and also read when comparing name and sceneTitle, so neither of
    // those may be larger than calls.
    const char zeros[sizeof s.record.calls] = {};
    EXPECT_EQ(std::memcmp(s.record.name, zeros, sizeof s.record.name), 0);
    EXPECT_EQ(std::memcmp(&s.record.calls, zeros, sizeof s.record.calls), 0);
    char popped[32];
    // Two calls were pushed before; -1 means the stack has none left to return to.
    EXPECT_EQ(CScriptParser::PopCall(&s.record, popped, sizeof popped), -1);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.extra[0], 0);
    EXPECT_EQ(s.extra[1], 0);
    EXPECT_EQ(std::memcmp(s.sceneTitle, zeros, sizeof s.sceneTitle), 0);
    EXPECT_EQ(s.cardResult, 0);

    // the cleared record takes a new script as a fresh one does
    const std::string next = "[a]x<KW>";
    s.record.text.assign(next.begin(), next.end());
    CScriptParser::BuildLabels(&s.record);
    // The label's position is that of the text just after "[a]", which is 3 characters long.
    EXPECT_EQ(CScriptParser::FindLabel(s.record, "a"), 3);
}

}  // namespace
