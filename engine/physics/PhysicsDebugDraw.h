#pragma once
// Debug drawing data of the physics world for the renderer: the outline of every collider and a
// line for every joint, in world units, coloured by state. Collected only while switched on.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PhysicsDebugShape {
    enum class Kind { Polygon, Circle, Segment };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon corners (closed), or the two ends of a segment
    Vector2 center;               // circles
    float radius = 0;
    float angle = 0;  // circles: the body's angle (radians), for a spoke
    Color color;
};

class PhysicsDebugDraw {
public:
    static bool enabled();
    static void SetEnabled(bool on);
    // Colours: dynamic awake, dynamic asleep, kinematic, static, trigger, joint.
    static constexpr Color kAwake{0.9f, 0.7f, 0.7f, 1};
    static constexpr Color kAsleep{0.6f, 0.6f, 0.6f, 1};
    static constexpr Color kKinematic{0.5f, 0.5f, 0.9f, 1};
    static constexpr Color kStatic{0.5f, 0.9f, 0.5f, 1};
    static constexpr Color kTrigger{0.9f, 0.9f, 0.3f, 1};
    static constexpr Color kJoint{0.3f, 0.9f, 0.9f, 1};
    // Appends the current shapes (nothing while switched off or without a world).
    static void Collect(std::vector<PhysicsDebugShape>& out);
};

}  // namespace engine
