/*
 * Converts between a world matrix and a body pose without scale. Reading takes the angle from the
 * matrix's y axis and turns the axes back by it, which leaves scale, mirroring and shear in an
 * affine frame. Writing goes through the inverse of the parent's matrix, kept between calls until
 * the parent or its version changes.
 */
#include "engine/physics/internal/Pose.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

Vector2 Rotate(Vector2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Visual angle (radians) and mirror sign of a world matrix's 2D part.
void Decompose(const Matrix4x4& m, const Transform& t, float& angle, float& mirror) {
    Vector2 c0{m.m[0][0], m.m[0][1]}, c1{m.m[1][0], m.m[1][1]};
    mirror = m.Determinant2() < 0 ? -1.0f : 1.0f;
    if (c1.SqrMagnitude() > 1e-12f) {
        // A y axis turned by t points along (-sin t, cos t), so (-1, 0) gives atan2(1, 0), 90
        // degrees.
        angle = std::atan2(-c1.x, c1.y);
    } else if (c0.SqrMagnitude() > 1e-12f) {
        angle = mirror < 0 ? std::atan2(-c0.y, -c0.x) : std::atan2(c0.y, c0.x);
    } else {
        angle = t.eulerAngles().z * kDeg2Rad;  // scaled to nothing: only the rotation is left
    }
}

}  // namespace

float DeltaRadians(float a, float b) {
    // fmod leaves less than one full turn either way, so one correction is enough: from 3 to -3, d
    // is -6 and becomes about 0.28.
    float d = std::fmod(b - a, 2.0f * kPi);
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    return d;
}

Pose2 ReadPose(const Transform& t) {
    const Matrix4x4& m = t.localToWorldMatrix();
    Pose2 pose;
    pose.position = {m.m[3][0], m.m[3][1]};
    pose.worldZ = m.m[3][2];
    Decompose(m, t, pose.angle, pose.mirror);
    float c = std::cos(-pose.angle), s = std::sin(-pose.angle);
    // Scale (-2, 3) turned by 90 degrees has axes (0, -2) and (-3, 0); turned back they are (-2,
    // 0) and (0, 3).
    pose.frame.c0 = Rotate({m.m[0][0], m.m[0][1]}, c, s);
    pose.frame.c1 = Rotate({m.m[1][0], m.m[1][1]}, c, s);
    pose.frame.t = {};
    return pose;
}

Affine2 RelativeAffine(const Transform& child, const Pose2& body) {
    const Matrix4x4& m = child.localToWorldMatrix();
    float c = std::cos(-body.angle), s = std::sin(-body.angle);
    Affine2 a;
    a.c0 = Rotate({m.m[0][0], m.m[0][1]}, c, s);
    a.c1 = Rotate({m.m[1][0], m.m[1][1]}, c, s);
    a.t = Rotate(Vector2{m.m[3][0], m.m[3][1]} - body.position, c, s);
    return a;
}

void PoseWriter::Write(Transform& t, Vector2 position, float worldZ, float angleRadians) {
    float degrees = angleRadians * kRad2Deg;
    const Transform* parent = t.parent();
    if (!parent) {
        t.SetLocalPoseSilently({position.x, position.y, worldZ}, degrees);
        return;
    }
    if (parent != parent_ || parent->worldVersion() != parentVersion_) {
        float a = 0, mirror = 1;
        const Matrix4x4& m = parent->localToWorldMatrix();
        Decompose(m, *parent, a, mirror);
        parent_ = parent;
        parentVersion_ = parent->worldVersion();
        parentInverse_ = m.InverseAffine();
        parentVisual_ = a * kRad2Deg;
        parentMirror_ = mirror;
    }
    // The local angle that gives this visual angle: a mirrored parent turns its children the
    // other way.
    float local = parentMirror_ * (degrees - parentVisual_);
    // Under a mirrored parent at 30 degrees, a body at 50 gets the local angle -20.
    t.SetLocalPoseSilently(parentInverse_.MultiplyPoint({position.x, position.y, worldZ}), local);
}

}  // namespace engine
