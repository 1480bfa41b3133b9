/*
 * Answers point, circle and ray queries by testing the scene's colliders one by one, with no state
 * kept between calls. The ray query reduces to a point test where the ray crosses each collider's
 * z.
 */
#include "engine/Physics2D.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    for (Collider2D* collider : SceneObject::FindObjectsOfType<Collider2D>())
        if (collider->enabled() && collider->OverlapPoint(point)) return collider;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : SceneObject::FindObjectsOfType<Collider2D>())
        if (collider->enabled() && collider->OverlapCircle(center, radius)) found.push_back(collider);
    return found;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    RaycastHit2D nearest;
    if (ray.direction.z == 0.0f) return nearest;
    for (Collider2D* collider : SceneObject::FindObjectsOfType<Collider2D>()) {
        if (!collider->enabled()) continue;
        const int layer = collider->gameObject().layer();
        // The range test comes first because shifting by a negative count or by more than 31 is
        // undefined.
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0) continue;
        // From origin z -10 with direction z 0.5, a collider at z 0 gives t = 10 / 0.5 = 20.
        const float t = (collider->transform().position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t > distance || (nearest && t >= nearest.distance)) continue;
        const Vector3 at = ray.GetPoint(t);
        if (collider->OverlapPoint({at.x, at.y})) nearest = {collider, at, t};
    }
    return nearest;
}

}  // namespace engine
