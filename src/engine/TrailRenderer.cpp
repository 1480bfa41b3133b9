/*
 * Records where the object has been and turns those points into a fading strip. LateUpdate feeds
 * the scaled frame time to Advance, which ages, drops and adds points; Strip only reads them.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/StripGeometry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiPlacement.h"

namespace engine {

float TrailRenderer::AgeOf(int index) const {
    // No lifetime counts as fully aged, which also avoids dividing by zero.
    if (time <= 0.0f) return 1.0f;
    return std::clamp(points_.at(static_cast<std::size_t>(index)).age / time, 0.0f, 1.0f);
}

void TrailRenderer::Advance(float dt) {
    for (Point& p : points_) p.age += dt;
    // Expiry comes before the distance test, so an object standing still gets a fresh point once
    // its last has gone.
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting || time <= 0.0f) return;
    const Vector3 here = transform().position();
    if (!points_.empty() && Vector3::Distance(points_.back().position, here) < minVertexDistance) return;
    points_.push_back({here, 0.0f});
}

std::vector<StripVertex> TrailRenderer::Strip(const UiPlacement& placement) const {
    std::vector<Vector3> at;
    at.reserve(points_.size());
    for (const Point& p : points_) at.push_back(p.position);
    return BuildStrip(transform(), placement, at, width, [this](std::size_t i) {
        Color c = color;
        // With a time of 5, a point aged 2 keeps 0.6 of the alpha.
        c.a *= 1.0f - AgeOf(static_cast<int>(i));
        return c;
    });
}

void TrailRenderer::LateUpdate() { Advance(Time::deltaTime()); }

}  // namespace engine
