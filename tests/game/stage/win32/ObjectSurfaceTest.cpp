// The image object, the clip player and the image cache on their own, over real surfaces.
#include "game/stage/win32/ObjectSurface.h"

#include <gtest/gtest.h>

#include "tests/game/stage/win32/StageContent.h"

namespace {

using namespace stage_test;

// Adds two clips to the common stage data: screen.dat sets the blend flag, and nopic.dat names a
// picture that none of the archives holds.
class ObjectSurfaceTest : public StageFixture {
protected:
    void SetUp() override {
        Files data = StageData();
        data.push_back({"screen.dat", Clip({{0, 0, 20, 20, 0}}, 0, "eye.bmp", 1)});
        data.push_back({"nopic.dat", Clip({{0, 0, 20, 20, 0}}, 0, "none.bmp")});
        // A fatal failure inside OpenStage only leaves that function; the macro makes SetUp stop
        // too, before it fills a target that may not exist.
        ASSERT_NO_FATAL_FAILURE(OpenStage({}, data, StagePictures()));
        m_Target.Fill(0, 0, 160);
    }
    CAnimePlayer* Player() { return m_App.GetAnimePlayer(); }
};

TEST_F(ObjectSurfaceTest, ClipsLoadFromTheDataArchive) {
    struct Case {
        const char* file;
        int result, active;
    };
    // The result tells whether the file was read, and active whether the clip can play. A clip
    // whose picture is not found therefore loads with 1 but stays inactive.
    const Case cases[] = {
        {"eye.dat", 1, 1},
        // Cut short: read with zeros, so it names no picture and never plays.
        {"short.dat", 1, 0},
        {"nopic.dat", 1, 0},
        {"missing.dat", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AnimeClip clip;
        CDirectDrawSurface picture;
        EXPECT_EQ(Player()->Load(&clip, &picture, c.file), c.result);
        EXPECT_EQ(clip.active, c.active);
        EXPECT_EQ(clip.surface != nullptr, c.active == 1);
        // Draw returns 1 only for the clip that became active, so the same column serves for both
        // checks.
        EXPECT_EQ(Player()->Draw(&clip, &m_Target, 0, 0, 1), c.active);
        Player()->Clear(&clip, &picture);
        EXPECT_FALSE(HasPixels(picture));
    }
}

TEST_F(ObjectSurfaceTest, ClipsDrawTheirFrameAlphaBlendedOrScreenBlended) {
    AnimeClip clip;
    CDirectDrawSurface picture;
    ASSERT_EQ(Player()->Load(&clip, &picture, "eye.dat"), 1);
    // Without advancing the frame stays.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Player()->Draw(&clip, &m_Target, 10, 10, 0), 1);
        EXPECT_TRUE(Near(At(15, 15), kWhite, Tolerance()));
    }
    Player()->Draw(&clip, &m_Target, 10, 10, 1);
    // The frame is drawn before the clip advances: the first of these two calls still draws white
    // and moves on, the second draws black.
    Player()->Draw(&clip, &m_Target, 10, 10, 1);
    EXPECT_TRUE(Near(At(15, 15), kBlack, Tolerance()));
    // The frame covers x from 10 to 29. Had the whole 60-pixel picture been drawn, this probe
    // would hit its black part.
    EXPECT_TRUE(Near(At(35, 15), kBg, Tolerance()));  // only the frame's rectangle
    EXPECT_EQ(Player()->Draw(&clip, nullptr, 0, 0, 1), 0);
    // Screen blend of white: the background brightens to white.
    AnimeClip screen;
    CDirectDrawSurface screenPicture;
    ASSERT_EQ(Player()->Load(&screen, &screenPicture, "screen.dat"), 1);
    Player()->Draw(&screen, &m_Target, 100, 100, 1);
    EXPECT_TRUE(Near(At(105, 105), kWhite, Tolerance(2)));
}

TEST_F(ObjectSurfaceTest, TheImageCacheHoldsNothing) {
    CImageCache* cache = m_App.GetImageCache();
    EXPECT_EQ(cache->Find("one"), -1);
    EXPECT_EQ(cache->Find(""), -1);
    EXPECT_EQ(cache->Get(0), nullptr);
    EXPECT_EQ(cache->Get(-1), nullptr);
    EXPECT_EQ(cache->Clear(), 1);
}

TEST_F(ObjectSurfaceTest, AnimationFiles) {
    CObjectSurface object;
    EXPECT_EQ(object.LoadAnimation("anim.csv"), 1);
    // The header line is not counted as a frame.
    ASSERT_EQ(object.GetFrameCount(), 2);
    EXPECT_EQ(object.GetFrame(0)->duration, 2);
    EXPECT_EQ(object.GetFrame(1)->kind, ANIM_FRAME_OWN);
    EXPECT_STREQ(object.GetFileName(), "anim.csv");
    // Own frames show in turn for their durations.
    const Rgb shown[] = {kCyan, kYellow, kYellow, kYellow, kCyan};
    // Frame 0 has duration 2 but shows once here, because own frames change in the call that
    // completes the duration. The sequence relies on the fresh shared clock that OpenStage sets.
    for (const Rgb& c : shown) {
        EXPECT_EQ(object.DrawAnimation(&m_Target, 0, 0, 255), 1);
        EXPECT_TRUE(Near(At(25, 25), c, Tolerance()));
    }
    // Frames that are not picture files come from the empty image cache: nothing is drawn.
    CObjectSurface cached;
    EXPECT_EQ(cached.LoadAnimation("cached.csv"), 1);
    EXPECT_EQ(cached.GetFrame(0)->kind, ANIM_FRAME_CACHED);
    EXPECT_EQ(cached.GetFrame(0)->cacheIndex, -1);
    m_Target.Fill(0, 0, 160);
    // The clock is shared between objects and still carries the progress of the first animation,
    // so it is restarted before the second one draws.
    CObjectSurface::SharedClock() = AnimationClock();
    EXPECT_EQ(cached.DrawAnimation(&m_Target, 0, 0, 255), 0);
    EXPECT_TRUE(Near(At(25, 25), kBg, Tolerance()));
    // A header alone or a missing file gives no frames.
    CObjectSurface none;
    EXPECT_EQ(none.LoadAnimation("header.csv"), 0);
    EXPECT_EQ(none.LoadAnimation("missing.csv"), 0);
    EXPECT_EQ(none.HasFrames(), 0);
    EXPECT_EQ(none.DrawAnimation(&m_Target, 0, 0, 255), 0);
}

TEST_F(ObjectSurfaceTest, EffectsAreBakedIntoTheLayerNotThePicture) {
    CObjectSurface object;
    object.LoadImage("red.bmp");
    ASSERT_TRUE(HasPixels(*object.GetMainSurface()));
    EffectBlock block;
    block.negative = 1;
    std::strcpy(block.parts, "parts.bmp");
    // The parts picture is 20 by 20, so it covers (10, 20) to (29, 39). The probe at (15, 25) lies
    // inside it and the one at (50, 100) outside.
    block.partsX = 10, block.partsY = 20;
    ASSERT_EQ(object.AllocLayers(1), 1);
    ASSERT_EQ(object.BuildLayer(0, block), 1);
    EXPECT_TRUE(Near(Read(*object.GetMainSurface(), 50, 100), kRed, Tolerance()));
    CDirectDrawSurface* layer = object.GetLayerSurface(0);
    EXPECT_TRUE(Near(Read(*layer, 50, 100), kCyan, Tolerance()));
    // Blue here shows that the parts are placed before the colours are negated; in the other order
    // the patch would stay yellow.
    EXPECT_TRUE(Near(Read(*layer, 15, 25), {0, 0, 255}, Tolerance()));  // yellow negated
    // The first byte belongs to the corner pixel, inside the picture's transparent border of 4
    // pixels.
    EXPECT_EQ(layer->GetAlphaMap()->GetData()[0], 0);  // the picture's alpha
    EXPECT_EQ(object.GetLayer(0)->partsX, 10);
    EXPECT_EQ(object.BuildLayer(1, block), 0);  // no such layer
    // Without a picture nothing is baked.
    CObjectSurface empty;
    empty.AllocLayers(1);
    EXPECT_EQ(empty.BuildLayer(0, block), 0);
    EXPECT_EQ(empty.DrawLayer(&m_Target, 0, 0, 0, 255), 0);
    // Asking for no layers returns 0 and also drops the layer allocated above.
    EXPECT_EQ(empty.AllocLayers(0), 0);
    EXPECT_EQ(empty.HasLayers(), 0);
}

TEST_F(ObjectSurfaceTest, ABlankObjectIsOpaque) {
    CObjectSurface object;
    // Success is 0 here, unlike the loading and layer calls, which return 1.
    ASSERT_EQ(object.CreateBlank(64, 32), 0);
    CDirectDrawSurface* main = object.GetMainSurface();
    EXPECT_EQ(main->GetWidth(), 64);
    // The last of the 2048 alpha bytes is probed, so a fill that stops short would be noticed.
    EXPECT_EQ(main->GetAlphaMap()->GetData()[64 * 32 - 1], 255);
    object.Clear();
    // The surface pointer taken before Clear is still used here, so Clear has to empty the surface
    // without replacing it.
    EXPECT_FALSE(HasPixels(*main));
    EXPECT_EQ(object.GetScale(), 100);
}

}  // namespace
