#pragma once
// Directions of the weather particles: 360 angles in degrees turned into radians with pi taken as
// 3.14, and the polar offset of a radius along an angle. Angle 0 points down the screen (+y), 90 to
// the right (+x); any angle is taken modulo 360.
class CSinTable {
public:
    CSinTable();
    static int Wrap(int angle);
    // (radius x sin, radius x cos) of the angle.
    void Polar(int angle, int radius, double* x, double* y) const;
    double Radians(int angle) const { return m_Radians[Wrap(angle)]; }

private:
    double m_Radians[360];
};
