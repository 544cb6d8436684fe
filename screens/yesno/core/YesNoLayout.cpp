#include "screens/yesno/core/YesNoLayout.h"

namespace {

constexpr int kKeyList = 14;

struct StripSource {
    int32_t x, y;
};

// The question strip of each type in the strips sheet; 4 and 8 are never asked.
constexpr StripSource kStrips[14] = {
    {224, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 96}, {224, 48},
    {224, 144}, {0, 0}, {0, 0}, {224, 96}, {0, 144}, {0, 192}, {0, 48},
};

// The settings switch of the questions that have one of their own (-1: none).
int OwnSwitch(int type) {
    switch (type) {
    case 5: return 83;   // load
    case 6: return 82;   // save into an empty slot
    case 7: return 86;   // overwrite
    case 10: return 84;  // quick save
    case 11: return 85;  // quick load
    case 12: return 87;  // back to the last choice
    default: return -1;
    }
}

constexpr int kConfirmBoxes = 4;

}  // namespace

YesNoLayout YesNoLayout::For(int type) {
    YesNoLayout l = {};
    if (type == kKeyList) {
        // The full-screen key list: no buttons, any click answers.
        l.panel = {1, 800, 600, 0, 0, 0, 0, 0, 0};
        l.no = {0, 800, 600, 0, 0, 0, 0, 0, 0};
        return l;
    }
    const StripSource s = type >= 0 && type < 14 ? kStrips[type] : StripSource{0, 0};
    l.panel = {1, 352, 180, 0, 0, 0, 0, kPanelX, kPanelY};
    l.yes = {1, 152, 24, 0, 0, 0, 0, 99, 104};
    l.no = {1, 152, 24, 0, 24, 0, 24, 99, 136};
    l.strip = {1, 224, 48, s.x, s.y, s.x, s.y, 63, 41};
    return l;
}

bool YesNoAutoAnswer::Silent(int type, const int32_t* settings) {
    const int n = OwnSwitch(type);
    return n >= 0 && settings[n] == 0;
}

bool YesNoAutoAnswer::AfterSound(int type, const int32_t* settings) {
    return settings[kConfirmBoxes] == 0 && type >= 0 && type <= 9;
}
