/*
 * Tests 2D shapes against points and circles in world space. Boxes and polygons turn their outline
 * into world points on each query and share the two static outline tests, while circles compare
 * squared distances, which needs no square root. Nothing is cached, so a moved transform or a
 * changed offset counts at the next query.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/PolygonCollider2D.h"
#include "engine/Transform.h"

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

float SquaredDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Dot(ab, ab);
    // An edge whose ends coincide has no direction; t = 0 then measures to that point and avoids
    // dividing by zero.
    float t = length2 > 0.0f ? Dot(p - a, ab) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2 d = p - (a + ab * t);
    return Dot(d, d);
}

}  // namespace

bool Collider2D::OutlineContains(const std::vector<Vector2>& outline, Vector2 p) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        // One strict comparison on both ends counts a vertex level with the point for one side
        // only, and skips horizontal edges, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool Collider2D::OutlineOverlapsCircle(const std::vector<Vector2>& outline, Vector2 center, float radius) {
    if (radius < 0.0f || outline.empty()) return false;
    // A small circle deep inside touches no edge, so the centre is tested first.
    if (OutlineContains(outline, center)) return true;
    const float r2 = radius * radius;
    const std::size_t n = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        if (SquaredDistanceToSegment(center, outline[j], outline[i]) <= r2) return true;
    return false;
}

// The offset is added before the transform, so it turns and scales with the object.
Vector2 Collider2D::ToWorld(Vector2 local) const {
    return static_cast<Vector2>(transform().TransformPoint(Vector3(local + offset)));
}

std::vector<Vector2> Collider2D::ToWorld(const std::vector<Vector2>& outline) const {
    std::vector<Vector2> world;
    world.reserve(outline.size());
    for (Vector2 p : outline) world.push_back(ToWorld(p));
    return world;
}

std::vector<Vector2> BoxCollider2D::corners() const {
    const Vector2 h = size * 0.5f;
    return ToWorld(std::vector<Vector2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const { return OutlineContains(corners(), point); }

bool BoxCollider2D::OverlapCircle(Vector2 center, float r) const { return OutlineOverlapsCircle(corners(), center, r); }

// Absolute values keep a mirrored object's radius positive: 0.5 at scale (-2, 1) gives 1.
float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 d = point - ToWorld(Vector2::zero());
    const float r = worldRadius();
    return Dot(d, d) <= r * r;
}

bool CircleCollider2D::OverlapCircle(Vector2 center, float r) const {
    // Without this, a negative radius could square into a positive reach.
    if (r < 0.0f) return false;
    const Vector2 d = center - ToWorld(Vector2::zero());
    const float reach = worldRadius() + r;
    return Dot(d, d) <= reach * reach;
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const { return OutlineContains(ToWorld(points), point); }

bool PolygonCollider2D::OverlapCircle(Vector2 center, float r) const {
    return OutlineOverlapsCircle(ToWorld(points), center, r);
}

}  // namespace engine
