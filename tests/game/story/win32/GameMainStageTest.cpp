// The stage of the story driven by image and zoom commands in scripts, looked at through pixel
// probes of the drawn frame after a number of frames, in the display's format (the system tests
// run these cases again on a 16-bit display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "game/commands/core/CommandResult.h"
#include "tests/game/stage/win32/StageContent.h"

namespace {

using namespace stage_test;

struct Probe {
    int x, y;
    Rgb colour;
    int extra = 0;  // tolerance beyond the format's, for blends
};

struct ScriptCase {
    const char* name;
    const char* script;  // after the background in slot 0
    int frames;
    std::vector<Probe> probes;
};

// A blend of the background and red by weight w/255, as the table blend gives it.
constexpr Rgb RedOverBg(int w) { return {255 * w / 255, 0, 160 * (255 - w) / 255}; }

const ScriptCase kCases[] = {
    {"Position", "<ImageLoad 1, red.bmp, 100, 50>", 1,
     {{150, 150, kRed}, {195, 245, kRed}, {102, 52, kBg}, {196, 150, kBg}, {99, 150, kBg}}},
    {"StandingLeft", "<ImageLoad 1, red.bmp, 左>", 1,
     {{200, 500, kRed}, {154, 404, kRed}, {200, 399, kBg}, {153, 500, kBg}}},
    {"StandingCentreTakesTheNextArgumentAsDrawPosition",
     "<ImageLoad 1, red.bmp, 380, 450><ImageLoad 2, blue.bmp, 400, 450><ImagePos 1, 中, 2>", 1,
     {{400, 500, kRed}, {360, 420, kRed}}},
    {"Hidden", "<ImageLoad 1, red.bmp, 100, 50><ImageVisible 1, OFF>", 1, {{150, 150, kBg}}},
    {"LaterSlotsDrawOver", "<ImageLoad 1, red.bmp, 100, 50><ImageLoad 2, blue.bmp, 150, 50>", 1,
     {{175, 150, kBlue}, {120, 150, kRed}}},
    {"SwappedDrawPositions",
     "<ImageLoad 1, red.bmp, 100, 50><ImageLoad 2, blue.bmp, 150, 50><ImagePry 1, 2>", 1,
     {{175, 150, kRed}, {220, 150, kBlue}}},
    {"DrawPositionsOutsideTheSlotsAreRefused",
     "<ImageLoad 1, red.bmp, 100, 50><ImageLoad 2, blue.bmp, 150, 50><ImagePry 1, 10>"
     "<ImagePry 1, -1><ImagePos 1, 100, 50, 99>",
     1, {{175, 150, kBlue}}},
    {"FadeInHalfway", "<ImageLoad 1, red.bmp, 100, 50><ImageFade 1, 10, ON>", 6,
     {{150, 150, RedOverBg(128), 3}, {300, 300, kBg}}},
    {"FadeOutHalfwayThenGone", "<ImageLoad 1, red.bmp, 100, 50><ImageFade 1, 4>", 3,
     {{150, 150, RedOverBg(129), 3}}},
    {"FadedOut", "<ImageLoad 1, red.bmp, 100, 50><ImageFade 1, 4>", 7, {{150, 150, kBg}}},
    {"Mono", "<ImageLoad 1, red.bmp, 100, 50><ImageMono 1, ON>", 1, {{150, 150, kGrey, 2}}},
    {"MonoOff", "<ImageLoad 1, red.bmp, 100, 50><ImageMono 1, ON><ImageMono 1, OFF>", 1,
     {{150, 150, kRed}}},
    {"Negative", "<ImageLoad 1, red.bmp, 100, 50><ImageNegaposi 1, ON>", 1,
     {{150, 150, kCyan}, {102, 52, kBg}}},
    // The mirror flag only sends the picture through its effect layer; no pixel moves.
    {"ReverseMovesNoPixel", "<ImageLoad 1, blue.bmp, 100, 50><ImageReverse 1, ON>", 1,
     {{120, 70, kWhite}, {180, 70, kBlue}}},
    {"Tint", "<ImageLoad 1, red.bmp, 100, 50><ImageRGBA 1, 0, 255, 0, 255>", 1,
     {{150, 150, kGreen}}},
    {"TintKeepsWhatIsDashed",
     "<ImageLoad 1, red.bmp, 100, 50><ImageRGBA 1, 0, 255, 0, 255><ImageRGBA 1, -, -, 255, ->",
     1, {{150, 150, kCyan}}},
    {"TintOff", "<ImageLoad 1, red.bmp, 100, 50><ImageRGBA 1, 0, 255, 0, 255><ImageRGBA 1, OFF>",
     1, {{150, 150, kRed}}},
    {"Parts", "<ImageLoad 1, red.bmp, 100, 50><ImageParts 1, parts.bmp, 10, 10>", 1,
     {{115, 65, kYellow}, {150, 150, kRed}}},
    {"PartsRemoved",
     "<ImageLoad 1, red.bmp, 100, 50><ImageParts 1, parts.bmp, 10, 10><ImagePartsDel 1>", 1,
     {{115, 65, kRed}}},
    // The shortcut names red.bmp with parts.bmp at (10, 20); standing on the right its y grows
    // by the parts' y.
    {"ShortcutStandingRight", "<Image 1, mika, 右>", 1,
     {{565, 445, kYellow}, {600, 500, kRed}, {600, 423, kBg}, {600, 425, kRed}}},
    {"Zoom",
     "<ImageLoad 1, red.bmp, 0, 0><ZoomSrc 0, 0, 0, 200, 200><ZoomDst 0, 400, 300, 100, 100>"
     "<ZoomVisible 0, ON>",
     1, {{420, 350, kRed}, {470, 320, kBg}, {380, 350, kBg}, {450, 250, kBg}}},
    {"ZoomHidden", "<ImageLoad 1, red.bmp, 0, 0><ZoomSrc 0, 0, 0, 200, 200>"
                   "<ZoomDst 0, 400, 300, 100, 100>",
     1, {{420, 350, kBg}}},
    {"MoveHalfway", "<ImageLoad 1, red.bmp, 100, 50><ImageMove 1, 10, 300, 50>", 6,
     {{206, 150, kRed}, {202, 150, kBg}}},
    {"MoveEnded", "<ImageLoad 1, red.bmp, 100, 50><ImageMove 1, 10, 300, 50>", 12,
     {{306, 150, kRed}, {302, 150, kBg}, {250, 150, kBg}}},
    {"ScaledToHalf", "<ImageLoad 1, red.bmp, 100, 50><ImageRate 1, 50>", 1,
     {{125, 100, kRed, 4}, {160, 100, kBg}, {125, 160, kBg}}},
    {"ScaleZeroDrawsNothing", "<ImageLoad 1, red.bmp, 100, 50><ImageRate 1, 0.5>", 1,
     {{150, 150, kBg}}},
    // Scrolled by -10 the tile stands at 190 and once more at -10.
    {"ScrollTiles", "<ImageLoad 1, tile.bmp, 0, 0><ImageScroll 1, ON, -10, 0>", 1,
     {{5, 50, kWhite}, {185, 50, kBlack}, {195, 50, kWhite}, {300, 50, kBlack}, {400, 50, kBg}}},
    {"AnimationFirstFrame", "<ImageLoad 1, anim.csv, 100, 50>", 1, {{125, 75, kCyan}}},
    {"AnimationSecondFrame", "<ImageLoad 1, anim.csv, 100, 50>", 2, {{125, 75, kYellow}}},
};

// Archive names hold 32 bytes: the scripts are numbered.
std::string ScriptName(const ScriptCase& c) {
    size_t i = 0;
    while (i < std::size(kCases) && std::string(kCases[i].name) != c.name) ++i;
    return "case" + std::to_string(i) + ".txt";
}

class StageScriptTest : public StageFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        Files scripts;
        for (const ScriptCase& c : kCases)
            scripts.push_back(
                {ScriptName(c), Text(std::string("<ImageLoad 0, bg.bmp, 0, 0>") + c.script)});
        ASSERT_NO_FATAL_FAILURE(OpenStage(scripts, StageData(), StagePictures()));
    }
};

TEST_P(StageScriptTest, ProbesShowTheStage) {
    const ScriptCase& c = GetParam();
    Start(ScriptName(c).c_str(), c.frames);
    for (const Probe& p : c.probes) {
        const Rgb got = At(p.x, p.y);
        EXPECT_TRUE(Near(got, p.colour, Tolerance(p.extra)))
            << "at (" << p.x << ", " << p.y << "): " << got << ", expected " << p.colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, StageScriptTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
