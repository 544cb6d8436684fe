#include "engine/app/core/StrLowerSjis.h"

char* StrLowerSjis(char* text) {
    for (char* p = text; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (IsSjisLeadByte(c)) {
            // A lead byte cut off by the terminator has no trail byte to skip.
            if (!p[1]) break;
            ++p;
        } else if (c >= 'A' && c <= 'Z') {
            *p = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}
