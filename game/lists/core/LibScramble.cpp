/*
 * Shifts every byte in place, modulo 256, by the key's first byte, so subtracting exactly undoes
 * adding.
 */
#include "game/lists/core/LibScramble.h"

void DescrambleLib(uint8_t* buffer, uint32_t length, const char* key) {
    uint8_t k = uint8_t(key[0]);
    for (uint32_t i = 0; i < length; ++i) buffer[i] = uint8_t(buffer[i] - k);
}

void ScrambleLib(uint8_t* buffer, uint32_t length, const char* key) {
    uint8_t k = uint8_t(key[0]);
    for (uint32_t i = 0; i < length; ++i) buffer[i] = uint8_t(buffer[i] + k);
}
