#pragma once
// Whole movie files in the installation's disguised form and back, for the content tools (and
// the tests that make installations).
#include <cstdint>
#include <string>
#include <vector>

// The installed form of the MPEG data with the key block (the data archive's "鍵.bmp"); false
// with an error when the key block is empty or the data is shorter than it.
bool HideMovie(const std::vector<uint8_t>& mpeg, const std::vector<uint8_t>& key,
               std::vector<uint8_t>* file, std::string* error);
// The MPEG data of an installed file (the restored form without its trailing zeros), for a key
// block of keySize bytes; false when the file cannot hold the disguise.
bool UnhideMovie(const std::vector<uint8_t>& file, uint32_t keySize, std::vector<uint8_t>* mpeg,
                 std::string* error);
