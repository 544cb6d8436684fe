#pragma once
// The screens' layout tables: one row per button, four pictures of the button (normal, hover,
// pressed, disabled) in the screen's parts sheet that share one rectangle on the screen.
#include <cstdint>

enum ButtonLook { BUTTON_NORMAL = 0, BUTTON_HOVER = 1, BUTTON_PRESSED = 2, BUTTON_DISABLED = 3 };

struct ButtonPart {
    int32_t sx, sy;  // top-left of the picture in the parts sheet
    int32_t dx, dy;  // screen rectangle, game coordinates
    int32_t w, h;
};

struct ButtonLayout {
    ButtonPart parts[4];
    int32_t nExtra;
};

// Reads the unscrambled text of a table into rows[1..rowLimit] (rows[0] stays unused; rows must
// hold rowLimit + 1 entries, all zeroed first). Line 1 is the row count, which is not used, line
// 2 the column headings; every further line is one row (a label, nExtra, the destination x, y,
// width and height, then the source x and y of the four pictures). An empty line is a row that
// is never hit. nExtra is kept only with keepExtra. A table without its two heading lines, or with
// a row of fewer than fourteen fields, is refused: every row stays zero and one line names the
// table in the data report. Returns the number of rows read (0 when refused).
int ReadLayoutTable(const char* text, uint32_t size, ButtonLayout* rows, int rowLimit,
                    int keepExtra, const char* name);
