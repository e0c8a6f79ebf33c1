/*
 * Keeps a sorted map from cells to shared tiles and draws it as batches of textured quads. Cells
 * come from SetTile or, if the map wakes empty, from the serialized list. Positions are worked out
 * from the cell size and the transform, both read afresh on each call, so nothing has to be
 * updated when the grid or the object changes. Draw and UsedCells walk the map in its key order,
 * which decides what lies on top where sprites overlap.
 */
#include "engine/render/fx/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/fx/Grid.h"

namespace engine {

TY_REGISTER(TilemapCell) {
    type.Field("x", &TilemapCell::x);
    type.Field("y", &TilemapCell::y);
    type.Field("sprite", &TilemapCell::sprite);
    type.Field("color", &TilemapCell::color);
}

TY_REGISTER(Tilemap) {
    type.Base<Drawable>();
    type.Field("color", &Tilemap::color);
    type.Field("tileAnchor", &Tilemap::tileAnchor);
    type.Field("tiles", &Tilemap::tiles);
}

std::shared_ptr<Tile> Tile::FromSprite(std::shared_ptr<Sprite> sprite, Color color) {
    auto t = std::make_shared<Tile>();
    // The name has to be read first, because the next line moves the sprite pointer away.
    if (sprite) t->name = sprite->name;
    t->sprite = std::move(sprite);
    t->color = color;
    return t;
}

// Erasing on null keeps null pointers out of cells_. Draw relies on this when it reads
// tile->sprite without testing tile.
void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    if (tile)
        cells_[cell] = std::move(tile);
    else
        cells_.erase(cell);
}

std::shared_ptr<Tile> Tilemap::GetTile(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second;
}

void Tilemap::ClearAllTiles() {
    cells_.clear();
}

std::vector<Vector3Int> Tilemap::UsedCells() const {
    std::vector<Vector3Int> out;
    out.reserve(cells_.size());
    for (const auto& [cell, tile] : cells_) out.push_back(cell);
    return out;
}

bool Tilemap::GetUsedBounds(Vector3Int& min, Vector3Int& max) const {
    if (cells_.empty()) return false;
    // Starting from a real cell rather than from zero keeps the origin out of the result: a map
    // used only at x 5 to 8 reports 5 to 8. On an empty map the outputs are left untouched.
    min = max = cells_.begin()->first;
    for (const auto& [c, tile] : cells_) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z)};
    }
    return true;
}

Vector2 Tilemap::cellSize() const {
    const Grid* grid = GetComponentInParent<Grid>(true);
    return grid ? grid->cellSize : Vector2{1, 1};
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    return Grid::WorldToCell(*transform(), cellSize(), world);
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return Grid::CellToWorld(*transform(), cellSize(), cell);
}

// With cells of 2 x 1, cell (3, -1) has its centre at local (7, -0.5). The cell's z is not used.
Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    Vector2 s = cellSize();
    return transform()->TransformPoint({(cell.x + 0.5f) * s.x, (cell.y + 0.5f) * s.y, 0});
}

void Tilemap::Awake() {
    // Cells already in the map win over the serialized list, which is read only into an empty map.
    // Within the list, a later entry for the same cell replaces an earlier one.
    if (!cells_.empty() || tiles.empty()) return;
    std::unordered_map<std::string, std::shared_ptr<Tile>> shared;  // one tile per sprite and colour
    for (const TilemapCell& c : tiles) {
        std::shared_ptr<Sprite> sprite = c.sprite.Get();
        if (!sprite) {
            Log::Warning("Tilemap '" + gameObject()->name + "': cell (" + std::to_string(c.x) + ", " +
                         std::to_string(c.y) + ") has no sprite '" + c.sprite.key + "'");
            continue;
        }
        // Cells equal in sprite key and colour end up with the same Tile object, so changing that
        // tile later changes all of them.
        std::string key = c.sprite.key + "|" + std::to_string(c.color.r) + "," + std::to_string(c.color.g) +
                          "," + std::to_string(c.color.b) + "," + std::to_string(c.color.a);
        auto& tile = shared[key];
        if (!tile) tile = Tile::FromSprite(sprite, c.color);
        cells_[{c.x, c.y, 0}] = tile;
    }
}

// The map is copied but its tiles are shared: SetTile on the clone leaves the source alone, while
// a change to a Tile's sprite or colour shows in both.
void Tilemap::OnCloned(const Component& source) {
    if (auto* other = dynamic_cast<const Tilemap*>(&source)) cells_ = other->cells_;
}

bool Tilemap::GetWorldBounds(Rect& out) const {
    Vector3Int lo, hi;
    if (!GetUsedBounds(lo, hi)) {
        out = {};
        return true;
    }
    // One cell of margin: sprites larger than their cell spill over.
    Vector2 s = cellSize();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Used cells 0 to 3 of size 1 give -1 to 5: a cell's far edge is at hi + 1, and the margin
    // adds one more.
    float x0 = (lo.x - 1) * s.x, x1 = (hi.x + 2) * s.x, y0 = (lo.y - 1) * s.y, y1 = (hi.y + 2) * s.y;
    // All four corners are transformed, since two opposite ones do not span the box of a rotated
    // map.
    const Vector2 corners[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x1, y0, 0}),
                                m.MultiplyPoint({x1, y1, 0}), m.MultiplyPoint({x0, y1, 0})};
    out = Rect::Enclosing(corners);
    return true;
}

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Tilemap::Draw(RenderContext& ctx) {
    if (cells_.empty() || color.a <= 0) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector2 size = cellSize();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const Texture* batchTexture = nullptr;
    drawn_.Begin();
    auto flush = [&] {
        if (!vertices.empty()) drawn_.list().Add(batchTexture, vertices, indices);
        vertices.clear();
        indices.clear();
    };
    for (const auto& [cell, tile] : cells_) {
        if (!tile->sprite) continue;
        const Sprite& sprite = *tile->sprite;
        const Texture* texture = sprite.texture().get();
        // Only neighbours in drawing order share a batch, so the order of overlaps is kept. The
        // flush must come before batchTexture changes, because it files the collected quads under
        // the old texture.
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
        Color tint = Multiply(color, tile->color);
        // Cell (2, 0) of size 1 with the default anchor pins its sprite at local (2.5, 0.5).
        Vector2 anchor{(cell.x + tileAnchor.x) * size.x, (cell.y + tileAnchor.y) * size.y};
        int base = static_cast<int>(vertices.size());
        const std::array<Vector2, 4> corners = sprite.localBounds().Corners(),
                                     uvs = sprite.uvRect().Corners();
        for (int i = 0; i < 4; ++i)
            vertices.push_back({m.MultiplyPoint(Vector3{anchor.x + corners[i].x, anchor.y + corners[i].y, 0}),
                                tint, uvs[i]});
        // Two triangles share the quad's four vertices; base shifts them, so the third quad uses
        // vertices 8 to 11.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // The last batch has no texture change after it to flush it.
    flush();
    // A tile map seldom changes while the camera rests: on a software renderer its picture is kept.
    drawn_.Present(ctx);
}

}  // namespace engine
