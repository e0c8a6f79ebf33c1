#pragma once
// Tilemap: a map from grid cells to tiles (a sprite and a tint), drawn as one layer. It takes its
// cell size from a Grid on its object or a parent (1 x 1 without one); cells are in the tile map's
// own local space, so WorldToCell and CellToWorld follow its transform. Each tile's sprite is
// drawn with its pivot at the cell's anchor point (the cell centre by default).
//
// Tiles can be set from code (SetTile) or listed in the serialized `tiles` field, read when the
// map wakes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RepeatedDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/fx/Vector3Int.h"

namespace engine {

class Grid;

// What a cell shows. Many cells share one tile.
struct Tile {
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::string name;
    static std::shared_ptr<Tile> FromSprite(std::shared_ptr<Sprite> sprite, Color color = Color::White());
};

// One cell of the serialized form.
struct TilemapCell {
    TY_TYPE(TilemapCell)
public:
    int x = 0;
    int y = 0;
    AssetRef<Sprite> sprite;
    Color color = Color::White();
};

class Tilemap : public Drawable {
    TY_TYPE(Tilemap)
public:
    Color color = Color::White();    // tints every tile
    Vector2 tileAnchor{0.5f, 0.5f};  // fraction of a cell where tile sprites are pinned
    std::vector<TilemapCell> tiles;  // serialized cells, read on Awake

    // A null tile clears the cell.
    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
    std::shared_ptr<Tile> GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return cells_.count(cell) > 0; }
    void ClearAllTiles();
    int tileCount() const { return static_cast<int>(cells_.size()); }
    // Every cell with a tile, in drawing order (rows bottom to top, each left to right).
    std::vector<Vector3Int> UsedCells() const;
    // The smallest and largest used cell on each axis; false when the map is empty.
    bool GetUsedBounds(Vector3Int& min, Vector3Int& max) const;

    Vector2 cellSize() const;
    Vector3Int WorldToCell(Vector3 world) const;
    // A cell's bottom-left corner, and its centre, in world space.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

    void Awake() override;
    void OnCloned(const Component& source) override;
    void Draw(RenderContext& ctx) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    std::map<Vector3Int, std::shared_ptr<Tile>> cells_;
    RepeatedDraw drawn_;
};

}  // namespace engine
