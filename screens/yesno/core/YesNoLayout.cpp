#include "screens/yesno/core/YesNoLayout.h"

#include "game/story/core/SystemSettings.h"
#include "screens/yesno/core/YesNoType.h"

namespace {

using S = SystemSettings;

struct StripSource {
    int32_t x, y;
};

// The question strip of each type before the key list in the strips sheet; 4 and 8 are never
// asked.
constexpr int kStripTypes = YESNO_KEY_LIST;
constexpr StripSource kStrips[kStripTypes] = {
    {224, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 96}, {224, 48},
    {224, 144}, {0, 0}, {0, 0}, {224, 96}, {0, 144}, {0, 192}, {0, 48},
};

// The settings switch of the questions that have one of their own (-1: none).
int OwnSwitch(int type) {
    switch (type) {
    case YESNO_LOAD: return S::kConfirmLoad;
    case YESNO_SAVE: return S::kConfirmSave;  // into an empty slot
    case YESNO_OVERWRITE: return S::kConfirmOverwrite;
    case YESNO_QUICK_SAVE: return S::kConfirmQuickSave;
    case YESNO_QUICK_LOAD: return S::kConfirmQuickLoad;
    case YESNO_LAST_CHOICE: return S::kConfirmBackToChoice;
    default: return -1;
    }
}

}  // namespace

YesNoLayout YesNoLayout::For(int type) {
    YesNoLayout l = {};
    if (type == YESNO_KEY_LIST) {
        // The full-screen key list: no buttons, any click answers.
        l.panel = {1, 800, 600, 0, 0, 0, 0, 0, 0};
        l.no = {0, 800, 600, 0, 0, 0, 0, 0, 0};
        return l;
    }
    const StripSource s = type >= 0 && type < kStripTypes ? kStrips[type] : StripSource{0, 0};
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
    return settings[S::kConfirmBoxes] == 0 && type >= 0 && type <= YESNO_CARD;
}
