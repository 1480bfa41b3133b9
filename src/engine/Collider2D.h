#pragma once
// 2D colliders: shapes in the x-y plane of their object, offset within it and
// placed in the world by its transform. They only answer whether they
// contain a point or overlap a circle; Physics2D asks them in scene order.

#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset;

    // In world units, on the x-y plane (z is ignored). A circle that touches
    // the shape overlaps it.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    virtual bool OverlapCircle(Vector2 center, float radius) const = 0;

    // Even-odd rule over a closed outline; fewer than three points hold nothing.
    static bool OutlineContains(const std::vector<Vector2>& outline, Vector2 point);
    // Whether a circle overlaps the area inside a closed outline or touches it.
    static bool OutlineOverlapsCircle(const std::vector<Vector2>& outline, Vector2 center, float radius);

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // A point of the object's own space, offset, in world units.
    Vector2 ToWorld(Vector2 local) const;
    // The outline of the object's own space in world units.
    std::vector<Vector2> ToWorld(const std::vector<Vector2>& outline) const;
};

class BoxCollider2D : public Copyable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1.0f, 1.0f};

    bool OverlapPoint(Vector2 point) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;

private:
    std::vector<Vector2> corners() const;
};

// The radius grows with the larger of the object's x and y scales.
class CircleCollider2D : public Copyable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 point) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;

private:
    float worldRadius() const;
};

}  // namespace engine
