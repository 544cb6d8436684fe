#pragma once
// Picture files made in memory for tests and benchmarks: bottom-up BMPs of 24 bits (opaque) or
// 32 bits (with the alpha byte the game's reader takes into the alpha plane).
#include <cstdint>
#include <functional>
#include <vector>

struct BmpPixel {
    uint8_t r, g, b, a;
};

std::vector<uint8_t> WriteBmp(int width, int height, bool withAlpha,
                              const std::function<BmpPixel(int x, int y)>& pixel);
