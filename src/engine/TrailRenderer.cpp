#include "engine/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiPlacement.h"

namespace engine {

float TrailRenderer::AgeOf(int index) const {
    if (time <= 0.0f) return 1.0f;
    return std::clamp(points_.at(static_cast<std::size_t>(index)).age / time, 0.0f, 1.0f);
}

void TrailRenderer::Advance(float dt) {
    for (Point& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting || time <= 0.0f) return;
    const Vector3 here = transform().position();
    if (!points_.empty() && Vector3::Distance(points_.back().position, here) < minVertexDistance) return;
    points_.push_back({here, 0.0f});
}

std::vector<TrailRenderer::StripVertex> TrailRenderer::Strip(const UiPlacement& placement) const {
    std::vector<StripVertex> out;
    if (points_.size() < 2) return out;
    // The points are world places; the strip is drawn where the object's own space is drawn.
    std::vector<Vector3> at;
    at.reserve(points_.size());
    for (const Point& p : points_) {
        const Vector3 local = transform().InverseTransformPoint(p.position);
        at.push_back(placement.ToWorld({local.x, local.y}));
    }
    const float half = width * std::fabs(placement.scale.x) * 0.5f;
    out.reserve(at.size() * 2);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const Vector3 from = at[i == 0 ? 0 : i - 1], to = at[i + 1 < at.size() ? i + 1 : i];
        float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::hypot(dx, dy);
        if (length > 0.0f) {
            dx /= length;
            dy /= length;
        }
        const Vector3 across{-dy * half, dx * half, 0.0f};
        Color c = color;
        c.a *= 1.0f - AgeOf(static_cast<int>(i));
        out.push_back({at[i] + across, c});
        out.push_back({at[i] - across, c});
    }
    return out;
}

void TrailRenderer::LateUpdate() { Advance(Time::deltaTime()); }

}  // namespace engine
