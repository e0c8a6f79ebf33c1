/*
 * Turns hits on a limb into lost health, and a limb with none left into loose debris. The
 * reference to the owning Role steers it all: Awake or Init sets it, TakeDamage and the collision
 * handler do nothing without it, and Break clears it. TakeDamage does not detach the limb itself
 * but asks the role through BreakPart. Touches go the other way, from a player's limb to
 * Role::BeAttacked, which decides whether they count.
 */
#include "game/Gameplay/Roles/RoleBodyPart.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/Core/Interfaces/IWearable.h"
#include "game/Gameplay/Components/FadeOutAnimation.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Utils::GameLogger;

TY_REGISTER(RoleBodyPart) {
    type.Base<engine::Behaviour>();
    type.Field("bodyPartType", &RoleBodyPart::bodyPartType);
    type.EnumNames<ROLE_BODY_PART_TYPE>("bodyPartType", {{"HEAD", ROLE_BODY_PART_TYPE::HEAD},
                                                         {"BODY", ROLE_BODY_PART_TYPE::BODY},
                                                         {"LEFT_HAND", ROLE_BODY_PART_TYPE::LEFT_HAND},
                                                         {"RIGHT_HAND", ROLE_BODY_PART_TYPE::RIGHT_HAND},
                                                         {"LEFT_LEG", ROLE_BODY_PART_TYPE::LEFT_LEG},
                                                         {"RIGHT_LEG", ROLE_BODY_PART_TYPE::RIGHT_LEG}});
}

namespace {

// The shortest text that reads back as the same float ("40", "1.5", "0.25").
std::string Number(float v) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // checked. to_chars writes no terminating zero, hence the string is built from the range up to
    // res.ptr.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

}  // namespace

void RoleBodyPart::Awake() {
    // An owner already given by Init is kept; the search up the hierarchy serves limbs that have
    // none yet.
    if (!role) role = GetComponentInParent<Role>(true);
    rb = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer)
        GameLogger::Error("[RoleBodyPart] " + gameObject()->name + " 没有 SpriteRenderer 组件");
}

// Starts the limb at full health. The same value becomes the maximum that ResetHealth later
// returns to.
void RoleBodyPart::Init(Role* owner, float health, ROLE_BODY_PART_TYPE type) {
    role = owner;
    bodyPartType = type;
    maxHealth = health;
    currentHealth = health;
}

Role* RoleBodyPart::GetRoleManager() const {
    return role.Get();
}

// The strongest piece counts: a decoration without protection worn beside armour (a sparkle on a
// helmeted head) leaves the armour's protection whole.
float RoleBodyPart::GetClothingDamageReduction() const {
    // Starting from 0 gives an unclothed limb no reduction and keeps a negative value from
    // counting.
    float best = 0;
    for (auto* wearable : gameObject()->GetComponentsInChildren<Core::Interfaces::IWearable>(true))
        best = std::max(best, wearable->DamageReduction());
    return best;
}

// All factors multiply, so each reduction works on what the others leave. A hit of 20 with
// damageFactor 1.5, clothing 0.5, size factor 1 and role reduction 0.2 costs 20 * 1.5 * 0.5 * 1 *
// 0.8 = 12. A limb at 10 then stands at -2 and breaks; health is not clamped at 0.
void RoleBodyPart::TakeDamage(float amount, engine::Vector2, engine::Vector2, float damageFactor) {
    Role* owner = role.Get();
    if (!owner) return;
    float c = GetClothingDamageReduction();
    float d = owner->GetScaleDefenseFactor();
    float r = owner->DamageReduction();
    float finalDamage = amount * damageFactor * (1 - c) * d * (1 - r);
    GameLogger::Debug("[RoleBodyPart] TakeDamage: " + Number(finalDamage) + " - " + Number(amount) + " - " +
                      Number(damageFactor) + " - " + Number(c) + " - " + Number(d) + " - " + Number(r));
    currentHealth -= finalDamage;
    if (currentHealth <= 0 && role) owner->BreakPart(bodyPartType);
}

void RoleBodyPart::Break() {
    // A second call must not detach the limb again or add another fade.
    if (isBroken) return;
    isBroken = true;
    if (auto* joint = GetComponent<engine::HingeJoint2D>()) joint->SetEnabled(false);
    // Out from under the role (so the role's own destruction does not take it); to the scene's
    // root when there is no props container.
    transform()->SetParent(RoleWorld::PropsContainer(), true);
    // From here on the limb takes no damage and passes on no touches, and the enemy searches of
    // RoleManager, which go through GetRole, no longer find a role by it.
    role = nullptr;
    // Debris falls even when the role had its physics off for a size change.
    if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(true);
    auto* fade = gameObject()->AddComponent<Components::FadeOutAnimation>();
    fade->SetFadeOutParams(1.5f, 0.5f);
    fade->StartFadeOut();
    RoleWorld::BreakRopes(rb.Get());
    RoleWorld::BreakNails(rb.Get());
    KeepClothingOnTop();
}

// A garment stays drawn over the loose limb it sits on.
void RoleBodyPart::KeepClothingOnTop() {
    engine::SpriteRenderer* own = spriteRenderer.Get();
    if (!own) return;
    for (auto* wearable : gameObject()->GetComponentsInChildren<Core::Interfaces::IWearable>(true)) {
        // IWearable is a separate interface, so a cast across to Component is needed to reach the
        // garment's renderer. Wearables without one are skipped.
        auto* component = dynamic_cast<engine::Component*>(wearable);
        auto* garment = component ? component->GetComponent<engine::SpriteRenderer>() : nullptr;
        // A limb drawn at order 5 puts its garments at 6; several garments on one limb share that
        // order.
        if (garment) garment->sortingOrder = own->sortingOrder + 1;
    }
}

// Handled from the player's side only, so a contact is not counted again by the enemy's limb.
// Several limbs may report a touch at the same moment; the cooldown in BeAttacked lets one of them
// count.
void RoleBodyPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Role* owner = role.Get();
    if (!owner || owner->roleType != ROLE_TYPE::PLAYER || !RoleManager::Instance().BattleOn()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->GetLayer() != RoleWorld::LayerIndex(Core::Data::LayerName::Enemy)) return;
    auto* otherPart = other->GetComponent<RoleBodyPart>();
    // A broken-off enemy limb can still be on the enemy layer, but it has no role and so infects
    // nobody.
    Role* enemy = otherPart ? otherPart->GetRole() : nullptr;
    if (enemy && enemy->CanInjectPlayer()) owner->BeAttacked(enemy);
}

}  // namespace Gameplay::Roles
