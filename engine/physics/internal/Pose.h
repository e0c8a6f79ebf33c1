#pragma once
// Internal to engine/physics. How a transform's world matrix maps to a body pose and back.
//
// A body's frame is the transform's world matrix without its scale: the world position and the
// visual angle of the object's y axis. Mirroring (a negative determinant) is kept in the shapes,
// which are built in that frame, so a body under a parent of scale x -1 turns the way the picture
// turns. Writing a pose back accounts for a mirrored parent, whose children turn the other way.
#include <cstdint>

#include "engine/core/Math3D.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class Transform;

struct Pose2 {
    Vector2 position;
    float angle = 0;   // radians
    Affine2 frame;     // the rest of the world matrix in the body frame: scale, mirroring, shear
    float mirror = 1;  // -1 when the world matrix mirrors
    float worldZ = 0;  // the transform's world z, kept when writing the pose back
};

Pose2 ReadPose(const Transform& t);

// The map from `child`'s own space into the frame of `body` (a transform at or above it).
Affine2 RelativeAffine(const Transform& child, const Pose2& body);

// Writes a body pose to a transform without notifying it. Remembers the last parent's values, so
// that siblings written one after another share the work.
class PoseWriter {
public:
    void Write(Transform& t, Vector2 position, float worldZ, float angleRadians);

private:
    const Transform* parent_ = nullptr;
    uint64_t parentVersion_ = 0;
    Matrix4x4 parentInverse_;
    float parentVisual_ = 0;  // degrees
    float parentMirror_ = 1;
};

// Shortest signed difference b - a of two angles in radians, in [-pi, pi].
float DeltaRadians(float a, float b);

}  // namespace engine
