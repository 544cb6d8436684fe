#pragma once
// The script the story runs and where it stands in it: the record with its label table and call
// stack, the read position, the scene title and the card result.
#include <cstdint>

#include "game/script/core/ScriptParser.h"

struct StoryScript {
    static constexpr int kSceneTitleSize = 64;

    ScriptRecord record;
    int32_t position = 0;
    // Saved with the read position and restored as saved; nothing in the story changes them.
    int32_t extra[2] = {};
    char sceneTitle[kSceneTitleSize] = {};
    int32_t cardResult = 0;

    // Frees the text and the label table and zeroes the rest.
    void Clear();
};
