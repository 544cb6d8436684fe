/*
 * Resets the running script to an empty one at position 0.
 */
#include "game/story/core/StoryScript.h"

#include <cstring>

void StoryScript::Clear() {
    CScriptParser::FreeLabels(&record);
    record.text.clear();
    // Clearing alone keeps the capacity; this asks for the memory of the text to be released.
    record.text.shrink_to_fit();
    std::memset(record.name, 0, sizeof record.name);
    CScriptParser::ClearCalls(&record);
    position = 0;
    extra[0] = extra[1] = 0;
    std::memset(sceneTitle, 0, sizeof sceneTitle);
    cardResult = 0;
}
