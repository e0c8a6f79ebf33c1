#include "engine/render/fx/Grid.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

TY_REGISTER(Grid) {
    type.Base<Behaviour>();
    type.Field("cellSize", &Grid::cellSize);
}

namespace {
// The cell along one axis. A point computed from a cell corner may come back a hair below it
// (rounding through the transform), so values within 1e-4 cells of a boundary snap onto it.
int CellOf(float v, float size) {
    if (size <= 0) return 0;
    float q = v / size;
    float r = std::round(q);
    return static_cast<int>(std::fabs(q - r) < 1e-4f ? r : std::floor(q));
}
}  // namespace

Vector3Int Grid::LocalToCell(Vector3 local) const {
    return {CellOf(local.x, cellSize.x), CellOf(local.y, cellSize.y), 0};
}

Vector3 Grid::CellToLocal(Vector3Int cell) const {
    return {cell.x * cellSize.x, cell.y * cellSize.y, 0};
}

Vector3 Grid::GetCellCenterLocal(Vector3Int cell) const {
    return {(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, 0};
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    return WorldToCell(*transform(), cellSize, world);
}
Vector3 Grid::CellToWorld(Vector3Int cell) const {
    return CellToWorld(*transform(), cellSize, cell);
}
Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
    return transform()->TransformPoint(GetCellCenterLocal(cell));
}

Vector3Int Grid::WorldToCell(const Transform& space, Vector2 size, Vector3 world) {
    Vector3 local = space.InverseTransformPoint(world);
    return {CellOf(local.x, size.x), CellOf(local.y, size.y), 0};
}

Vector3 Grid::CellToWorld(const Transform& space, Vector2 size, Vector3Int cell) {
    return space.TransformPoint({cell.x * size.x, cell.y * size.y, 0});
}

}  // namespace engine
