#pragma once
// How the window's client area relates to the game area. In the stretched modes presentation
// scales the game image to the client area and mouse positions are scaled back to game pixels.
#include <cstdint>

typedef int32_t SizeMode;
constexpr SizeMode SIZE_MODE_GAME = 0;     // the client area has the game size
constexpr SizeMode SIZE_MODE_640X480 = 1;  // a 640x480 client area
constexpr SizeMode SIZE_MODE_800X600 = 2;  // an 800x600 client area
