/*
 * Turns a line of points into pairs of corners, one pair a point, by moving each point into
 * drawing space and stepping half the width to both sides of the local direction.
 */
#include "engine/StripGeometry.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/UiPlacement.h"

namespace engine {

std::vector<StripVertex> BuildStrip(const Transform& owner, const UiPlacement& placement, const std::vector<Vector3>& worldPoints,
                                    float width, const std::function<Color(std::size_t)>& colorAt) {
    std::vector<StripVertex> out;
    if (worldPoints.size() < 2) return out;
    // The points are world places; the strip is drawn where the object's own space is drawn.
    std::vector<Vector3> at;
    at.reserve(worldPoints.size());
    for (const Vector3& p : worldPoints) {
        const Vector3 local = owner.InverseTransformPoint(p);
        at.push_back(placement.ToWorld({local.x, local.y}));
    }
    // A mirrored owner has a negative scale, hence the absolute value: width 4 at scale -2 gives a
    // half width of 4.
    const float half = width * std::fabs(placement.scale.x) * 0.5f;
    out.reserve(at.size() * 2);
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The direction runs from the previous point to the next, and an end point stands in for
        // its missing neighbour. For (0,0), (10,0), (10,10) the middle one points along the
        // diagonal. Where both coincide, the two corners fall on the point itself.
        const Vector3 from = at[i == 0 ? 0 : i - 1], to = at[i + 1 < at.size() ? i + 1 : i];
        float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::hypot(dx, dy);
        if (length > 0.0f) {
            dx /= length;
            dy /= length;
        }
        const Vector3 across{-dy * half, dx * half, 0.0f};
        const Color c = colorAt(i);
        out.push_back({at[i] + across, c});
        out.push_back({at[i] - across, c});
    }
    return out;
}

}  // namespace engine
