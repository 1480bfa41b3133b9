#pragma once
// A polyline through world points, drawn by the scene renderer as a strip `width` wide (in the
// object's own units) in `color`. Under the scrolling shader the material's texture repeats along
// the strip, one tile as long as the strip is wide, and flows toward the line's end at "_Speed"
// tiles a second of game time; under any other material the strip is plain.

#include <vector>

#include "engine/Graphic.h"
#include "engine/StripGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct UiPlacement;

class LineRenderer : public Copyable<LineRenderer, Renderer> {
public:
    static constexpr const char* ScrollShader = "Cool/CoolMove";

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
    // The texture the scrolling shader draws along the strip; null when the strip is plain.
    std::shared_ptr<Texture2D> ScrolledTexture() const;
    // How many tiles the texture has moved toward the end at a time (in seconds).
    float ScrollAt(float time) const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
