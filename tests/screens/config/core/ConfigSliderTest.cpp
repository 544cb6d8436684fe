/*
 * Checks slider arithmetic with plain numbers and no window. A mouse position becomes a value, and
 * that value gives the knob's place. Hit testing, the settings field and the dragged knob follow.
 */
#include "screens/config/core/ConfigSlider.h"

#include <gtest/gtest.h>

#include "game/story/core/SystemSettings.h"

namespace {

TEST(ConfigSliderTest, ValuesFromWhereTheKnobIsLetGoAndWhereItIsDrawn) {
    struct Case {
        int slider, mouseX, value, knobX;
    } cases[] = {
        {1, 100, 0, 168},       // left of the slider
        {1, 168 + 41, 1, 189},  // 21 pixels a step
        {1, 168 + 42, 2, 210},
        {1, 900, 10, 378},      // beyond its end: the maximum
        {3, 168, 0, 168},
        {3, 168 + 100, 122, 168 + 100},
        {3, 168 + 209, 254, 168 + 208},
        {3, 168 + 210, 255, 378},  // 256 is cut to 255, drawn at the end
        {4, 546 + 35, 1, 564},     // 18 pixels a step
        {7, 546 + 180, 10, 726},
        {8, 0, 0, 546},
    };
    // The expected knob position comes from the value, not from the mouse: letting go at 168 + 41
    // gives 41 / 21 = 1, drawn at 168 + 21 = 189.
    for (const Case& c : cases) {
        const ConfigSlider* s = ConfigSlider::Get(c.slider);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ValueAt(c.mouseX), c.value) << c.slider << " at " << c.mouseX;
        EXPECT_EQ(s->KnobX(c.value), c.knobX) << c.slider << " value " << c.value;
    }
    EXPECT_EQ(ConfigSlider::Get(0), nullptr);
    EXPECT_EQ(ConfigSlider::Get(9), nullptr);
}

TEST(ConfigSliderTest, GrabRectanglesFieldsAndTheDraggedKnob) {
    EXPECT_EQ(ConfigSlider::At(168, 339), 1);
    EXPECT_EQ(ConfigSlider::At(168 + 214, 339 + 14), 1);  // width + 4, edges included
    EXPECT_EQ(ConfigSlider::At(168 + 215, 339), 0);
    EXPECT_EQ(ConfigSlider::At(300, 395), 3);
    EXPECT_EQ(ConfigSlider::At(600, 535), 8);
    EXPECT_EQ(ConfigSlider::At(10, 10), 0);
    // Slider 8 adds the given index to its field; slider 4 ignores it.
    EXPECT_EQ(ConfigSlider::Get(8)->Field(3), SystemSettings::kCharacterVolume + 3);
    EXPECT_EQ(ConfigSlider::Get(4)->Field(3), SystemSettings::kMasterVolume);
    const ConfigSlider* s = ConfigSlider::Get(4);
    // During a drag the knob sits 4 pixels left of the mouse, held between 546 and 726: 600 gives
    // 596, but 727 jumps to the end.
    EXPECT_EQ(s->DragKnobX(500), 546);
    EXPECT_EQ(s->DragKnobX(600), 596);
    EXPECT_EQ(s->DragKnobX(726), 722);
    EXPECT_EQ(s->DragKnobX(727), 726);
}

}  // namespace
