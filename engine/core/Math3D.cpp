/*
 * Implements rotations as quaternions and affine transforms as column-major matrices. Angles enter
 * through AngleAxis and Euler, become a quaternion, and TRS turns that with a position and a scale
 * into a matrix. Products apply the right-hand operand first, for quaternions and matrices alike,
 * so a parent goes on the left of its child. Rotating vectors and reading angles back both assume
 * a quaternion of unit length, which AngleAxis produces.
 */
#include "engine/core/Math3D.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Magnitude();
    // An axis with no usable direction gives the identity rotation instead of a division by almost
    // zero.
    if (len < 1e-8f) return {};
    float half = degrees * kDeg2Rad * 0.5f;
    // Dividing by the length here normalizes the axis, so callers may pass one of another length.
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // z first, then x, then y (extrinsic): q = qy * qx * qz.
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative angle such as -1e-6 rounds to exactly 360 in float; this
    // brings it to 0 and keeps the range half open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() above for R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex, ey, ez;
    // With x at 90 degrees up or down, y and z turn about the same line and can't be told apart.
    // The whole turn is given to y and z is set to 0: Euler(90, 30, 10) reads back as about (90,
    // 20, 0), the same rotation. The threshold covers about a quarter of a degree.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    // With u = (x, y, z) and t = 2 (u cross v), this is v + w t + (u cross t), which is cheaper
    // than two quaternion products.
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& r, Vector3 s) {
    Matrix4x4 out;
    // The columns of a rotation matrix are the rotated unit axes. Scaling each column by its own
    // factor afterwards means that scale applies first, then rotation, then translation.
    Vector3 cx = r * Vector3{1, 0, 0}, cy = r * Vector3{0, 1, 0}, cz = r * Vector3{0, 0, 1};
    out.m[0][0] = cx.x * s.x, out.m[0][1] = cx.y * s.x, out.m[0][2] = cx.z * s.x;
    out.m[1][0] = cy.x * s.y, out.m[1][1] = cy.y * s.y, out.m[1][2] = cy.z * s.y;
    out.m[2][0] = cz.x * s.z, out.m[2][1] = cz.y * s.z, out.m[2][2] = cz.z * s.z;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z;
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // The w row is taken as (0, 0, 0, 1), so there is no perspective divide.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Leaves out the translation column, as directions and offsets need.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Rect Matrix4x4::MultiplyRect(const Rect& r) const {
    std::array<Vector2, 4> corners = r.Corners();
    // Each corner widens to a Vector3 with z = 0 and narrows back afterwards. A quarter turn about
    // z takes the rectangle (0, 0, 1, 1) to about (-1, 0, 1, 1).
    for (Vector2& c : corners) c = MultiplyPoint(c);
    return Rect::Enclosing(corners);
}

float Matrix4x4::Determinant3() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) - m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
           m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    float det = Determinant3();
    Matrix4x4 r;
    if (std::fabs(det) < 1e-20f) return r;  // degenerate (zero scale): identity keeps callers finite
    float inv = 1.0f / det;
    // Inverse of the 3x3 part (adjugate / det), stored column-major.
    r.m[0][0] = (m[1][1] * m[2][2] - m[2][1] * m[1][2]) * inv;
    r.m[1][0] = -(m[1][0] * m[2][2] - m[2][0] * m[1][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[2][0] * m[1][1]) * inv;
    r.m[0][1] = -(m[0][1] * m[2][2] - m[2][1] * m[0][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[2][0] * m[0][2]) * inv;
    r.m[2][1] = -(m[0][0] * m[2][1] - m[2][0] * m[0][1]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[1][1] * m[0][2]) * inv;
    r.m[1][2] = -(m[0][0] * m[1][2] - m[1][0] * m[0][2]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[1][0] * m[0][1]) * inv;
    Vector3 t{m[3][0], m[3][1], m[3][2]};
    // The inverse must undo the translation after the inverse 3x3 has been applied, hence the
    // negated product. With scale 2 and translation (4, 0, 0) the inverse has scale 0.5 and
    // translation (-2, 0, 0), so 6 maps back to 1.
    Vector3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x, r.m[3][1] = -it.y, r.m[3][2] = -it.z;
    return r;
}

}  // namespace engine
