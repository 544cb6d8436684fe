#pragma once
// The size of the back buffer: the game size, or the display size with the game image at its
// top-left corner (shown centred between black bars in full screen).
#include <cstdint>

typedef int32_t ScreenType;
constexpr ScreenType SCREEN_TYPE_GAME = 0;     // any value but 1: the back buffer has the game size
constexpr ScreenType SCREEN_TYPE_DISPLAY = 1;  // the back buffer has the display size
