#pragma once
// A grid of tiles as data: a cell (integer x, y, z) holds at most one tile (a sprite and a colour)
// and its own transform matrix (identity unless changed), whose translation moves the tile off its
// cell; its turn and scale are kept but not drawn. The layout turns
// cells into points of the object's own space; the scene renderer draws each tile over its cell's
// box, the cells further back first, and nothing else reads the tiles, so headless they cost nothing.

#include <compare>
#include <map>
#include <memory>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Matrix4x4.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    auto operator<=>(const Vector3Int&) const = default;
};

struct Tile {
    SpritePtr sprite;
    Color color = Color::white();
};
using TilePtr = std::shared_ptr<const Tile>;

class Tilemap : public Copyable<Tilemap> {
public:
    // Isometric: x runs to the upper right and y to the upper left, a cell's origin is its bottom
    // corner. Rectangle: x to the right, y up, the origin is the lower-left corner.
    enum class Layout { Rectangle, Isometric };
    Layout cellLayout = Layout::Isometric;
    Vector2 cellSize{1.0f, 0.5f};
    Color color = Color::white();

    // A null tile empties the cell (and forgets its transform).
    void SetTile(Vector3Int cell, TilePtr tile);
    TilePtr GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return tiles_.count(cell) > 0; }
    void ClearAllTiles() { tiles_.clear(); }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    // A cell's own transform, in the map's units; an empty cell keeps none.
    void SetTransformMatrix(Vector3Int cell, const Matrix4x4& matrix);
    Matrix4x4 GetTransformMatrix(Vector3Int cell) const;

    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3 GetCellCenterLocal(Vector3Int cell) const;
    // The cell whose box holds the point (its nearest centre for the isometric diamond).
    Vector3Int LocalToCell(Vector3 local) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

    struct Drawn {
        const Tile* tile;
        Rect rect;  // the cell's box moved by the tile's translation, in the object's own space
    };
    // The tiles in the order they are drawn: back (the upper rows) to front.
    std::vector<Drawn> DrawOrder() const;

private:
    struct Entry {
        TilePtr tile;
        Matrix4x4 matrix = Matrix4x4::identity();
    };
    std::map<Vector3Int, Entry> tiles_;
};

}  // namespace engine
