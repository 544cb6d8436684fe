#pragma once
// Where leaving the story goes, and whether saving is allowed (only in the normal story).
#include <cstdint>

enum ReturnMode : int32_t {
    RETURN_STORY = 0,          // leaving opens the title menu
    RETURN_PICTURE_GALLERY = 1,
    RETURN_SCENE_GALLERY = 2,
    RETURN_MUSIC_ROOM = 3,
    RETURN_MOVIE_GALLERY = 4,
    RETURN_DEMO = 5,           // leaving opens the title menu and resets the mode
    RETURN_SIDE_SCRIPT = 6,    // leaving opens the full title intro
};

// The scene variables a return mode sets ("g_scene_mode", "g_scene_page", "g_scene_no"); a
// scene replay (mode 2) numbers its page and entry from 1. 0 when the mode sets nothing.
struct SceneVariables {
    int32_t mode;
    int32_t page;
    int32_t number;
};
int SceneVariablesFor(int32_t returnMode, int32_t galleryPage, int32_t galleryEntry,
                      SceneVariables* out);

// Where a demo run ("DemoRun") returns to when it ends.
struct DemoReturn {
    static constexpr int kNameSize = 260;
    int32_t active;
    int32_t kind;          // always 2
    int32_t savedMode;
    char file[kNameSize];
    char label[kNameSize];
};
