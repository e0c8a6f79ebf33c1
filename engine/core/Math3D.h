#pragma once
// Rotations and affine matrices for the transform hierarchy. Euler angles are degrees applied
// about z, then x, then y, so that a pure z angle is the 2D rotation physics uses.
#include "engine/core/Math.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    Vector3 EulerAngles() const;  // each in [0, 360)
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 affine matrix: m[col][row].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The axis-aligned bounds of a rectangle of the z = 0 plane after this matrix.
    Rect MultiplyRect(const Rect& r) const;
    Matrix4x4 InverseAffine() const;
    Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    // Determinant of the upper 3x3: negative when the matrix mirrors.
    float Determinant3() const;
    // Determinant of the x/y part: negative when the plane's picture is mirrored, 0 when flattened.
    float Determinant2() const { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }
};

}  // namespace engine
