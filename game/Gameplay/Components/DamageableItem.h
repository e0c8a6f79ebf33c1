#pragma once
// Health for items that are not characters: hard impacts turn into damage, crack pictures show how
// hurt the item is, and at zero health OnDeath is raised once. Blasts, projectiles, blades and the
// delete tool reach it through IDamageable.
//
// An item dies once: the first damage that empties its health raises OnDeath and latches; later hits
// (a blast over a body with several colliders, a second bullet in the same frame) change nothing,
// so a broken item never breaks into a second set of debris.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"
#include "game/Core/Interfaces/IDamageable.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Gameplay::Components {

class DamageableItem : public engine::Behaviour, public Core::Interfaces::IDamageable {
    TY_TYPE(DamageableItem)
public:
    static constexpr float COLLISION_DAMAGE_COOLDOWN = 0.1f;  // real seconds between impact damages
    static constexpr float kCollisionSoundSpeed = 10;         // impacts faster than this are heard

    float maxHealth = 100;
    bool Wudi = false;  // invincible to blasts and projectiles (impacts still hurt)
    bool takeCollisionDamage = false;
    float collisionThreshold = 10;  // least impact speed that hurts (strictly above)
    float collisionDamageMultiplier = 1;
    std::vector<std::string> collisionTags;                      // kept for templates; no code reads it
    std::vector<engine::AssetRef<engine::Sprite>> crackSprites;  // slight, medium, severe
    engine::Ref<engine::SpriteRenderer> crackOverlay;
    engine::UIEvent<> OnDeath;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void TakeDamage(float amount, engine::Vector2 hitPoint, engine::Vector2 force,
                    float damageFactor) override;
    bool CanTakeDamage() const override { return !Wudi && !isDead; }

    float CurrentHealth() const { return currentHealth; }
    bool IsDead() const { return isDead; }
    engine::Vector2 LastHitPoint() const { return lastHitPoint; }
    engine::Vector2 LastHitForce() const { return lastHitForce; }
    engine::Rigidbody2D* Body() const { return rb.Get(); }

    // The crack picture for a health ratio with `count` pictures: -1 for none.
    static int CrackIndex(float ratio, int count);

private:
    void UpdateCracks();
    void KeepOverlayOnTop(engine::SpriteRenderer* overlay) const;
    void Die();

    float currentHealth = 100;
    bool started = false;
    bool isDead = false;
    engine::Vector2 lastHitPoint;
    engine::Vector2 lastHitForce;
    double lastCollisionDamageTime = -1;  // unscaled seconds; none yet
    engine::Ref<engine::Rigidbody2D> rb;
    bool isBlock = false;
    bool isBengchuang = false;  // a trampoline: its bounces are silent
};

}  // namespace Gameplay::Components
