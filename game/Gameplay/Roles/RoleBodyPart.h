#pragma once
// One limb of a character: its health, the damage it takes (scaled by clothing, the character's
// size and damage reduction), the break that turns it into loose debris that fades away, and the
// touch of a bare-handed enemy that drives contagion.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Gameplay/Roles/RoleTypes.h"

namespace Gameplay::Roles {

class Role;

class RoleBodyPart : public engine::Behaviour, public Core::Interfaces::IDamageable {
    TY_TYPE(RoleBodyPart)
public:
    ROLE_BODY_PART_TYPE bodyPartType = ROLE_BODY_PART_TYPE::BODY;
    bool isBroken = false;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    float CurrentHealth() const { return currentHealth; }
    float MaxHealth() const { return maxHealth; }
    bool CanTakeDamage() const override { return currentHealth > 0; }
    void Init(Role* owner, float health, ROLE_BODY_PART_TYPE type);
    // hitPoint and force are not used: the push of a hit comes from the contact or the attacker.
    void TakeDamage(float amount, engine::Vector2 hitPoint, engine::Vector2 force,
                    float damageFactor) override;
    // Comes loose from the character: joint off, out from under the role, fades away.
    void Break();
    // The damage reduction of the strongest piece worn on this part or below it (0 for none).
    float GetClothingDamageReduction() const;
    void ResetHealth() { currentHealth = maxHealth; }
    // The owning role (null once broken off).
    Role* GetRoleManager() const;
    Role* GetRole() const { return GetRoleManager(); }
    engine::Rigidbody2D* GetRigidbody2D() const { return rb.Get(); }
    engine::SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer.Get(); }

private:
    void KeepClothingOnTop();

    engine::Ref<Role> role;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float currentHealth = 100;
    float maxHealth = 100;
};

}  // namespace Gameplay::Roles
