/*
 * Moves a bare-handed chaser by feeding the arm and body swings on each update, then adds a timed
 * hop if its legs are broken. The hop timer belongs to the state and runs only while the character
 * is legless and has a body.
 */
#include "game/Gameplay/Roles/ChasingState.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

void ChasingState::OnUpdate() {
    if (!CanAct(true)) return;
    RoleAIBehavior* ai = aiBehavior.Get();
    ai->UpdateSwingTimer();
    ai->ApplyHandSwing();
    ai->SetEnemyBodySwingArgs();
    LeglessHop(*role, *Target());
}

void ChasingState::LeglessHop(Role& self, const Role& target) {
    engine::Rigidbody2D* body = self.GetPartRb(ROLE_BODY_PART_TYPE::BODY);
    if (!body || !self.IsLegBroken()) return;
    const RoleAIBehavior& ai = *aiBehavior;
    // The update that hops adds no time: with an interval of 1 s and steps of 0.25 s, four updates
    // fill the timer and the fifth hops.
    if (bounceTime < ai.BounceInterval()) {
        bounceTime += engine::Time::deltaTime();
        return;
    }
    bounceTime = 0;
    engine::Vector2 to = target.GetBodyPosition();
    engine::Vector2 from = self.GetBodyPosition();
    Utils::GameLogger::Debug("BodyBounce: targetBodyPos: " + Utils::GameLogger::ToText(to) +
                             ", selfBodyPos: " + Utils::GameLogger::ToText(from));
    float dx = to.x - from.x;
    // Straight above or below the target there is no side to choose, so the hop is purely
    // vertical.
    if (std::fabs(dx) > 0.00001f)
        body->AddForce({dx > 0 ? ai.BounceHorizontalForce() : -ai.BounceHorizontalForce(), 0},
                       engine::ForceMode2D::Impulse);
    body->AddForce({0, ai.BounceVerticalForce()}, engine::ForceMode2D::Impulse);
}

}  // namespace Gameplay::Roles
