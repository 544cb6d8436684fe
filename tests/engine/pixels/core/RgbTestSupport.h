#pragma once
// A pixel as three 8-bit channels, as the pixel probes of the tests read it back.
#include <ostream>

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
