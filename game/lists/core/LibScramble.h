#pragma once
// The layout tables (".lib") are stored with the first byte of the table key added to every byte.
// The key's position returns to its start after every byte, so the other key bytes take no part.
#include <cstdint>

constexpr const char* kLibKey = "ぬまろ";

void DescrambleLib(uint8_t* buffer, uint32_t length, const char* key);
// The inverse, for the content tools.
void ScrambleLib(uint8_t* buffer, uint32_t length, const char* key);
