#pragma once
// The 33 actions that keys, buttons and the on-screen system buttons run, and the names the key
// table and the system-button definitions give them.
#include <cstdint>

enum ActionCode : int32_t {
    ACTION_NONE = 0,
    ACTION_DECIDE = 1,
    ACTION_DECIDE2 = 2,
    ACTION_CANCEL = 3,
    ACTION_HIDE_WINDOWS = 4,
    ACTION_FLOW = 5,
    ACTION_MAP = 6,
    ACTION_AUTO = 7,
    ACTION_SKIP = 8,
    ACTION_SKIP2 = 9,  // the hold-to-skip key
    ACTION_SAVE = 10,
    ACTION_LOAD = 11,
    ACTION_QUICK_SAVE = 12,
    ACTION_QUICK_LOAD = 13,
    ACTION_MENU = 14,
    ACTION_CLOSE_MENU = 15,
    ACTION_CONFIG = 16,
    ACTION_SLIDER_MENU = 17,
    ACTION_BACKLOG = 18,
    ACTION_BACKLOG_UP = 19,
    ACTION_BACKLOG_DOWN = 20,
    ACTION_TITLE = 21,
    ACTION_QUIT = 22,
    ACTION_PANIC = 23,
    ACTION_SURFACE_VIEWER = 24,
    ACTION_SOUND_VIEWER = 25,
    ACTION_SCRIPT_VIEWER = 26,
    ACTION_TASK_VIEWER = 27,
    ACTION_LAST_CHOICE = 28,
    ACTION_SCREEN_MODE = 29,
    ACTION_MINIMISE = 30,
    ACTION_REPLAY_VOICE = 31,
    ACTION_AFFECTION = 32,
    ACTION_KEY_LIST = 33,
};

// The code of an action name, matched byte for byte; 0 for any other name (or none).
int32_t ActionCodeForName(const char* name);
