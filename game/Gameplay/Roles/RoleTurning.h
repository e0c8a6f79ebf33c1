#pragma once
// The one turning rule of ragdolls: balance, arm swings and dances all turn a body part towards a
// world angle by the shortest way, a share of the gap per physics step.
namespace engine {
class Rigidbody2D;
}

namespace Gameplay::Roles {

// The signed angle from `from` to `to`, in (-180, 180] degrees.
float ShortestAngle(float from, float to);

// The share of the gap one turn takes: dt x strength, clamped to 0..1.
inline float TurnShare(float dt, float strength) {
    float t = dt * strength;
    return t < 0 ? 0.0f : t > 1 ? 1.0f : t;
}

// Turns rb towards targetDegrees: the share dt × strength (clamped to 0..1) of the shortest gap,
// through the physics engine's rotate-to (the body stays dynamic). Nothing for no body.
void TurnTowards(engine::Rigidbody2D* rb, float targetDegrees, float strength);

}  // namespace Gameplay::Roles
