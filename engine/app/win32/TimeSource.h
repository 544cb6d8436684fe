#pragma once
#include <cstdint>

// Milliseconds: the multimedia time when the timer can go below 10 ms, else the tick count.
uint32_t GetTimeMs();

// Raises the system timer resolution to 1 ms for the life of the process (one static instance).
class CTimePeriod {
public:
    CTimePeriod();
    virtual ~CTimePeriod();
    static bool UsesMultimediaTime();
};
