#include "engine/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative gives 360 after the shift; fold it back.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    float len = axis.magnitude();
    if (len == 0.0f) return identity();
    Vector3 n = axis / len;
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of the z-x-y composition above.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    // atan2 keeps precision near +-90 degrees, where asin loses it.
    float r10 = 2.0f * (x * y + w * z);
    float r11 = 1.0f - 2.0f * (x * x + z * z);
    float ex = std::atan2(sinX, std::sqrt(r10 * r10 + r11 * r11));
    float ey;
    float ez;
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        float r01 = 2.0f * (x * y - w * z);
        float r00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(sinX > 0.0f ? r01 : -r01, r00);
        ez = 0.0f;
    } else {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(r10, r11);
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
