#pragma once
// Rays and infinite planes, for picking points on a surface.

#include "engine/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal = Vector3::up();  // unit length
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    // True when the ray meets the plane at or ahead of its start; enter is
    // the distance along the ray, negative when the plane lies behind the
    // start, and 0 for a ray that runs parallel to the plane.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
