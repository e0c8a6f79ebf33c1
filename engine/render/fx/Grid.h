#pragma once
// Grid: a layout of equal cells in its object's local space (cell (0, 0) spans local [0, size)),
// so moving, turning or scaling the object moves the whole grid. Tile maps sit on a Grid (on
// their own object or a parent) and take its cell size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/fx/Vector3Int.h"

namespace engine {

class Transform;

class Grid : public Behaviour {
    TY_TYPE(Grid)
public:
    Vector2 cellSize{1, 1};

    // The cell containing a world point (cells are half-open: a point on a cell's left or bottom
    // edge belongs to it).
    Vector3Int WorldToCell(Vector3 world) const;
    // The world position of a cell's bottom-left corner, and of its centre.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    // Local (grid space) versions.
    Vector3Int LocalToCell(Vector3 local) const;
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3 GetCellCenterLocal(Vector3Int cell) const;

    // The same maths for any transform and cell size (a Tilemap without a Grid uses 1 x 1).
    static Vector3Int WorldToCell(const Transform& space, Vector2 cellSize, Vector3 world);
    static Vector3 CellToWorld(const Transform& space, Vector2 cellSize, Vector3Int cell);
};

}  // namespace engine
