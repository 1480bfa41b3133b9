#pragma once
// A 4x4 transform matrix acting on column vectors: placement (translation,
// rotation, scale) in one value, as debug drawing and bounds take it.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {};  // [row][column]

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
        return r;
    }
    // Scale, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }

    float operator()(int row, int column) const { return m[row][column]; }
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.m[r][c] != b.m[r][c]) return false;
        return true;
    }

    // A point through the whole matrix, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // A point through an affine matrix (the bottom row is ignored).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;
};

}  // namespace engine
