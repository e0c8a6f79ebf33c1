#include "game/Gameplay/Roles/RoleTurning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Roles {

float ShortestAngle(float from, float to) {
    // A positive remainder: std::fmod keeps the sign of a negative difference.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void TurnTowards(engine::Rigidbody2D* rb, float targetDegrees, float strength) {
    if (!rb) return;
    float a = rb->rotation();
    float t = TurnShare(engine::Time::deltaTime(), strength);
    rb->MoveRotation(a + t * ShortestAngle(a, targetDegrees));
}

}  // namespace Gameplay::Roles
