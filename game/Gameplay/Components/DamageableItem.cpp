/*
 * Turns collisions and direct hits into lost health, shows the loss as a crack picture and ends in
 * a single death. OnCollisionEnter2D filters impacts by cooldown and speed and passes the rest to
 * TakeDamage, the one place where health goes down. From there UpdateCracks picks the picture and,
 * at zero health, Die raises OnDeath and decides who removes the object. The last hit's point and
 * force stay stored so that death listeners can read them.
 */
#include "game/Gameplay/Components/DamageableItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Components/DestructibleItem.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Components {

using Utils::GameLogger;

TY_REGISTER(DamageableItem) {
    type.Base<engine::Behaviour>();
    type.Field("maxHealth", &DamageableItem::maxHealth);
    type.Field("Wudi", &DamageableItem::Wudi);
    type.Field("takeCollisionDamage", &DamageableItem::takeCollisionDamage);
    type.Field("collisionThreshold", &DamageableItem::collisionThreshold);
    type.Field("collisionDamageMultiplier", &DamageableItem::collisionDamageMultiplier);
    type.Field("collisionTags", &DamageableItem::collisionTags);
    type.Field("crackSprites", &DamageableItem::crackSprites);
    type.Field("crackOverlay", &DamageableItem::crackOverlay);
    engine::ReflectEvent(type, "OnDeath", &DamageableItem::OnDeath);
}

namespace {

// Trampolines are built elsewhere; they are known by their type name.
bool HasComponentNamed(const engine::GameObject* go, const std::string& name) {
    for (const auto& c : go->Components())
        if (c->GetType() && c->GetType()->name == name) return true;
    return false;
}

}  // namespace

void DamageableItem::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    currentHealth = maxHealth;
    started = true;
    // The overlay starts without a picture; UpdateCracks gives it one once health falls below
    // three quarters.
    if (engine::SpriteRenderer* overlay = crackOverlay.Get()) overlay->SetSprite(nullptr);
    isBlock = GetComponent<PlaceableItem>() != nullptr;
    isBengchuang = HasComponentNamed(gameObject(), "Trampoline");
}

void DamageableItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const double now = engine::Time::unscaledTimeAsDouble();
    // Real time is used, so the cooldown doesn't depend on the game's time scale. It starts only
    // when an impact does damage: one at 5.00 s silences and ignores others until 5.10 s, while a
    // harmless bump never blocks the next hit. The starting value of -1 lets the first impact
    // through.
    if (lastCollisionDamageTime >= 0 && now - lastCollisionDamageTime < COLLISION_DAMAGE_COOLDOWN) return;
    const float speed = collision.relativeVelocity.Magnitude();
    if (speed < collisionThreshold) return;
    if (speed > kCollisionSoundSpeed && !isBlock && !isBengchuang)
        if (auto* audio = Core::Managers::AudioManager::Instance())
            audio->PlaySFX(engine::Random::value() > 0.5f ? Core::Data::AudioName::Collision1
                                                          : Core::Data::AudioName::Collision2);
    // The sound above needs no takeCollisionDamage, so items that impacts can't hurt are still
    // heard. A speed exactly at the threshold passes the earlier test but does no damage.
    if (!takeCollisionDamage || speed <= collisionThreshold) return;
    engine::Vector2 point = collision.contactCount() > 0 ? collision.GetContact(0).point
                                                         : engine::Vector2(transform()->position());
    // The impact speed is the amount: at speed 12 with a multiplier of 1.5 the item loses 18
    // health. The zero force tells DestructibleItem that there is no blow to share out, so debris
    // flies with its own debrisExplosionForce.
    TakeDamage(speed, point, {0, 0}, collisionDamageMultiplier);
    lastCollisionDamageTime = now;
}

// Wudi isn't tested here; it only shows through CanTakeDamage, which callers have to ask first.
// Impacts call this directly, which is why they hurt invincible items too.
void DamageableItem::TakeDamage(float amount, engine::Vector2 hitPoint, engine::Vector2 force,
                                float damageFactor) {
    if (isDead) return;
    // Damage before the first frame counts against full health.
    if (!started) currentHealth = maxHealth, started = true;
    GameLogger::Debug("TakeDamage: " + GameLogger::ToText(amount) + ", " + GameLogger::ToText(hitPoint) +
                      ", " + GameLogger::ToText(force));
    // Stored before Die can run, because DestructibleItem reads both values from inside OnDeath to
    // aim the debris.
    lastHitPoint = hitPoint;
    lastHitForce = force;
    currentHealth -= amount * damageFactor;
    UpdateCracks();
    if (currentHealth <= 0) Die();
}

// Lower health picks a worse picture, capped at the last one available. With three pictures a
// ratio of 0.2 gives 2, 0.4 gives 1 and 0.6 gives 0; from 0.75 up there is none. With a single
// picture, 0.2 gives 0. Ratios below zero, after an overkill hit, count as the worst.
int DamageableItem::CrackIndex(float ratio, int count) {
    if (count <= 0) return -1;
    if (ratio < 0.25f) return std::min(2, count - 1);
    if (ratio < 0.5f) return std::min(1, count - 1);
    if (ratio < 0.75f) return 0;
    return -1;
}

void DamageableItem::UpdateCracks() {
    engine::SpriteRenderer* overlay = crackOverlay.Get();
    if (!overlay || crackSprites.empty()) return;
    // A maxHealth of zero would divide by zero, so it is treated as fully damaged.
    const float ratio = maxHealth != 0 ? currentHealth / maxHealth : 0;
    const int index = CrackIndex(ratio, static_cast<int>(crackSprites.size()));
    if (index >= 0) {
        overlay->SetSprite(crackSprites[static_cast<size_t>(index)].Get());
        KeepOverlayOnTop(overlay);
    }
    GameLogger::Debug("UpdateCracks: " + GameLogger::ToText(ratio) + ", " + std::to_string(index));
}

// Whatever gave the item its place in the draw order (a tap, a map load), the cracks draw with
// it: same layer and order, and as its child they come after it.
void DamageableItem::KeepOverlayOnTop(engine::SpriteRenderer* overlay) const {
    const auto* own = GetComponent<engine::SpriteRenderer>();
    if (!own || own == overlay) return;
    overlay->sortingLayerName = own->sortingLayerName;
    overlay->sortingOrder = own->sortingOrder;
}

void DamageableItem::Die() {
    // Latched before the event, so a listener that damages this item again is turned away at the
    // top of TakeDamage and can't raise OnDeath twice.
    isDead = true;
    OnDeath.Invoke(gameObject()->name);
    // Editor-set listeners own the removal; a breakable item removes itself when it breaks.
    if (OnDeath.GetPersistentEventCount() > 0) return;
    if (!GetComponent<DestructibleItem>()) engine::Object::Destroy(gameObject());
}

}  // namespace Gameplay::Components
