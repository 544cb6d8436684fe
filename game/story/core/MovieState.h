#pragma once
// The story's movie as save files store it byte for byte: whether it loops or is paused, its
// path ("movie\" and the name) and its overlay picture.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct MovieState {
    int32_t loop;
    int32_t paused;
    char file[32];
    char overlay[32];

    void Clear() { std::memset(this, 0, sizeof *this); }
};
static_assert(sizeof(MovieState) == 72, "movie record");
static_assert(offsetof(MovieState, paused) == 4 && offsetof(MovieState, file) == 8 &&
                  offsetof(MovieState, overlay) == 40,
              "movie fields");
