#include "game/lists/core/SjisCut.h"

#include <cstring>

#include "engine/app/core/StrLowerSjis.h"

uint32_t SjisPrefixLength(const char* text, uint32_t len, uint32_t max) {
    uint32_t i = 0;
    while (i < len) {
        uint32_t c = IsSjisLeadByte(uint8_t(text[i])) && i + 1 < len ? 2 : 1;
        if (i + c > max) break;
        i += c;
    }
    return i;
}

uint32_t CopySjisCut(char* field, uint32_t fieldSize, const char* text, uint32_t max) {
    std::memset(field, 0, fieldSize);
    if (max > fieldSize) max = fieldSize;
    // Reading stops one byte past max: a lead byte there would not fit anyway.
    uint32_t len = uint32_t(strnlen(text, size_t(max) + 1));
    uint32_t keep = SjisPrefixLength(text, len, max);
    std::memcpy(field, text, keep);
    return keep;
}
