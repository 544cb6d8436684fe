#pragma once
// The pieces of a yes/no box as its type builds them, and which questions the player's settings
// answer yes without asking. Memory only: the box itself draws and listens in win32/.
#include <cstdint>

// One picture part: the panel's position is absolute, the other parts' are the panel's.
struct YesNoPart {
    int32_t enabled;
    int32_t width, height;
    int32_t sx, sy;        // normal picture in its sheet
    int32_t litX, litY;    // lit picture in its sheet
    int32_t x, y;
};

struct YesNoLayout {
    int32_t mode;  // how the strip goes onto the panel: always through its alpha plane
    YesNoPart panel, yes, no, strip;

    static constexpr int32_t kPanelX = 224;
    static constexpr int32_t kPanelY = 210;

    // The layout of the type; types outside 0-14 get the quit box's pieces with strip (0, 0).
    static YesNoLayout For(int type);
};

// The settings that answer a question before the box shows. settings are the 88 ints of the
// player's settings record.
struct YesNoAutoAnswer {
    // Answered yes silently, before the dialog sound: a question of its own switch that is off.
    static bool Silent(int type, const int32_t* settings);
    // Answered yes after the dialog sound: the general confirmation switch off, types 0-9.
    static bool AfterSound(int type, const int32_t* settings);
};
