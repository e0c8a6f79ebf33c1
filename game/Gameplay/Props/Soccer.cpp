/*
 * Turns a touch by a character's limb into a kick, setting the ball's velocity outright and
 * pushing the character's body towards the same side.
 */
#include "game/Gameplay/Props/Soccer.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"

namespace Gameplay::Props {

TY_REGISTER(Soccer) {
    type.Base<engine::Behaviour>();
    type.Field("ballKickSpeed", &Soccer::ballKickSpeed);
    type.Field("ballUpwardAngle", &Soccer::ballUpwardAngle);
    type.Field("playerJumpForwardForce", &Soccer::playerJumpForwardForce);
    type.Field("playerJumpUpForce", &Soccer::playerJumpUpForce);
}

void Soccer::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void Soccer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    const auto* limb = collision.gameObject->GetComponent<Roles::RoleBodyPart>();
    Roles::Role* role = limb ? limb->GetRole() : nullptr;
    if (!role) return;
    // The side is 1 when the ball is right of the limb, otherwise -1, also when both share the
    // same x.
    const float side = transform()->position().x > limb->transform()->position().x ? 1.0f : -1.0f;
    const float angle = ballUpwardAngle * std::numbers::pi_v<float> / 180;
    // At speed 15 and 35 degrees, a kick to the left gives about (-12.3, 8.6).
    if (engine::Rigidbody2D* ball = rb.Get())
        ball->SetVelocity({ballKickSpeed * std::cos(angle) * side, ballKickSpeed * std::sin(angle)});
    if (engine::Rigidbody2D* body = role->GetPartRb(Roles::ROLE_BODY_PART_TYPE::BODY)) {
        // Clearing the horizontal speed keeps a run-up from adding to the hop, while the vertical
        // speed is kept and the impulse adds to it.
        body->SetVelocity({0, body->velocity().y});
        body->AddForce({side * playerJumpForwardForce, playerJumpUpForce}, engine::ForceMode2D::Impulse);
    }
}

}  // namespace Gameplay::Props
