#pragma once
// Shift-JIS (code page 932) helpers shared by every reader of the game's text and names.
#include <cstdint>

// The lead-byte ranges of code page 932: such a byte and the one after it form one character.
inline bool IsSjisLeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Folds ASCII "A"-"Z" to lower case in place, leaving both bytes of every double-byte character
// alone (a trail byte may lie in "A"-"Z"); returns its argument.
char* StrLowerSjis(char* text);
