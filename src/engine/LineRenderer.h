#pragma once
// A polyline through world points, drawn by the scene renderer as a plain strip `width` wide (in
// the object's own units) in `color`. The material (shader, texture, float parameters) is kept as
// data: the renderer draws no shader of its own.

#include <vector>

#include "engine/Graphic.h"
#include "engine/StripGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct UiPlacement;

class LineRenderer : public Copyable<LineRenderer, Renderer> {
public:
    float width = 0.1f;
    Color color = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with the origin or drops the points past the count.
    void set_positionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    void SetPosition(int index, Vector3 position) { positions_.at(static_cast<std::size_t>(index)) = position; }
    Vector3 GetPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    // Sets as many points as the count holds, from the start of the list.
    void SetPositions(const std::vector<Vector3>& positions);

    // The strip to draw with the object placed at `placement`; empty with fewer than two points.
    std::vector<StripVertex> Strip(const UiPlacement& placement) const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
