/*
 * Translates a return mode into the scene variables that go with it.
 */
#include "game/story/core/ReturnMode.h"

int SceneVariablesFor(int32_t returnMode, int32_t galleryPage, int32_t galleryEntry,
                      SceneVariables* out) {
    switch (returnMode) {
    case RETURN_STORY:
    case RETURN_PICTURE_GALLERY:
        *out = {0, 0, 0};
        return 1;
    // The first page's fourth entry, passed as 0 and 3, gives {1, 1, 4}.
    case RETURN_SCENE_GALLERY:
        *out = {1, galleryPage + 1, galleryEntry + 1};
        return 1;
    case RETURN_MUSIC_ROOM:
    case RETURN_MOVIE_GALLERY:
    case RETURN_DEMO:
        *out = {1, 0, 0};
        return 1;
    // Here out is left unwritten, so callers must check the result.
    default:
        return 0;
    }
}
