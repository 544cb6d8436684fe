/*
 * Checks which scene variables a return mode produces. SceneVariablesFor fills the caller's struct
 * and returns 1 for a mode that sets them, or returns 0 and leaves the struct alone. Only the
 * scene gallery uses the page and entry arguments, each raised by one: 3 and 7 become 4 and 8.
 */
#include <gtest/gtest.h>

#include "game/story/core/ReturnMode.h"

namespace {

TEST(ReturnModeTest, EachModeSetsItsSceneVariables) {
    struct Case {
        int32_t mode;
        int sets;
        SceneVariables v;  // "g_scene_mode", "g_scene_page", "g_scene_no"
    };
    // The scene gallery stands on page 3, entry 7 (both from 0).
    const Case cases[] = {
        {RETURN_STORY, 1, {0, 0, 0}},
        {RETURN_PICTURE_GALLERY, 1, {0, 0, 0}},
        {RETURN_SCENE_GALLERY, 1, {1, 4, 8}},
        {RETURN_MUSIC_ROOM, 1, {1, 0, 0}},
        {RETURN_MOVIE_GALLERY, 1, {1, 0, 0}},
        {RETURN_DEMO, 1, {1, 0, 0}},
        {RETURN_SIDE_SCRIPT, 0, {}},
        {7, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        // Start values that no mode produces, so an untouched struct can be told from one set to
        // zeros.
        SceneVariables v = {-5, -6, -7};
        EXPECT_EQ(SceneVariablesFor(c.mode, 3, 7, &v), c.sets) << c.mode;
        const SceneVariables want = c.sets ? c.v : SceneVariables{-5, -6, -7};
        EXPECT_EQ(v.mode, want.mode) << c.mode;
        EXPECT_EQ(v.page, want.page) << c.mode;
        EXPECT_EQ(v.number, want.number) << c.mode;
    }
    // a replay from the first page and entry is numbered 1, 1
    SceneVariables first = {};
    SceneVariablesFor(RETURN_SCENE_GALLERY, 0, 0, &first);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.number, 1);
}

}  // namespace
