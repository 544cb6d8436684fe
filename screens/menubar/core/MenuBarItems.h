#pragma once
// The menu bar's seven items: the bar's base and its six buttons (save, load, configuration,
// back to title, close the bar, quit), and which button a point lies on.
#include <cstdint>

struct MenuBarItem {
    int32_t x, y, sourceX, sourceY, hoverX, hoverY, width, height, picture;
};

enum MenuBarChoice : int32_t {
    MENUBAR_BASE = 0,
    MENUBAR_SAVE = 1,
    MENUBAR_LOAD = 2,
    MENUBAR_CONFIG = 3,
    MENUBAR_TITLE = 4,
    MENUBAR_CLOSE = 5,
    MENUBAR_QUIT = 6,
    MENUBAR_NONE = 7,
    MENUBAR_ITEMS = 7,
};

extern const MenuBarItem kMenuBarItems[MENUBAR_ITEMS];

// The button (1-6) whose rectangle holds the point, edges included; MENUBAR_NONE for none.
int32_t MenuBarHitTest(int32_t x, int32_t y);
