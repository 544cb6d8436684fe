#include "game/stage/core/AnimeClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FrameSpec {
    int32_t width, duration;
};

// A clip file of the frames (the rest empty) with the loop count.
std::vector<uint8_t> ClipFile(const std::vector<FrameSpec>& frames, int32_t loops) {
    std::vector<uint8_t> f(AnimeClip::kFileSize, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int32_t v[7] = {int32_t(i) * 10, 0, frames[i].width, 10, 0, 0, frames[i].duration};
        std::memcpy(&f[i * 28], v, sizeof v);
    }
    std::memcpy(&f[AnimeClip::kLoopCountOffset], &loops, 4);
    return f;
}

// The frames drawn by n draws that each advance, -1 once the clip is inactive.
std::vector<int> Play(AnimeClip* clip, int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        shown.push_back(clip->active ? clip->frame : -1);
        if (clip->active) clip->Advance();
    }
    return shown;
}

AnimeClip Loaded(const std::vector<uint8_t>& file) {
    AnimeClip clip;
    clip.Clear();
    clip.SetData(file.data(), file.size());
    clip.active = 1;
    return clip;
}

TEST(AnimeClip, FramesShowTheirDurationAndPassesEndTheClip) {
    struct Case {
        const char* name;
        std::vector<FrameSpec> frames;
        int32_t loops;
        int draws;
        std::vector<int> shown;
    };
    const std::vector<int> pass = {0, 1, 1, 1, 2};
    auto passes = [&](int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.insert(v.end(), pass.begin(), pass.end());
        return v;
    };
    std::vector<int> threeThenOff = passes(3);
    threeThenOff.push_back(-1);
    std::vector<int> forty;
    for (int i = 0; i < 42; ++i) forty.push_back(i % 40);
    const Case cases[] = {
        // Two further passes after the first.
        {"LoopCountTwo", {{100, 0}, {100, 2}, {100, 0}}, 2, 16, threeThenOff},
        {"LoopCountZeroNeverEnds", {{100, 0}, {100, 2}, {100, 0}}, 0, 50, passes(10)},
        // An empty frame in the middle is skipped.
        {"EmptyFramesAreSkipped", {{100, 0}, {0, 5}, {-3, 5}, {100, 0}}, 0, 4, {0, 3, 0, 3}},
        // All forty frames used: the pass wraps without counting.
        {"FortyFramesWrap", std::vector<FrameSpec>(40, {1, 0}), 1, 42, forty},
        {"NegativeDurationAdvancesEveryDraw", {{100, -7}, {100, 0}}, 0, 4, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimeClip clip = Loaded(ClipFile(c.frames, c.loops));
        EXPECT_EQ(Play(&clip, c.draws), c.shown);
    }
}

TEST(AnimeClip, ResetRestartsThePassAndKeepsTheCount) {
    AnimeClip clip = Loaded(ClipFile({{100, 0}, {100, 2}, {100, 0}}, 2));
    Play(&clip, 5 + 2);  // one pass, then into the second
    ASSERT_EQ(clip.loops, 1);
    clip.Reset();
    EXPECT_EQ(clip.frame, 0);
    EXPECT_EQ(clip.tick, 0);
    EXPECT_EQ(clip.loops, 1);
    EXPECT_EQ(clip.active, 1);
}

TEST(AnimeClip, ALoadedClipStartsItsPassesAfresh) {
    // The loop counter of a record that played a clip to its end is cleared with the record:
    // the next clip loaded into it plays all of its passes.
    AnimeClip clip = Loaded(ClipFile({{100, 0}}, 1));
    Play(&clip, 3);
    ASSERT_EQ(clip.active, 0);
    ASSERT_EQ(clip.loops, 1);
    clip.Clear();
    EXPECT_EQ(clip.loops, 0);
    clip.SetData(ClipFile({{100, 0}}, 1).data(), AnimeClip::kFileSize);
    clip.active = 1;
    EXPECT_EQ(Play(&clip, 3), (std::vector<int>{0, 0, -1}));
}

TEST(AnimeClip, FileBytesShortOrLong) {
    std::vector<uint8_t> file = ClipFile({{100, 4}}, 3);
    file[AnimeClip::kBlendOffset] = 1;
    const char* name = "eye.bmp";
    std::memcpy(&file[AnimeClip::kPictureOffset], name, std::strlen(name));
    AnimeClip clip;
    // A file cut after its first frame: the rest reads as zeros.
    std::vector<uint8_t> cut(file.begin(), file.begin() + 28);
    std::memset(clip.data, 0x55, sizeof clip.data);
    clip.SetData(cut.data(), cut.size());
    EXPECT_EQ(clip.Frame(0).duration, 4);
    EXPECT_EQ(clip.LoopCount(), 0);
    EXPECT_FALSE(clip.IsScreenBlend());
    char picture[300];
    clip.PictureName(picture, sizeof picture);
    EXPECT_STREQ(picture, "");
    // A longer file is cut at the record's size.
    file.resize(4000, 0x77);
    clip.SetData(file.data(), file.size());
    EXPECT_EQ(clip.LoopCount(), 3);
    EXPECT_TRUE(clip.IsScreenBlend());
    clip.PictureName(picture, sizeof picture);
    EXPECT_STREQ(picture, "eye.bmp");
    EXPECT_EQ(clip.Frame(40).width, 0);  // no record past the forty
}

TEST(AnimeClip, APictureNameWithoutTerminatorEndsWithItsField) {
    std::vector<uint8_t> file = ClipFile({{100, 0}}, 0);
    std::memset(&file[AnimeClip::kPictureOffset], 'a', AnimeClip::kPictureSize);
    file[AnimeClip::kBlendOffset] = 'b';  // the byte after the field is not part of the name
    AnimeClip clip;
    clip.SetData(file.data(), file.size());
    char picture[400];
    clip.PictureName(picture, sizeof picture);
    EXPECT_EQ(std::string(picture), std::string(AnimeClip::kPictureSize, 'a'));
    char small[8];
    clip.PictureName(small, sizeof small);
    EXPECT_STREQ(small, "aaaaaaa");
}

}  // namespace
