/*
 * Pairs up vertices into line segments and draws them after the camera has rendered, once Start or
 * SetVertices has provided a material.
 */
#include "ui/LineDrawer.h"

#include "engine/EngineLog.h"
#include "engine/GL.h"

void LineDrawer::Start() {
    engine::MaterialPtr asset = engine::MaterialRegistry::Instance().Find(MaterialPath);
    if (!asset) {
        engine::EngineLog::Error("LineDrawer missing Material");
        return;
    }
    // Its own copy, so its colour is not every drawer's.
    m_material = std::make_shared<engine::Material>(*asset);
}

void LineDrawer::SetVertices(const std::vector<engine::Vector3>& vertices, engine::MaterialPtr material) {
    m_vertices = vertices;
    if (material) m_material = std::move(material);
}

void LineDrawer::SetColor(engine::Color color) {
    m_color = color;
    if (m_material) m_material->SetColor("_Color", color);
}

void LineDrawer::OnPostRender() {
    // Cleared before the checks, so a skipped draw leaves no segments from the frame before.
    drawn_.clear();
    if (!m_draw || !m_material || m_vertices.size() < 2) return;
    // An odd last vertex is left out: five vertices give 0-1 and 2-3.
    for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) drawn_.emplace_back(m_vertices[i], m_vertices[i + 1]);
    engine::GL::Lines(drawn_, m_color);
}
