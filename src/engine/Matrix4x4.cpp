/*
 * Builds, combines and applies transforms for column vectors, so in a * b it is b that acts first.
 * Translation lives in the fourth column, which the point methods add and MultiplyVector leaves
 * out.
 */
#include "engine/Matrix4x4.h"

namespace engine {

// Expects a unit quaternion, since nothing here normalises it. Each scale factor multiplies a
// whole column, which makes scaling act before rotation. For a quarter turn about z, z and w are
// both about 0.7071, so xy + wz is 1 and 1 - (yy + zz) is 0: the x axis lands on y.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m[0][0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1][0] = (xy + wz) * scale.x;
    r.m[2][0] = (xz - wy) * scale.x;
    r.m[0][1] = (xy - wz) * scale.y;
    r.m[1][1] = (1.0f - (xx + zz)) * scale.y;
    r.m[2][1] = (yz + wx) * scale.y;
    r.m[0][2] = (xz + wy) * scale.z;
    r.m[1][2] = (yz - wx) * scale.z;
    r.m[2][2] = (1.0f - (xx + yy)) * scale.z;
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    // With the rest of the bottom row left at zero, this keeps w at 1, so MultiplyPoint skips its
    // division.
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] + a.m[row][2] * b.m[2][col] +
                            a.m[row][3] * b.m[3][col];
    return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    return w == 1.0f ? v : v / w;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace engine
