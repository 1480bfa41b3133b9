#pragma once
// A trail behind a moving object: the world points its transform passed through, each kept for
// `time` seconds, drawn by the scene renderer as a strip `width` wide (in the object's own units)
// in `color`, each point fading out as it ages.

#include <vector>

#include "engine/Graphic.h"
#include "engine/StripGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct UiPlacement;

class TrailRenderer : public Copyable<TrailRenderer, Renderer> {
public:
    float time = 5.0f;
    float width = 1.0f;
    Color color = Color::white();
    // A move shorter than this from the newest point adds none.
    float minVertexDistance = 0.1f;
    // While off, the points age out and no new ones are added.
    bool emitting = true;

    // Forgets every point: the next frame starts a new trail where the object then stands.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }
    // How far through its time the point is, 0 when new, towards 1 when it is about to go.
    float AgeOf(int index) const;
    // One step of the frame clock: the points age, the expired go, and the transform's place is added.
    void Advance(float dt);

    // The strip to draw with the object placed at `placement`: two corners a point, across its
    // way, oldest first; empty with fewer than two points.
    std::vector<StripVertex> Strip(const UiPlacement& placement) const;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    std::vector<Point> points_;
};

}  // namespace engine
