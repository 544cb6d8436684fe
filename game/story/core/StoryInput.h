#pragma once
// What the player's input asks of the story between two updates: the decide and cancel requests,
// the arrow-key direction, and the time stamps the cursor and the system buttons go by.
#include <cstdint>

// A decide or cancel request: held (1) while the button stays down after a press, released (2)
// for a click, acted on once, pressed (3) in the frame of the press.
enum ClickRequest : int32_t {
    CLICK_NONE = 0,
    CLICK_HELD = 1,
    CLICK_RELEASED = 2,
    CLICK_PRESSED = 3,
};

enum KeyDirection : int32_t {
    KEY_DIR_NONE = 0,
    KEY_DIR_LEFT = 1,
    KEY_DIR_RIGHT = 2,
    KEY_DIR_UP = 3,
    KEY_DIR_DOWN = 4,
};

// After an update has acted on a request: a press becomes held, a click is used up.
inline int32_t SettleClick(int32_t request) {
    if (request == CLICK_PRESSED) return CLICK_HELD;
    if (request == CLICK_RELEASED) return CLICK_NONE;
    return request;
}

struct StoryInput {
    int32_t decide = CLICK_NONE;
    int32_t cancel = CLICK_NONE;
    int32_t keyDirection = KEY_DIR_NONE;
    int32_t mouseMoved = 0;
    int32_t leftHeld = 0;
    uint32_t lastInputTime = 0;
    uint32_t cursorTime = 0;

    void SettleDecide() { decide = SettleClick(decide); }
    void SettleCancel() { cancel = SettleClick(cancel); }
};

// Questions put to the player in the yes/no box; each is acted on once the box has closed.
struct ConfirmRequests {
    int32_t titleReturn = 0;
    int32_t quickSave = 0;
    int32_t quickLoad = 0;
    int32_t loadChoiceSave = 0;
};
