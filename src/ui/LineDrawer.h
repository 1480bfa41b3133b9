#pragma once
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

// Draws world-space line segments over a camera's picture: positions 0-1, 2-3 and so on.
class LineDrawer : public engine::Copyable<LineDrawer>, public engine::IPostRenderHandler {
public:
    static constexpr const char* MaterialPath = "assets/tavoskassets/Materials/SceneHoldLine";
    using Segment = std::pair<engine::Vector3, engine::Vector3>;

    bool m_draw = true;
    engine::Color m_color;
    engine::MaterialPtr m_material;
    std::vector<engine::Vector3> m_vertices;

    void SetVertices(const std::vector<engine::Vector3>& vertices, engine::MaterialPtr material = nullptr);
    void SetColor(engine::Color color);
    void Clear() { m_vertices.clear(); }
    bool Active() const { return enabled(); }
    void SetActive(bool active) { SetEnabled(active); }

    // Run by the camera after it has rendered: draws the segments, in the colour, with the
    // material's first pass, over the camera's picture; drawnSegments keeps what was drawn.
    void OnPostRender() override;
    const std::vector<Segment>& drawnSegments() const { return drawn_; }

protected:
    void Start() override;

private:
    std::vector<Segment> drawn_;
};
