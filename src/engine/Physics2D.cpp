#include "engine/Physics2D.h"

#include "engine/SceneObject.h"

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

}  // namespace engine
