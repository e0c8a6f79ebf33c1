#pragma once
// Integer cell coordinates of grids and tile maps.
#include <compare>
#include <cstdint>

namespace engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
    // Row-major order (z, then y, then x): the order tile maps draw their cells in.
    constexpr auto operator<=>(const Vector3Int& o) const {
        if (auto c = z <=> o.z; c != 0) return c;
        if (auto c = y <=> o.y; c != 0) return c;
        return x <=> o.x;
    }
};

}  // namespace engine
