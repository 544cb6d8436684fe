/*
 * Fills the radian table once and reads directions from it; Wrap turns negative angles into valid
 * indices, so -90 reads entry 270.
 */
#include "presentation/weather/core/SinTable.h"

#include <cmath>

CSinTable::CSinTable() {
    for (int i = 0; i < 360; ++i) m_Radians[i] = i * 0.017444444444444446;
}

int CSinTable::Wrap(int angle) {
    const int a = angle % 360;
    return a < 0 ? a + 360 : a;
}

void CSinTable::Polar(int angle, int radius, double* x, double* y) const {
    const double r = m_Radians[Wrap(angle)];
    *x = radius * std::sin(r);
    *y = radius * std::cos(r);
}
