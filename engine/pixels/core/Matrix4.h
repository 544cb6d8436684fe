#pragma once
// Small 3-D math on the float sine table: row vectors and 4 x 4 row-major matrices, a point p
// becoming p x M with the translation in the fourth row.

class CVector3 {
public:
    CVector3() = default;
    CVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    virtual ~CVector3() = default;
    CVector3(const CVector3&) = default;
    CVector3& operator=(const CVector3&) = default;

    CVector3 Negate() const { return CVector3(-x, -y, -z); }

    float x = 0, y = 0, z = 0;
};

class CMatrix4 {
public:
    CMatrix4() { SetIdentity(); }
    virtual ~CMatrix4() = default;
    CMatrix4(const CMatrix4&) = default;
    CMatrix4& operator=(const CMatrix4&) = default;

    void SetIdentity();
    // out := a x b; out may be a or b.
    static void Multiply(CMatrix4* out, const CMatrix4& a, const CMatrix4& b);
    // this := this x T, T the identity with (x, y, z, 1) as its fourth row.
    void Translate(float x, float y, float z);
    void Translate(const CVector3& v) { Translate(v.x, v.y, v.z); }
    // this := this x (Ry x Rx x Rz); angles in radians, through the float sine table.
    void RotateXYZ(float ax, float ay, float az);
    void Rotate(const CVector3& angles) { RotateXYZ(angles.x, angles.y, angles.z); }

    float m[4][4];
};
