/*
 * Plain arithmetic on floats, held in structs that are passed and returned by value and own no
 * resources. Vector2 and Vector3 convert into each other implicitly, so 2D code can call 3D
 * transforms and take the result back as a point of the plane. Rect builds on Vector2 for its
 * corners and for the bounds of a point set. The Lerp functions of the structs extrapolate when t
 * leaves [0, 1], while Mathf::Lerp clamps t first.
 */
#pragma once
// Small value types shared by every engine module: vectors, colours, rectangles and the usual
// scalar helpers. Angles at interfaces are in degrees.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the floats, with no tolerance; Mathf::Approximately is the tolerant test
    // for single values.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are merely compared: a distance test against 5 can use 25
    // here.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less come back as zero, which avoids dividing by zero or
        // blowing up rounding noise. Callers therefore can't assume a result of length 1.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D/3D pairs of engines
    // Drops z without notice, so a Vector3 passed where a Vector2 is expected is projected onto
    // the z = 0 plane.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// RGBA colour with float channels in [0, 1].
struct Color {
    // The default colour is opaque white, which leaves a picture unchanged when multiplied by it;
    // use Clear() for a transparent start.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From a 0xRRGGBB value and an alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each byte is shifted down, masked and scaled so that 255 maps to exactly 1. For example
        // 0xFF8000 gives r = 1, g = 128 / 255 = about 0.502 and b = 0. Bits above the low 24 are
        // ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    // Stored as a corner and a size, so changing x or y moves the whole rectangle rather than one
    // edge. xMin and yMin are the lower edges as long as the sizes are not negative.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Counter-clockwise from (xMin, yMin), the order quads are drawn in.
    constexpr std::array<Vector2, 4> Corners() const {
        return {Vector2{xMin(), yMin()}, Vector2{xMax(), yMin()}, Vector2{xMax(), yMax()},
                Vector2{xMin(), yMax()}};
    }
    // The smallest rectangle holding every point (an empty one at the origin when there are none).
    static constexpr Rect Enclosing(std::span<const Vector2> points) {
        if (points.empty()) return {};
        // The bounds start from the first point, not from zero; otherwise points lying all on one
        // side of the origin would give a rectangle stretched to reach it.
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (Vector2 p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // A single point gives a rectangle of zero size at that point, which still Contains it.
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

namespace Mathf {
// std::clamp requires lo <= hi; the behaviour is undefined when they are swapped.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. A descending range works too: from 10 to 0, the
// value 7.5 gives -2.5 / -10 = 0.25.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Wraps an angle difference into [-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and leaves it within one turn, so a single correction
    // is enough. From 350 to 10 the difference is -340, and adding 360 gives the short way round,
    // 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
// Using floor rather than fmod keeps the result non-negative for negative t: Repeat(-1, 3) is -1 +
// 3 = 2. The length must not be zero.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself stops the value from overshooting or oscillating around it on
    // the last step.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative for large values and has an absolute floor of 8e-6, which takes
    // over below a magnitude of 8. Near 1000 it is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Rounds half to even, as the game's balance maths expects.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace Mathf

}  // namespace engine
