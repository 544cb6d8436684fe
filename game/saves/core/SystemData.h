#pragma once
// "option.dat": every script variable, the settings block and the pictures seen, little-endian
// and without header: n, m, n numeric records, m string records, 352 bytes of settings, 126 bytes
// of seen bits. Only the global ("g_") variables are taken back when it is read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/story/core/SystemSettings.h"

class CNumList;

// One bit per entry of the event-picture list: entry i is bit i mod 8 of byte i div 8.
struct CgSeenBits {
    static constexpr int kBytes = 126;
    static constexpr int kEntries = 1000;
    uint8_t bits[kBytes];

    void Clear();
    int IsSet(int entry) const;
    void Set(int entry);
};

std::vector<uint8_t> WriteSystemDataBytes(CNumList& vars, const SystemSettings& settings,
                                          const CgSeenBits& seen);

// The file's size for these counts.
size_t SystemDataSize(uint32_t n, uint32_t m);

// 1 and the file taken: the global variables restored with notification (clamped to their
// bounds), the settings whole and then brought into their ranges, the seen bits. 0 and nothing
// changed for data whose size is not what its counts make it.
int ReadSystemDataBytes(const uint8_t* data, size_t size, CNumList* vars,
                        SystemSettings* settings, CgSeenBits* seen);
