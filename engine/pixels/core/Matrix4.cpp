/*
 * Builds transforms by multiplying each new step onto the right of the current matrix. With row
 * vectors, a point therefore meets the steps in the order of the calls, and translating before
 * rotating differs from the reverse.
 */
#include "engine/pixels/core/Matrix4.h"

#include <cstdint>

#include "engine/pixels/core/EffectTable.h"

void CMatrix4::SetIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0f : 0.0f;
}

void CMatrix4::Multiply(CMatrix4* out, const CMatrix4& a, const CMatrix4& b) {
    // The product is gathered here because out may be one of the operands, which must stay intact
    // until the last element is computed.
    float r[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r[i][j] = s;
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out->m[i][j] = r[i][j];
}

void CMatrix4::Translate(float x, float y, float z) {
    CMatrix4 t;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    Multiply(this, *this, t);
}

namespace {

// Table index of an angle: 4096 steps a turn, negative angles wrapped by the mask.
int AngleIndex(float angle) {
    double t = static_cast<double>(angle) * 2048.0 / 3.141592;
    // Written as a negation so that NaN is caught as well as huge values, whose conversion to an
    // integer would be undefined; both become angle 0.
    if (!(t > -1e15 && t < 1e15)) return 0;
    return static_cast<int>(static_cast<int64_t>(t) & 4095);
}

}  // namespace

void CMatrix4::RotateXYZ(float ax, float ay, float az) {
    int ix = AngleIndex(ax), iy = AngleIndex(ay), iz = AngleIndex(az);
    float sx = g_EffectTable.FloatSine(ix), cx = g_EffectTable.FloatSine(ix + 1024);
    float sy = g_EffectTable.FloatSine(iy), cy = g_EffectTable.FloatSine(iy + 1024);
    float sz = g_EffectTable.FloatSine(iz), cz = g_EffectTable.FloatSine(iz + 1024);
    CMatrix4 rx, ry, rz, ryx, r;
    rx.m[1][1] = cx;
    rx.m[1][2] = sx;
    rx.m[2][1] = -sx;
    rx.m[2][2] = cx;
    ry.m[0][0] = cy;
    ry.m[0][2] = -sy;
    ry.m[2][0] = sy;
    ry.m[2][2] = cy;
    rz.m[0][0] = cz;
    rz.m[0][1] = sz;
    rz.m[1][0] = -sz;
    rz.m[1][1] = cz;
    // A point turns about y first, then x, then z.
    Multiply(&ryx, ry, rx);
    Multiply(&r, ryx, rz);
    Multiply(this, *this, r);
}
