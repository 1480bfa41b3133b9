/*
 * Stores tiles in an ordered map keyed by cell and converts between cells, the object's own space
 * and the world. CellToLocal is the base that the centre and world forms build on, while
 * WorldToCell brings the point into the object's space before inverting the layout. The
 * conversions ignore a cell's z and its matrix; DrawOrder adds the matrix's translation when it
 * turns the same map into a sorted list of boxes.
 */
#include "engine/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void Tilemap::SetTile(Vector3Int cell, TilePtr tile) {
    if (!tile) {
        tiles_.erase(cell);
        return;
    }
    // Replacing a tile keeps the matrix the cell already had; a cell new to the map starts with
    // identity.
    tiles_[cell].tile = std::move(tile);
}

TilePtr Tilemap::GetTile(Vector3Int cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? nullptr : it->second.tile;
}

void Tilemap::SetTransformMatrix(Vector3Int cell, const Matrix4x4& matrix) {
    auto it = tiles_.find(cell);
    // A matrix for an empty cell is dropped, so the tile has to be set first.
    if (it != tiles_.end()) it->second.matrix = matrix;
}

Matrix4x4 Tilemap::GetTransformMatrix(Vector3Int cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? Matrix4x4::identity() : it->second.matrix;
}

Vector3 Tilemap::CellToLocal(Vector3Int cell) const {
    const auto x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
    if (cellLayout == Layout::Rectangle) return {x * cellSize.x, y * cellSize.y, 0};
    // With the default 1 by 0.5 cell, cell (2, 1) has its origin at (0.5, 0.75).
    return {(x - y) * cellSize.x * 0.5f, (x + y) * cellSize.y * 0.5f, 0};
}

Vector3 Tilemap::GetCellCenterLocal(Vector3Int cell) const {
    const Vector3 o = CellToLocal(cell);
    if (cellLayout == Layout::Rectangle) return {o.x + cellSize.x * 0.5f, o.y + cellSize.y * 0.5f, 0};
    return {o.x, o.y + cellSize.y * 0.5f, 0};
}

Vector3Int Tilemap::LocalToCell(Vector3 p) const {
    if (cellSize.x <= 0.0f || cellSize.y <= 0.0f) return {};
    // Floor, not a plain cast: a cast rounds towards zero and would put points just left of or
    // below the origin into cell 0.
    if (cellLayout == Layout::Rectangle)
        return {static_cast<int>(std::floor(p.x / cellSize.x)), static_cast<int>(std::floor(p.y / cellSize.y)), 0};
    // The inverse of the layout, taken from the point less half a cell (the diamond's centre).
    const float u = p.x / (cellSize.x * 0.5f), v = p.y / (cellSize.y * 0.5f) - 1.0f;
    // Here u stands for x - y and v for x + y. The centre of cell (2, 1), at (0.5, 1), gives u = 1
    // and v = 3, hence 2.5 and 1.5, floored back to (2, 1).
    return {static_cast<int>(std::floor((u + v) / 2 + 0.5f)), static_cast<int>(std::floor((v - u) / 2 + 0.5f)), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const { return transform().TransformPoint(CellToLocal(cell)); }
Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const { return transform().TransformPoint(GetCellCenterLocal(cell)); }
Vector3Int Tilemap::WorldToCell(Vector3 world) const { return LocalToCell(transform().InverseTransformPoint(world)); }

std::vector<Tilemap::Drawn> Tilemap::DrawOrder() const {
    std::vector<std::pair<Vector3Int, const Entry*>> cells;
    cells.reserve(tiles_.size());
    for (const auto& [cell, entry] : tiles_) cells.emplace_back(cell, &entry);
    // Upper rows stand behind: an isometric cell is further back the larger its x + y.
    std::stable_sort(cells.begin(), cells.end(), [this](const auto& a, const auto& b) {
        const int ka = cellLayout == Layout::Isometric ? a.first.x + a.first.y : a.first.y;
        const int kb = cellLayout == Layout::Isometric ? b.first.x + b.first.y : b.first.y;
        // Equal rows keep the map's order (x, then y, then z) because the sort is stable, so of
        // two tiles differing only in z the higher is drawn later.
        return ka > kb;
    });
    std::vector<Drawn> drawn;
    drawn.reserve(cells.size());
    for (const auto& [cell, entry] : cells) {
        const Vector3 c = GetCellCenterLocal(cell);
        const float dx = entry->matrix.m[0][3], dy = entry->matrix.m[1][3];
        // The tile pointer is borrowed from the map: use the list before the tiles change.
        drawn.push_back({entry->tile.get(), {c.x - cellSize.x * 0.5f + dx, c.y - cellSize.y * 0.5f + dy, cellSize.x, cellSize.y}});
    }
    return drawn;
}

}  // namespace engine
