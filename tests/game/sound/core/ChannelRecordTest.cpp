#include "game/sound/core/ChannelRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ChannelRecordTest, ALongNameIsCutAtACharacterAndTerminated) {
    struct Case {
        std::string name, stored;
    } cases[] = {
        {"bgm01.ogg", "bgm01.ogg"},
        {std::string(40, 'a'), std::string(31, 'a')},
        // 30 ASCII bytes and a double-byte character: the character does not fit in 31.
        {std::string(30, 'v') + "\x82\xa0.ogg", std::string(30, 'v')},
        {std::string(29, 'v') + "\x82\xa0.ogg", std::string(29, 'v') + "\x82\xa0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRecord r;
        std::memset(&r, 0x7f, sizeof r);
        r.SetFileName(c.name.c_str());
        EXPECT_EQ(std::string(r.fileName), c.stored);
        EXPECT_EQ(r.fileName[ChannelRecord::kNameSize - 1], '\0');
        EXPECT_EQ(r.playing, 0x7f7f7f7f);  // the other fields are not touched
    }
}

}  // namespace
