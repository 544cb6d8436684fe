// The stage of the story driven by image and zoom commands in scripts, looked at through pixel
// probes of the drawn frame after a number of frames, in the display's format (the system tests
// run these cases again on a 16-bit display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <iterator>
#include <string>
#include <vector>

#include "game/commands/core/CommandResult.h"
#include "tests/game/stage/win32/StageContent.h"

namespace {

using namespace stage_test;

// Runs short command scripts on a story's stage and checks what they leave behind, in two ways.
// The table cases start a script from the test archive, let a number of frames pass and compare
// single pixels of the drawn frame with expected colours, within a tolerance for the display's
// format. The other tests start from one base script, with the background in slot 0 and a red
// picture in slot 1 at (100, 50), then send further commands straight to the game and read
// results, slot fields and waits. Both rest on the stage fixture, which must open its archives
// before a script can start.
struct Probe {
    int x, y;
    Rgb colour;
    int extra = 0;  // tolerance beyond the format's, for blends
};

// One row of the pixel table. The name does double duty: it becomes the test's name, so gtest
// limits it to letters, digits and underscores, and it is the key by which ScriptName finds the
// row, so two rows must not share one.
struct ScriptCase {
    const char* name;
    const char* script;  // after the background in slot 0
    // The first frame shows a motion at its step 0, so frame n shows step n - 1. A fade of 10
    // steps looked at after 6 frames is at step 5, half-way.
    int frames;
    std::vector<Probe> probes;
};

// A blend of the background and red by weight w/255, as the table blend gives it.
constexpr Rgb RedOverBg(int w) { return {255 * w / 255, 0, 160 * (255 - w) / 255}; }

// The probes rest on red.bmp being 100 x 200 with a see-through border of 4 pixels. Standing on
// the left it is centred on x = 200 and stands on y = 600, so its corner is at (150, 400): (154,
// 404) is red and x = 153 still background. Half-way through the move from x = 100 to 300 the
// corner is at 200, so 202 falls in the border and 206 on red. Scaling to 50 % keeps the top left
// corner: 50 x 100 pixels from (100, 50), which leaves (160, 100) to the background.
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
    // Half a turn about the centre: the white patch at the top left goes to the bottom right.
    {"RotatedHalfATurn", "<ImageLoad 1, blue.bmp, 100, 50><ImageMoveRotate 1, 右, 0, 180, -1024, -1024>",
     1, {{180, 230, kWhite}, {120, 70, kBlue}}},
    {"AnimationFirstFrame", "<ImageLoad 1, anim.csv, 100, 50>", 1, {{125, 75, kCyan}}},
    {"AnimationSecondFrame", "<ImageLoad 1, anim.csv, 100, 50>", 2, {{125, 75, kYellow}}},
};

// Archive names hold 32 bytes: the scripts are numbered.
std::string ScriptName(const ScriptCase& c) {
    // Searches by name, because gtest hands the test a copy of the row and its address says
    // nothing about its place in the table. "StandingLeft" is at index 1 and gives "case1.txt".
    // SetUp and the test body both come through here, so the name stored in the archive and the
    // name started agree.
    size_t i = 0;
    while (i < std::size(kCases) && std::string(kCases[i].name) != c.name) ++i;
    return "case" + std::to_string(i) + ".txt";
}

// gtest builds a fresh fixture for each table row, so no stage state passes from one case to the
// next.
class StageScriptTest : public StageFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // Puts the scripts of the whole table into the archive, although a test starts just one of
    // them. That way SetUp need not know which row is running. Each script first loads the
    // background into slot 0, which the probes for the background colour rely on.
    void SetUp() override {
        Files scripts;
        for (const ScriptCase& c : kCases)
            scripts.push_back(
                {ScriptName(c), Text(std::string("<ImageLoad 0, bg.bmp, 0, 0>") + c.script)});
        // A fatal failure inside a helper returns from that helper alone. The wrapper passes it on
        // to SetUp, and gtest then skips the test body, which could not run without an open stage.
        ASSERT_NO_FATAL_FAILURE(OpenStage(scripts, StageData(), StagePictures()));
    }
};

TEST_P(StageScriptTest, ProbesShowTheStage) {
    const ScriptCase& c = GetParam();
    // The frame count of the row decides how far fades, moves and animations have come when the
    // pixels are read.
    Start(ScriptName(c).c_str(), c.frames);
    for (const Probe& p : c.probes) {
        const Rgb got = At(p.x, p.y);
        // EXPECT rather than ASSERT, so that one wrong pixel does not hide the remaining probes.
        // The row's extra tolerance is added for blended or scaled pixels, where rounding can
        // shift a channel by a few levels.
        EXPECT_TRUE(Near(got, p.colour, Tolerance(p.extra)))
            << "at (" << p.x << ", " << p.y << "): " << got << ", expected " << p.colour;
    }
}

// The lambda names the tests after their rows, as in
// Scripts/StageScriptTest.ProbesShowTheStage/Position. Without it gtest would number them, and a
// new row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Scripts, StageScriptTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });


// The stage's operations and the commands' results and slot fields, without pixels.
class StageTest : public StageFixture {
protected:
    // Leaves the stage that the tests below take for granted: background in slot 0, red.bmp in
    // slot 1 with its corner at (100, 50), and one frame drawn. Their expected coordinates are
    // counted from there.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenStage(
            {{"base.txt", Text("<ImageLoad 0, bg.bmp, 0, 0><ImageLoad 1, red.bmp, 100, 50>")}},
            StageData(), StagePictures()));
        Start("base.txt", 1);
    }
    // Runs a single command outside the script and returns its result code, which tells whether
    // the script would go on, wait or stop for the frame.
    int Run(const char* tag) { return m_Game->RunCommand(tag); }
    ImageSlot* Slot(int n) { return m_Game->GetImageSlot(n); }
    ZoomSlot* Zoom(int n) { return m_Game->GetZoomSlot(n); }
    int Waiting() { return m_Game->m_TimedWait.active; }
    // Switches a setting on and leaves it on. The caller has to write the 0 back before it tests
    // another setting.
    void SetInstant(int field) { m_Game->GetSettings()->value[field] = 1; }
};

// The ON argument makes a command wait for its motion, which shows in two places: the result code
// and the timed wait. The rows run one after another on the same stage.
TEST_F(StageTest, ResultsAndWaitsOfTheCommands) {
    struct Case {
        const char* tag;
        int result;
        int waits;  // a timed wait runs afterwards
    };
    // A bad slot number is not answered alike everywhere. With ten image slots, ImageMove on slot
    // 10 reports CMD_BAD_SLOT, while ImageFade on slot 12 and ZoomMove on slot 7 return
    // CMD_CONTINUE and start no wait, even with ON.
    const Case cases[] = {
        {"<ImageMove 10, 5, 0, 0>", CMD_BAD_SLOT, 0},
        {"<ImageMove -1, 5, 0, 0, ON>", CMD_BAD_SLOT, 0},
        {"<ImageMove 1, 5, 0, 0>", CMD_CONTINUE, 0},
        {"<ImageMove 1, 10, 5, 5, ON>", CMD_WAIT, 1},
        // No frames: the wait is cleared and the command still waits.
        {"<ImageMove 1, 0, 5, 5, ON>", CMD_WAIT, 0},
        {"<ImageFade 1, 0, ON, ON>", CMD_WAIT, 0},
        {"<ImageFade 1, 4, ON, ON>", CMD_WAIT, 1},
        {"<ImageFade 12, 4, ON, ON>", CMD_CONTINUE, 0},
        {"<ImageShake 1, 5, 3, 3, ON>", CMD_WAIT, 1},
        {"<ImageShake2 1, 5, 3, 3, 1, 1, ON>", CMD_WAIT, 1},
        {"<ImageShake2 1, 5, 3, 3, 1, 1>", CMD_CONTINUE, 0},
        {"<ImageMoveRate 1, 10, 50, ON>", CMD_WAIT, 1},
        {"<ZoomMove 0, 10, DstPos, 0, 0, ON>", CMD_WAIT, 1},
        {"<ZoomMove 0, 10, Elsewhere, 0, 0, ON>", CMD_CONTINUE, 0},
        {"<ZoomMove 7, 10, DstPos, 0, 0, ON>", CMD_CONTINUE, 0},
        {"<ZoomFade 0, 10, ON, ON>", CMD_WAIT, 1},
        {"<Update>", CMD_STOP_FRAME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Clears the wait left by the row before. Otherwise a command that starts none would still
        // be seen waiting.
        m_Game->SetTimedWait(0);
        EXPECT_EQ(Run(c.tag), c.result);
        EXPECT_EQ(Waiting(), c.waits);
    }
    // Clears the wait again, so that the duration read next comes from this move. The command
    // counts in frames while the wait is kept in milliseconds, hence the conversion of its 10
    // frames.
    m_Game->SetTimedWait(0);
    m_Game->RunCommand("<ImageMove 1, 10, 5, 5, ON>");
    EXPECT_EQ(m_Game->m_TimedWait.duration, uint32_t(FramesToMs(10)));
}

// Calls the step functions directly, so the points can be checked without drawing. A motion of n
// steps yields n + 1 points, from step 0 to step n. Ease-in grows with the square of the time:
// half-way it has covered 0.5 x 0.5 = 25 % of the distance, and ease-out 75 %.
TEST_F(StageTest, MotionsStepPerAxisAndEndAtTheirTarget) {
    struct Case {
        const char* name;
        int32_t steps, curveX, curveY, at;  // the point after `at` steps
        int32_t x, y;
    };
    // From (0, 0) to (100, -100).
    const Case cases[] = {
        {"LinearStart", 10, 0, 0, 0, 0, 0},
        {"LinearHalf", 10, 0, 0, 5, 50, -50},
        {"EaseInXEaseOutY", 10, 1, 2, 5, 25, -75},
        {"EaseOutXLinearY", 10, 2, 0, 5, 75, -50},
        {"LastStep", 10, 0, 0, 9, 90, -90},
        {"End", 10, 1, 2, 10, 100, -100},
        {"NoSteps", 0, 1, 2, 0, 100, -100},
        {"NegativeSteps", -3, 0, 0, 0, 100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotMotion m;
        m.Start(c.steps);
        m.toX = 100, m.toY = -100, m.curveX = c.curveX, m.curveY = c.curveY;
        // Starts at -1, which is not the expected result of any row, so the 0 of "LinearStart"
        // proves that the step wrote its output.
        int32_t x = -1, y = -1;
        // The first call gives step 0, so reaching step `at` takes at + 1 calls. Each has to
        // return 1, the one that lands on the target included.
        for (int i = 0; i <= c.at; ++i) EXPECT_EQ(m_Game->StepMove(&m, &x, &y), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // On the final step the motion switches itself off, and the call after it returns 0. Step
        // counts of 0 and -3 also come here: they land on the target with their first call.
        if (c.at >= c.steps) {
            EXPECT_EQ(m.active, 0);
            EXPECT_EQ(m_Game->StepMove(&m, &x, &y), 0);
        }
    }
    // A fade is linear: 0, 63, 127, 191, then 255 and over.
    SlotMotion fade;
    fade.Start(4);
    fade.toX = 255;
    std::vector<int32_t> alphas;
    // The loop ends when StepFade returns 0, so the list also proves how many values a fade
    // yields: five for four steps. The values are cut, not rounded: 255 x 1 / 4 = 63.75 gives 63.
    for (int32_t a = -1; m_Game->StepFade(&fade, &a);) alphas.push_back(a);
    EXPECT_EQ(alphas, (std::vector<int32_t>{0, 63, 127, 191, 255}));
}

TEST_F(StageTest, MovesKeepDashedAxesAndInstantModeAppliesTheEndAtOnce) {
    // A dash keeps the axis where it is, so the target x is the slot's own 100. The "+" chooses
    // ease-in for x, and the curve left out for y falls back to linear.
    ASSERT_EQ(Run("<ImageMove 1, 10, -, 80, ON, +>"), CMD_WAIT);
    EXPECT_EQ(Slot(1)->move.toX, 100);
    EXPECT_EQ(Slot(1)->move.toY, 80);
    EXPECT_EQ(Slot(1)->move.curveX, SLOT_CURVE_EASE_IN);
    EXPECT_EQ(Slot(1)->move.curveY, SLOT_CURVE_LINEAR);
    // Two settings lead to the same instant behaviour. Each is tried alone, with the other off, so
    // that neither can cover for the other.
    for (int field : {int(SystemSettings::kNoImageWaits), int(SystemSettings::kSkipMode)}) {
        SCOPED_TRACE(field);
        // Brings slot 1 back to a visible picture at (100, 50). The pass before has moved it to x
        // = 300 and faded it out.
        Run("<ImageLoad 1, red.bmp, 100, 50>");
        Run("<ZoomInit 0>");
        SetInstant(field);
        // The move at the top of the test started a real wait. It must be gone before the check
        // further down that none of the instant commands started one.
        m_Game->SetTimedWait(0);
        // The ON argument is still given, yet the command does not wait: with the motion already
        // at its end there is nothing to wait for.
        EXPECT_EQ(Run("<ImageMove 1, 30, 300, -, ON>"), CMD_CONTINUE);
        EXPECT_EQ(Slot(1)->x, 300);
        EXPECT_EQ(Slot(1)->y, 50);
        // The move is drawn into the scene cache at once.
        EXPECT_TRUE(Near(Read(m_Game->m_Surfaces.sceneCache, 350, 150), kRed, Tolerance()));
        EXPECT_EQ(Run("<ImageFade 1, 30, OFF, ON>"), CMD_CONTINUE);
        // An instant fade-out ends like a finished one: the slot is hidden and the fade is no
        // longer active, so no later frame works on it.
        EXPECT_EQ(Slot(1)->visible, 0);
        EXPECT_EQ(Slot(1)->fade.active, 0);
        EXPECT_EQ(Run("<ImageShake 1, 30, 5, 5, ON>"), CMD_CONTINUE);
        EXPECT_EQ(Slot(1)->shake.active, 0);
        EXPECT_EQ(Run("<ImageMoveRate 1, 30, 50, ON>"), CMD_CONTINUE);
        EXPECT_EQ(Slot(1)->object->GetScale(), 50);
        EXPECT_EQ(Run("<ZoomMove 0, 30, SrcSize, 400, 300, ON>"), CMD_CONTINUE);
        EXPECT_EQ(Zoom(0)->srcW, 400);
        EXPECT_EQ(Zoom(0)->srcH, 300);
        EXPECT_EQ(Run("<ZoomFade 0, 30, ON, ON>"), CMD_CONTINUE);
        EXPECT_EQ(Zoom(0)->visible, 1);
        EXPECT_EQ(Waiting(), 0);
        // The faded-out slot is gone from the next frame.
        Frame();
        EXPECT_TRUE(Near(At(350, 150), kBg, Tolerance()));
        // Switched off again for the second pass, which would otherwise run with both settings on.
        m_Game->GetSettings()->value[field] = 0;
    }
}

// The rows build on each other: a refused count has to leave the count of the row before, so their
// order matters. The first two keep the ten slots the story starts with. Zero is a valid count,
// not a refusal.
TEST_F(StageTest, SlotCountsAreRefusedOnlyWhenTheyCannotBeMade) {
    struct Case {
        const char* tag;
        int32_t count;  // afterwards
    };
    const Case images[] = {
        {"<ImageCreate -1>", 10},
        {"<ImageCreate 2147483647>", 10},
        {"<ImageCreate 0>", 0},
        {"<ImageCreate 25>", 25},
        {"<ImageCreate 1000>", 1000},
        {"<ImageCreate 3>", 3},
    };
    for (const Case& c : images) {
        SCOPED_TRACE(c.tag);
        Run(c.tag);
        ASSERT_EQ(m_Game->GetImageSlotCount(), c.count);
        // The draw order is held twice, as the position in the slot and as the slot at a position.
        // The two must stay inverse to each other, and a new set of slots starts with slot i at
        // position i.
        for (int32_t i = 0; i < c.count; ++i) {
            ASSERT_NE(Slot(i)->object, nullptr);
            ASSERT_EQ(Slot(i)->drawPosition, i);
            ASSERT_EQ(m_Game->m_Stage.order.SlotAt(i), i);
        }
    }
    // Three slots are left, numbered 0 to 2, so 3 is the first number out of range. After the next
    // command there are no slots and even 0 is refused.
    EXPECT_EQ(Run("<ImageMove 3, 5, 0, 0>"), CMD_BAD_SLOT);
    Run("<ImageCreate 0>");
    EXPECT_EQ(Run("<ImageMove 0, 5, 0, 0>"), CMD_BAD_SLOT);
    Run("<Update>");
    Frame();  // no slot: the stage is black
    EXPECT_TRUE(Near(At(150, 150), kBlack, Tolerance()));

    // Zoom slots each own a picture, which makes a large count fail where the image slots still
    // manage a thousand: 1000 x 1280 x 720 is about 920 million pixels. The failed request must
    // leave the old five in place.
    const Case zooms[] = {
        {"<ZoomCreate -5>", 5},
        {"<ZoomCreate 2147483647>", 5},
        {"<ZoomCreate 1000>", 5},  // a thousand pictures of 1280 x 720 do not fit
        {"<ZoomCreate 2>", 2},
        {"<ZoomCreate 0>", 0},
        {"<ZoomCreate 1>", 1},
    };
    for (const Case& c : zooms) {
        SCOPED_TRACE(c.tag);
        Run(c.tag);
        ASSERT_EQ(m_Game->GetZoomSlotCount(), c.count);
    }
    // A new zoom slot is hidden and shows the whole 800 x 600 stage at a quarter of its width and
    // height. Its window ends at (780, 580), 20 pixels from the right and bottom edges.
    const ZoomSlot* z = Zoom(0);
    EXPECT_EQ(z->exists, 1);
    EXPECT_EQ(z->visible, 0);
    EXPECT_EQ(std::vector<int32_t>({z->dstX, z->dstY, z->dstW, z->dstH}),
              (std::vector<int32_t>{580, 430, 200, 150}));
    EXPECT_EQ(std::vector<int32_t>({z->srcX, z->srcY, z->srcW, z->srcH}),
              (std::vector<int32_t>{0, 0, 800, 600}));
    EXPECT_EQ(z->object->GetMainSurface()->GetWidth(), 1280);
    EXPECT_EQ(z->object->GetMainSurface()->GetHeight(), 720);
}

TEST_F(StageTest, ClearingSlots) {
    Run("<ImageLoad 2, blue.bmp, 5, 6><ImagePry 1, 3>");
    // The same command once more: a slot that already has the position must stay there. The checks
    // below find slot 1 still at 3 after it.
    Run("<ImagePry 1, 3>");
    Run("<ImagePry 2, 0>");
    ASSERT_EQ(Slot(1)->drawPosition, 3);
    ASSERT_EQ(Slot(2)->drawPosition, 0);
    // An odd value, set directly, so that it can be recognised after the clearing.
    Slot(1)->alpha = 77;
    Run("<ImageRGBA 1, 1, 2, 3, 4>");
    Run("<ImageMono 1, ON>");
    Run("<ImageLoadEye 1, eye.dat, 1, 1>");
    // Clearing one slot empties the picture, position, visibility, tint and eye blink, but leaves
    // the slot's place in the draw order. Clearing ALL, further down, also puts the order back to
    // slot i at position i.
    Run("<ImageInit 1>");
    const ImageSlot* s = Slot(1);
    EXPECT_EQ(s->visible, 0);
    EXPECT_EQ(s->x, 0);
    EXPECT_STREQ(s->object->GetFileName(), "");
    EXPECT_FALSE(s->effects.HasTint());
    EXPECT_EQ(s->object->GetEyeBlink()->active, 0);
    // Kept: the draw position, the alpha and the flags (the mono flag keeps the layer).
    EXPECT_EQ(s->drawPosition, 3);
    EXPECT_EQ(s->alpha, 77);
    EXPECT_EQ(s->effects.mono, 1);
    Run("<ImageInit ALL>");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m_Game->m_Stage.order.SlotAt(i), i);
    EXPECT_STREQ(Slot(0)->object->GetFileName(), "");

    Run("<ImageLoad 0, bg.bmp, 0, 0>");
    Run("<ImageLoad 1, red.bmp, 0, 0>");
    Run("<ImageLoad 2, red.bmp, 0, 0>");
    // Clears the picture of slot 2 but spares the background in slot 0, for which BgInit is
    // needed.
    Run("<ChrInit>");
    EXPECT_STREQ(Slot(0)->object->GetFileName(), "bg.bmp");
    EXPECT_STREQ(Slot(2)->object->GetFileName(), "");
    Run("<BgInit>");
    EXPECT_STREQ(Slot(0)->object->GetFileName(), "");
}

TEST_F(StageTest, ScrollAndRotationTakeOnlyNumbers) {
    struct Case {
        const char* tag;
        int32_t on;
        double speedX, speedY;
    };
    const Case cases[] = {
        {"<ImageScroll 1, ON, 0.5, -2>", 1, 0.5, -2},
        {"<ImageScroll 1, ON, 7, 3>", 1, 7, 3},
        {"<ImageScroll 1, OFF, 7, 3>", 0, 0, 0},
        // Out of a double's range: an infinity, refused.
        {"<ImageScroll 1, ON, 1e999, 1>", 0, 0, 0},
        {"<ImageScroll 1, ON, 1, -1e999>", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each row starts from a stopped scroll. A refused command changes nothing, so its row
        // would otherwise show the speeds of the row before.
        Run("<ImageScroll 1, OFF>");
        Run(c.tag);
        const ScrollState* s = Slot(1)->object->GetScroll();
        EXPECT_EQ(s->on, c.on);
        // Exact comparison holds here, because 0.5 and small whole numbers have exact binary
        // forms.
        EXPECT_EQ(s->speedX, c.speedX);
        EXPECT_EQ(s->speedY, c.speedY);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Goes to the object directly with a NaN. The refusal shows twice: in the result 0 and in the
    // scroll that stays off.
    EXPECT_EQ(Slot(1)->object->SetScroll(1, nan, 0), 0);
    EXPECT_EQ(Slot(1)->object->GetScroll()->on, 0);
    ImageSlot* s = Slot(1);
    // The speed is given in hundredths, so 150 becomes 1.5. Angle and pivot are taken as they
    // stand, and the slot changes to the rotation draw type.
    Run("<ImageMoveRotate 1, 右, 150, 30, 50, 100>");
    EXPECT_EQ(s->rotation.mode, ROTATION_FORWARD);
    EXPECT_DOUBLE_EQ(s->rotation.speed, 1.5);
    EXPECT_EQ(s->rotation.angle, 30);
    EXPECT_EQ(s->rotation.pivotX, 50);
    EXPECT_EQ(s->drawType, SLOT_DRAW_ROTATION);
    // With the last argument the pendulum goes on from the angle of the rotation before, 30.
    // Without it, in the next command, the angle starts at 0; in neither case does the given 20
    // become the angle.
    Run("<ImageMoveRotate 1, 振り子, 10, 20, 0, 0, 角度維持>");
    EXPECT_EQ(s->rotation.mode, ROTATION_PENDULUM);
    EXPECT_EQ(s->rotation.angle, 30);  // kept
    Run("<ImageMoveRotate 1, 振り子, 10, 20, 0, 0>");
    EXPECT_EQ(s->rotation.angle, 0);
    Run("<ImageMoveRotate 1, OFF>");
    EXPECT_EQ(s->drawType, SLOT_DRAW_PLAIN);
    // The refused NaN must not leave a half-set rotation, so the mode is still the one that OFF
    // left.
    EXPECT_EQ(m_App.GetSlotManager()->SetRotation(s, ROTATION_FORWARD, nan, 0, 0, 0, 1), 0);
    EXPECT_EQ(s->rotation.mode, ROTATION_NONE);
}

TEST_F(StageTest, EyeBlinksPlayTheirClipAlsoOnHiddenSlots) {
    Run("<ImageLoadEye 1, eye.dat, 10, 10>");
    Run("<ImageVisible 1, OFF>");
    // The clip is rewound at random (one draw in a hundred): a seed under which it is not.
    unsigned seed = 1;
    // Tries seeds until the first three draws are all non-zero modulo 100. The search does not
    // depend on one C library's random sequence, as a fixed seed would.
    for (;; ++seed) {
        std::srand(seed);
        if (std::rand() % 100 && std::rand() % 100 && std::rand() % 100) break;
    }
    // The search has used up draws, so the seed is set again and the frames get the very draws
    // that were tested.
    std::srand(seed);
    // The clip shows three colours in turn, and the fourth frame is back at the first.
    const Rgb shown[] = {kWhite, kBlack, kMagenta, kWhite};
    for (const Rgb& c : shown) {
        // Asks for the stage to be drawn again, so that the frame shows the clip's next picture.
        m_Game->m_Flags.redraw = 1;
        Frame();
        EXPECT_TRUE(Near(At(115, 65), c, Tolerance())) << At(115, 65);
        // This point lies inside red.bmp but outside the clip. The background there proves that
        // the slot stays hidden while its eyes play.
        EXPECT_TRUE(Near(At(150, 150), kBg, Tolerance()));
    }
    Run("<ImageLoadEye 1, OFF>");
    Frame();
    EXPECT_TRUE(Near(At(115, 65), kBg, Tolerance()));
    // "-" takes the slot's own position as the offset.
    Run("<ImageLoadEye 1, eye.dat, -, ->");
    EXPECT_EQ(Slot(1)->object->GetEyeBlink()->offsetX, 100);
    EXPECT_EQ(Slot(1)->object->GetEyeBlink()->offsetY, 50);
    EXPECT_STREQ(Slot(1)->object->GetEyeBlink()->clip, "eye.dat");
}

TEST_F(StageTest, UpdateEndsTheMotionsAndShowsTheNewStage) {
    Run("<ImageMove 1, 30, 300, 50>");
    Run("<ImageShake 1, 30, 5, 5>");
    Run("<ImageMoveRate 1, 30, 200>");
    // Two frames leave the 30-step motions under way, so the end values found afterwards come from
    // Update and not from motions that had run out.
    Frames(2);
    EXPECT_EQ(Run("<Update>"), CMD_STOP_FRAME);
    const ImageSlot* s = Slot(1);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->shakeX, 0);
    EXPECT_EQ(s->object->GetScale(), 200);
    EXPECT_EQ(s->move.active + s->shake.active + s->scale.active, 0);
    // Update has already drawn the new stage into the scene cache, so no redraw is left pending.
    EXPECT_EQ(m_Game->m_Flags.redraw, 0);
    // At 200 % the picture covers x 300 to 500 and y 50 to 450. The point (320, 120) is red only
    // if both the move and the scaling have reached their ends.
    EXPECT_TRUE(Near(Read(m_Game->m_Surfaces.sceneCache, 320, 120), kRed, Tolerance(4)));
    Frame();
    EXPECT_TRUE(Near(At(320, 120), kRed, Tolerance(4)));
}

TEST_F(StageTest, StoryResetMakesTheStageAndReleaseFreesIt) {
    EXPECT_EQ(m_Game->GetImageSlotCount(), 10);
    EXPECT_EQ(m_Game->GetZoomSlotCount(), 5);
    const NameEntry* mika = m_App.GetNameList()->Find("美香");
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(mika, nullptr);
    EXPECT_EQ(mika->value[6], 7);
    // Pictures of the event list count as seen: red.bmp is its second row.
    EXPECT_TRUE(m_Game->m_CgSeen.IsSet(1));
    EXPECT_FALSE(m_Game->m_CgSeen.IsSet(0));
    // Standing on the left: x = 200 - 300 / 2, y = 600 - 500.
    Run("<ImageLoad 3, tall.bmp, 左>");
    EXPECT_EQ(Slot(3)->x, 50);
    EXPECT_EQ(Slot(3)->y, 100);
    // Releasing the story empties the slots and the draw order together. Slot 1, valid until now,
    // is then refused like any number out of range.
    m_Game->ReleaseStory();
    EXPECT_EQ(m_Game->GetImageSlotCount(), 0);
    EXPECT_EQ(m_Game->GetZoomSlotCount(), 0);
    EXPECT_EQ(m_Game->m_Stage.order.GetCount(), 0);
    EXPECT_EQ(Run("<ImageMove 1, 5, 0, 0>"), CMD_BAD_SLOT);
}

TEST_F(StageTest, TheLetterBoxGrowsAndIsDrawnOverTheBottomSlot) {
    // As the letter-box command does: at once, and the stage drawn again.
    m_Game->SetLetterBox(1, 1);
    m_Game->m_Flags.redraw = 1;
    Frame();
    EXPECT_TRUE(Near(At(400, 30), kBlack, Tolerance()));
    EXPECT_TRUE(Near(At(150, 500), kBlack, Tolerance()));  // over the background, under red
    EXPECT_TRUE(Near(At(400, 300), kBg, Tolerance()));
    // Takes the box away at once, so that the growth tested next starts from level 0.
    m_Game->SetLetterBox(0, 1);
    m_Game->SetLetterBox(1, 0);
    // The level grows by 10 a frame: 25 frames give 250. The next step would give 260 and is held
    // at 255.
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_EQ(m_Game->m_Flags.letterBoxLevel, 250);
    Frame();
    EXPECT_EQ(m_Game->m_Flags.letterBoxLevel, 255);
}

}  // namespace
