#pragma once
// Turns surface pixels into their grey value, by the display's pixel format. Rows follow each
// other at the pitch, which may be more than width x bytes per pixel.
#include <cstdint>

// Nothing happens in format 0 or with a null pointer.
void ConvertToGrey(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int format);
