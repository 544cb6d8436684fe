#pragma once
// The archives' LZSS encoder (the inverse of DecodeLzss): lazy matching over the 4 KiB ring with
// hash chains.
#include <cstddef>
#include <cstdint>
#include <vector>

// chainLimit bounds the candidates tried per position: more packs tighter and slower.
std::vector<uint8_t> EncodeLzss(const uint8_t* data, size_t size, int chainLimit = 256);
