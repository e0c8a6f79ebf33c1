/*
 * Turns weapon contacts during a battle into thunder. OnCollisionEnter2D lets the base weapon
 * handle the hit, shows the contact effect under a time limit, and calls Strike if the hammer has
 * an owner and a radius. Strike gathers the roles near the point and damages each through its body
 * part.
 */
#include "game/Gameplay/Weapons/ThunderHammer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"

namespace Gameplay::Weapons {

using Gameplay::Roles::Role;
using Gameplay::Roles::RoleBodyPart;

TY_REGISTER(ThunderHammer) {
    type.Base<WeaponBase>();
    type.Field("aoeRadius", &ThunderHammer::aoeRadius);
    type.Field("thunderHitEffectPrefab", &ThunderHammer::thunderHitEffectPrefab);
    type.Field("thunderAOEHitEffectPrefab", &ThunderHammer::thunderAOEHitEffectPrefab);
    type.Field("hitEffectInterval", &ThunderHammer::hitEffectInterval);
}

void ThunderHammer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    WeaponBase::OnCollisionEnter2D(collision);
    if (!Roles::RoleManager::Instance().BattleOn() || collision.contactCount() == 0) return;
    engine::Vector2 p = collision.GetContact(0).point;
    float now = engine::Time::time();
    auto* fx = Core::Managers::ParticleManager::Instance();
    // Only the effect is held back by the interval. The area strike below runs on every contact
    // that gets this far.
    if (now - lastHitEffectTime > hitEffectInterval) {
        lastHitEffectTime = now;
        if (fx && thunderHitEffectPrefab)
            fx->PlayEffect(thunderHitEffectPrefab.Get(), {p.x, p.y, 0}, engine::Quaternion::Identity());
    }
    if (aoeRadius > 0 && ownerRole) Strike(p);
}

// Reads the holder from ownerRole; the damage is kStrikeDamage and does not come from the weapon
// table.
std::vector<Role*> ThunderHammer::Strike(engine::Vector2 point) {
    std::vector<Role*> struck;
    Role* holder = ownerRole.Get();
    auto* fx = Core::Managers::ParticleManager::Instance();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(point, aoeRadius)) {
        Role* role = c->gameObject()->GetComponentInParent<Role>();
        // Players are passed over whoever holds the hammer, so in an enemy's hands it strikes
        // other enemies only.
        if (!role || role == holder || role->roleType == Roles::ROLE_TYPE::PLAYER) continue;
        // The overlap query returns colliders, and a role can have several limbs in range: three
        // limbs of one enemy still mean one strike.
        if (std::find(struck.begin(), struck.end(), role) != struck.end()) continue;
        engine::Rigidbody2D* bodyRb = role->GetPartRb(Roles::ROLE_BODY_PART_TYPE::BODY);
        auto* body = bodyRb ? bodyRb->gameObject()->GetComponent<RoleBodyPart>() : nullptr;
        // A role whose body part is absent or cannot take damage now is not entered in the list,
        // so it gets neither damage nor an effect.
        if (!body || !body->CanTakeDamage()) continue;
        struck.push_back(role);
        body->TakeDamage(kStrikeDamage, point, {0, 0}, 1);
        if (fx && thunderAOEHitEffectPrefab) {
            float s = engine::Random::Range(0.4f, 0.8f);
            // Damage goes to the body, but the effect sits on the first of the role's colliders
            // that the query returned, at a random 0.4 to 0.8 of full size.
            engine::Vector3 at = c->transform()->position();
            fx->PlayEffect(thunderAOEHitEffectPrefab.Get(), at, engine::Quaternion::Identity(),
                           engine::Vector3{s, s, s});
        }
    }
    return struck;
}

}  // namespace Gameplay::Weapons
