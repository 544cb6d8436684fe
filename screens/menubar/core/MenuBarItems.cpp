#include "screens/menubar/core/MenuBarItems.h"

// Picture 0 is the bar's base (1024 x 600, clipped by the screen), picture 1 the buttons' sheet:
// normal row at the top, hover row 50 pixels below.
const MenuBarItem kMenuBarItems[MENUBAR_ITEMS] = {
    {0, 0, 0, 0, 0, 0, 1024, 600, 0},
    {190, 530, 0, 0, 0, 50, 56, 50, 1},
    {305, 530, 56, 0, 56, 50, 64, 50, 1},
    {415, 530, 120, 0, 120, 50, 80, 50, 1},
    {535, 530, 200, 0, 200, 50, 80, 50, 1},
    {650, 530, 280, 0, 280, 50, 80, 50, 1},
    {755, 530, 360, 0, 360, 50, 112, 50, 1},
};

int32_t MenuBarHitTest(int32_t x, int32_t y) {
    int32_t hit = MENUBAR_NONE;
    for (int32_t i = MENUBAR_SAVE; i <= MENUBAR_QUIT; ++i) {
        const MenuBarItem& it = kMenuBarItems[i];
        if (x >= it.x && x <= it.x + it.width && y >= it.y && y <= it.y + it.height) hit = i;
    }
    return hit;
}
