// The weather commands in a running story: effects switched on with their pictures and off, their
// values kept in the weather record, the record's defaults, a restart from the record after a load
// that brings the pictures back, hiding, and the story's release stopping them.
#include <gtest/gtest.h>

#include "game/commands/core/CommandResult.h"
#include "presentation/weather/win32/EasyLeaf.h"
#include "presentation/weather/win32/EasyRain.h"
#include "presentation/weather/win32/EasySnow.h"
#include "tests/engine/picture/core/PictureTestSupport.h"
#include "tests/game/story/win32/StoryTestSupport.h"

namespace {

using namespace story_test;

// Fixture with a begun story and the three effect tasks of the application. Tests compare two
// places that must agree: the weather record in the story, and the running task with its
// particles. The task pointers are borrowed from the application and are not freed here.
class WeatherCommandsTest : public StoryFixture {
protected:
    void SetUp() override {
        using picture_test::MakeBmp;
        // The picture sizes decide the expected leaf frames: the 480 wide strip holds 6 frames of
        // 80, the 640 wide one 8 frames of 80, and the 896 wide one 8 frames of 112.
        ASSERT_NO_FATAL_FAILURE(OpenStory(
            {{"main.txt", B("<Inc a>")}},
            {{"variable.csv", B("type,name,value,min,max\r\n,a,0,0,100\r\n,many,1500,0,5000\r\n")}},
            {{"雪.bmp", MakeBmp(8, 8, 24)},
             {"雪2.bmp", MakeBmp(6, 6, 24)},
             {"雪3.bmp", MakeBmp(4, 4, 24)},
             {"chaha00.bmp", MakeBmp(480, 64, 24)},
             {"chaha01.bmp", MakeBmp(640, 80, 24)},
             {"chaha02.bmp", MakeBmp(896, 48, 24)}}));
        ASSERT_NO_FATAL_FAILURE(Begin("main.txt"));
        m_Rain = m_App.GetEasyRain();
        m_Snow = m_App.GetEasySnow();
        m_Leaf = m_App.GetEasyLeaf();
    }
    int Run(const char* tag) { return m_Game->RunCommand(tag); }
    // Returns a reference into the live record, so a value read through it follows later commands.
    const WeatherGroup& Group(int kind) { return m_Game->m_Weather.group[kind]; }
    // True only if all three picture slots have a surface; a single missing picture makes it
    // false.
    bool HasImages(CWeatherTask* t) {
        for (int i = 0; i < 3; ++i)
            if (!t->GetImage(i)->GetSurface()) return false;
        return true;
    }

    CEasyRain* m_Rain = nullptr;
    CEasySnow* m_Snow = nullptr;
    CEasyLeaf* m_Leaf = nullptr;
};

TEST_F(WeatherCommandsTest, EveryStoryStartsWithTheRecordsDefaults) {
    const struct {
        int kind;
        WeatherGroup g;
    } cases[] = {{WeatherState::kRain, {0, 100, 0, 0, 5}},
                 {WeatherState::kSnow, {0, 1000, 0, 0, 5}},
                 {WeatherState::kLeaf, {0, 300, 5, 10, 10}}};
    // Moves the snow count away from its default of 1000 first, so the check below fails if the
    // reset leaves the record as it was.
    Run("<EasySnowPow 7>");
    m_Game->ResetStory("main.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const WeatherGroup& g = Group(c.kind);
        EXPECT_EQ(g.active, c.g.active);
        EXPECT_EQ(g.count, c.g.count);
        EXPECT_EQ(g.speed, c.g.speed);
        EXPECT_EQ(g.angle, c.g.angle);
        EXPECT_EQ(g.spread, c.g.spread);
    }
}

TEST_F(WeatherCommandsTest, OnStartsAnEffectWithItsPicturesAndOffStopsIt) {
    ASSERT_EQ(Run("<EasySnow ON, Now>"), CMD_CONTINUE);
    EXPECT_TRUE(m_Snow->IsRunning());
    EXPECT_EQ(m_Snow->m_Priority, TASK_PRI_SYSTEM);
    EXPECT_EQ(m_Snow->GetTarget(), m_App.GetDraw()->GetBackBuffer());
    EXPECT_TRUE(HasImages(m_Snow));
    EXPECT_EQ(Group(WeatherState::kSnow).active, 1);
    // The tag names no count, so the effect must have taken the 1000 from the record's defaults.
    EXPECT_EQ(m_Snow->Particles().GetCount(), 1000);
    EXPECT_EQ(m_Snow->Particles().Flake(0).alive, 1);  // "Now": the screen full at once
    Run("<EasySnow OFF>");
    // The stop is checked after a frame has run, while the record below it is expected to say off
    // as well.
    Frame();
    EXPECT_FALSE(m_Snow->IsRunning());
    EXPECT_EQ(Group(WeatherState::kSnow).active, 0);

    // Without "Now" the particles wait to enter.
    Run("<EasyRain on>");
    EXPECT_TRUE(m_Rain->IsRunning());
    EXPECT_EQ(m_Rain->Particles().Drop(0).alive, 0);

    // The leaves' strips get their frames after the start.
    Run("<EasyLeaf ON>");
    EXPECT_TRUE(HasImages(m_Leaf));
    const ParticleImageFrames& f = m_Leaf->Particles().GetImageFrames(1);
    EXPECT_EQ(f.width, 80);
    EXPECT_EQ(f.height, 80);
    EXPECT_EQ(f.count, 8);
    EXPECT_EQ(f.time, 5);
    EXPECT_EQ(m_Leaf->Particles().GetImageFrames(2).width, 112);
}

// An OFF with nothing running must not stay pending and stop the effect that a later ON starts.
// The two frames after the ON give such a leftover the chance to show itself.
TEST_F(WeatherCommandsTest, AnOffBeforeAnyOnLeavesTheNextOnRunning) {
    Run("<EasyRain OFF>");
    Frame();
    Run("<EasyRain ON, Now>");
    Frame();
    Frame();
    EXPECT_TRUE(m_Rain->IsRunning());
}

TEST_F(WeatherCommandsTest, TheValuesGoIntoTheRecordAndTheEffect) {
    // Rain alone is switched on. The snow and leaf rows therefore also check that a value reaches
    // an effect that is not running.
    Run("<EasyRain ON>");
    const struct {
        const char* tag;
        int kind;
        int32_t WeatherGroup::*field;
        int32_t value;
    } cases[] = {
        {"<EasyRainPow 50>", WeatherState::kRain, &WeatherGroup::count, 50},
        {"<EasyRainSpeed 12>", WeatherState::kRain, &WeatherGroup::speed, 12},
        {"<EasyRainAngle -30>", WeatherState::kRain, &WeatherGroup::angle, -30},
        {"<EasyRainRand 400>", WeatherState::kRain, &WeatherGroup::spread, 400},
        {"<EasySnowPow many>", WeatherState::kSnow, &WeatherGroup::count, 1500},
        {"<EasySnowSpeed 3>", WeatherState::kSnow, &WeatherGroup::speed, 3},
        {"<EasyLeafAngle 45>", WeatherState::kLeaf, &WeatherGroup::angle, 45},
        {"<EasyLeafRand 0>", WeatherState::kLeaf, &WeatherGroup::spread, 0},
    };
    // Each row names its record field by a pointer to member, so one loop covers count, speed,
    // angle and spread of every kind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_EQ(Run(c.tag), CMD_CONTINUE);
        EXPECT_EQ(Group(c.kind).*c.field, c.value);  // as given: the effect clamps its own copy
    }
    EXPECT_EQ(m_Rain->Particles().GetCount(), 50);
    EXPECT_EQ(m_Rain->Particles().GetSpeed(), 12);
    EXPECT_EQ(m_Rain->Particles().GetAngle(), -30);
    // The record keeps the 400 from the tag while the effect works with 360; likewise the leaves'
    // spread of 0 is raised to 1 below.
    EXPECT_EQ(m_Rain->Particles().GetSpread(), 360);
    // The tag gave the variable "many", whose starting value in variable.csv is 1500.
    EXPECT_EQ(m_Snow->Particles().GetCount(), 1500);
    EXPECT_EQ(m_Snow->Particles().GetSpeed(), 3.0);
    EXPECT_EQ(m_Leaf->Particles().GetAngle(), 45);
    EXPECT_EQ(m_Leaf->Particles().GetSpread(), 1);
    // The next "ON" starts with the record's values.
    Run("<EasySnow ON>");
    EXPECT_EQ(m_Snow->Particles().GetCount(), 1500);
}

TEST_F(WeatherCommandsTest, ARestartFromTheRecordBringsTheEffectsBackWithTheirPictures) {
    // A loaded story: snow and leaves on in its record, rain off; nothing running and no pictures.
    Run("<EasyRain ON>");
    // Puts rain to off in the record while its task still runs, a mismatch that the restart has to
    // settle by stopping the task.
    m_Game->m_Weather.SetDefaults();
    m_Game->m_Weather.group[WeatherState::kSnow].active = 1;
    m_Game->m_Weather.group[WeatherState::kSnow].count = 40;
    m_Game->m_Weather.group[WeatherState::kLeaf].active = 1;
    // With the pictures released beforehand, HasImages can hold below only if the restart loads
    // them again.
    m_Snow->ReleaseImages();
    m_Leaf->ReleaseImages();
    m_Game->RestartWeather();
    Frame();
    EXPECT_FALSE(m_Rain->IsRunning());
    EXPECT_TRUE(m_Snow->IsRunning());
    EXPECT_TRUE(m_Leaf->IsRunning());
    EXPECT_TRUE(HasImages(m_Snow));
    EXPECT_TRUE(HasImages(m_Leaf));
    // 40 is the count written into the record above; 1000 here would mean that the restart fell
    // back to the default.
    EXPECT_EQ(m_Snow->Particles().GetCount(), 40);
    EXPECT_EQ(m_Leaf->Particles().GetImageFrames(0).count, 6);
    EXPECT_EQ(m_Snow->Particles().Flake(0).alive, 1);  // started full
}

TEST_F(WeatherCommandsTest, HiddenDuringTheSaveScreenAndStoppedWithTheStory) {
    Run("<EasyRain ON, Now>");
    Run("<EasyLeaf ON, Now>");
    m_Game->ShowWeather(0);
    EXPECT_EQ(m_Rain->IsVisible(), 0);
    EXPECT_EQ(m_Leaf->IsVisible(), 0);
    EXPECT_EQ(m_Snow->IsVisible(), 0);  // never started
    m_Game->ShowWeather(1);
    EXPECT_EQ(m_Rain->IsVisible(), 1);
    // The effects are visible and running again at this point, so the release itself has to stop
    // them; the frame after it lets the stop take effect.
    m_Game->ReleaseStory();
    Frame();
    EXPECT_FALSE(m_Rain->IsRunning());
    EXPECT_FALSE(m_Leaf->IsRunning());
}

}  // namespace
