#pragma once
// Copying outside text into fixed fields without splitting a double-byte character.
#include <cstdint>

// The length of the longest prefix of text (len bytes) within max bytes that ends at a
// character boundary; a lead byte as the last byte of text counts as one character.
uint32_t SjisPrefixLength(const char* text, uint32_t len, uint32_t max);

// Zero-fills field (fieldSize bytes) and copies the zero-terminated text into it, at most max
// bytes (max <= fieldSize; max == fieldSize leaves a full field without terminator), cut at a
// character boundary. Returns the bytes copied.
uint32_t CopySjisCut(char* field, uint32_t fieldSize, const char* text, uint32_t max);
