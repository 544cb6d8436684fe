// Fuzz target: the tables of the controls as the game meets them after unscrambling: the
// system-button definitions (then hit tests and positions over them), the key table and the
// highlight list.
#include <cstdint>

#include "engine/app/core/DataReport.h"
#include "game/input/core/KeyAssign.h"
#include "game/story/core/HighlightTable.h"
#include "screens/sysbutton/core/SystemButtonDefs.h"

namespace {

void Quiet(void*, const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDataReport(&Quiet, nullptr);
    const char* text = reinterpret_cast<const char*>(data);
    const uint32_t length = uint32_t(size);
    CSystemButtonDefs defs;
    if (defs.Parse(text, length)) {
        for (int b = -1; b <= defs.ButtonCount(); ++b) {
            int x, y;
            defs.GetPosition(b, SYSBTN_NORMAL, &x, &y);
            defs.HitTest(x, y);
            defs.IsVisible(b);
            defs.IsExcluded(b);
        }
        for (int n = -1; n <= CSystemButtonDefs::kMaxTopLevel; ++n) {
            defs.SetGroupVisible(n, 0);
            defs.IsGroupVisible(n);
        }
    }
    CKeyAssign keys;
    keys.Load(text, length);
    for (int s = -1; s <= SLOT_COUNT; ++s) keys.GetAction(s);
    CHighlightTable highlights;
    highlights.Parse(text, length, "highlight.csv");
    highlights.Find("a.bmp");
    return 0;
}
