// The scene effects the story draws itself, probed on the stage: the letter-box bars and the
// highlight overlays of the save thumbnails.
#include <gtest/gtest.h>

#include "game/stage/core/ImageSlot.h"
#include "game/stage/win32/ObjectSurface.h"
#include "game/story/win32/GameMain.h"
#include "tests/game/stage/win32/StageTestSupport.h"

namespace {

using namespace stage_test;

const Rgb kBg = {40, 120, 200};

class SceneEffectsTest : public StageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStage(
            {{"fx.txt", Text("<ImageLoad 0, bg.bmp, 0, 0><ImageLoad 1, chara.bmp, 100, 50>")}},
            {{"highlight.csv", Text("CHARA.BMP,hl.bmp\r\nbg.bmp,missing.bmp\r\n")}},
            {{"bg.bmp", Solid(800, 600, {uint8_t(kBg.r), uint8_t(kBg.g), uint8_t(kBg.b), 255})},
             {"chara.bmp", Solid(200, 100, {0, 0, 0, 255})},
             // The overlay's shading in its grey: half on the left, full on the right.
             {"hl.bmp", Bmp(200, 100, false, [](int x, int) {
                  const uint8_t v = x < 100 ? 128 : 255;
                  return Rgba{v, v, v, 255};
              })}}));
        Start("fx.txt", 2);
    }
    bool IsBlack(int x, int y) { return Near(At(x, y), {0, 0, 0}, Tolerance()); }
    bool IsBg(int x, int y) { return Near(At(x, y), kBg, Tolerance()); }
};

TEST_F(SceneEffectsTest, LetterBoxBarsGrowTenLevelsAFrame) {
    ASSERT_TRUE(IsBg(400, 10));
    m_Game->RunCommand("<RkoScope ON>");
    Frame();
    // Level 10: 10 x 60 / 255 = 2 rows at the top, 10 x 152 / 255 = 5 at the bottom.
    EXPECT_TRUE(IsBlack(400, 1));
    EXPECT_TRUE(IsBg(400, 2));
    EXPECT_TRUE(IsBlack(400, 595));
    EXPECT_TRUE(IsBg(400, 594));
    Frames(25);
    // 26 frames: full height, 60 rows at the top and 152 at the bottom.
    EXPECT_EQ(m_Game->m_Flags.letterBoxLevel, 255);
    EXPECT_TRUE(IsBlack(400, 59));
    EXPECT_TRUE(IsBg(400, 60));
    EXPECT_TRUE(IsBlack(400, 448));
    EXPECT_TRUE(IsBg(400, 447));
    // Off at once with "now"; the stage is drawn again without the bars.
    m_Game->RunCommand("<RkoScope OFF, ON>");
    Frame();
    EXPECT_EQ(m_Game->m_Flags.letterBoxLevel, 0);
    EXPECT_TRUE(IsBg(400, 10));
    EXPECT_TRUE(IsBg(400, 590));
}

TEST_F(SceneEffectsTest, HighlightOverlaysAreWhiteShapesOverTheirSlot) {
    char overlay[32] = {};
    EXPECT_EQ(m_Game->FindHighlight("chara.bmp", overlay, sizeof overlay), 1);
    EXPECT_STREQ(overlay, "hl.bmp");
    EXPECT_EQ(m_Game->FindHighlight("none.bmp", overlay, sizeof overlay), 0);
    // The live stage draws none.
    EXPECT_TRUE(Near(At(150, 100), {0, 0, 0}, Tolerance()));
    m_Game->DrawHighlights(&m_Target);
    // The slot's black picture under a white overlay: half-way grey, then white; the missing
    // overlay of the background draws nothing.
    EXPECT_TRUE(Near(At(150, 100), {128, 128, 128}, Tolerance(4))) << At(150, 100).r;
    EXPECT_TRUE(Near(At(250, 100), {255, 255, 255}, Tolerance()));
    EXPECT_TRUE(IsBg(50, 20));
    EXPECT_TRUE(IsBg(350, 100));
}

// A save's thumbnail, a 0.15 scale of the stage, shows the overlays over their slots.
TEST_F(SceneEffectsTest, SaveThumbnailsShowTheHighlightOverlays) {
    ASSERT_EQ(m_Game->SaveGame("hl.sav"), 1);
    ASSERT_EQ(m_Game->DrawSaveThumbnail("hl.sav", &m_Target, 0, 0, 120, 90), 1);
    // The overlay's white half over the black picture (266, 100 of the stage), the background.
    EXPECT_TRUE(Near(At(40, 15), {255, 255, 255}, Tolerance(8))) << At(40, 15).r;
    EXPECT_TRUE(IsBg(7, 3));
}

}  // namespace
