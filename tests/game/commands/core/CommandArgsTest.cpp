#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/core/CommandArgs.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string Numbers(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(i);
    return out;
}

const std::string kA = "\x82\xA0";  // a double-byte character

struct Case {
    std::string tag;
    std::string name;
    int count;
    std::vector<std::string> args;  // every one of the 50 slots; missing ones are empty
};

std::vector<Case> Cases() {
    std::vector<std::string> numbers;
    for (int i = 0; i < 50; ++i) numbers.push_back(std::to_string(i));
    return {
        {"<Mov a, 1>", "Mov", 2, {"a", "1"}},
        {"<KW>", "KW", 0, {}},
        {"<KW >", "KW", 1, {""}},
        {"<X 1,,3>", "X", 3, {"1", "", "3"}},
        {"<X " + Numbers(50) + ">", "X", 50, numbers},
        // arguments beyond the slots are counted but not kept
        {"<X " + Numbers(61) + ">", "X", 61, numbers},
        // a long argument is cut to 259 bytes at a character and does not reach its neighbours
        {"<X " + Repeat(kA, 150) + ">", "X", 1, {Repeat(kA, 129)}},
        {"<X a" + Repeat(kA, 150) + ">", "X", 1, {"a" + Repeat(kA, 129)}},
        {"<X 1," + std::string(300, 'b') + ",3>", "X", 3, {"1", std::string(259, 'b'), "3"}},
        {"<X " + std::string(259, 'c') + ">", "X", 1, {std::string(259, 'c')}},
    };
}

TEST(CommandArgsTest, ATagBecomesItsNameCountAndFiftySlots) {
    // One record for every tag, as the dispatcher reuses it: nothing of a tag stays for the next.
    auto args = std::make_unique<CommandArgs>();
    for (const Case& c : Cases()) {
        args->Parse(c.tag.c_str());
        SCOPED_TRACE(c.tag.substr(0, 40));
        EXPECT_EQ(args->tag, c.tag.c_str());
        EXPECT_STREQ(args->name, c.name.c_str());
        EXPECT_EQ(args->count, c.count);
        for (int i = 0; i < CommandArgs::kSlots; ++i) {
            const std::string want = size_t(i) < c.args.size() ? c.args[size_t(i)] : "";
            EXPECT_EQ(args->Get(i), want) << "argument " << i;
            // terminated inside its slot, with nothing after the text
            const char* slot = args->slot[i];
            EXPECT_LT(strnlen(slot, CommandArgs::kSize), size_t(CommandArgs::kSize));
            for (size_t k = want.size(); k < CommandArgs::kSize; ++k)
                ASSERT_EQ(slot[k], '\0') << "argument " << i << " byte " << k;
        }
        for (int n : {-1, CommandArgs::kSlots, CommandArgs::kSlots + 5, 1000})
            EXPECT_STREQ(args->Get(n), "") << n;
        for (int n = -1; n <= c.count + 1; ++n) EXPECT_EQ(args->Has(n), n >= 0 && n < c.count) << n;
    }
}

}  // namespace
