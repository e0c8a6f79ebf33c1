// WeaponBase: contacts (being taken, melee hits) and the per-shot effects (shell, sound).
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Math3D.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Core::Data::AudioName;
using Core::Data::LayerName;
using Gameplay::Roles::RoleWorld::LayerIndex;
using Utils::GameLogger;

namespace {

// Degrees in [0, 360).
float AngleOf(engine::Vector2 v) {
    // atan2 gives -180 to 180, so a negative angle is moved up one turn: a vector pointing
    // straight down reads -90 and becomes 270.
    float a = std::atan2(v.y, v.x) * engine::kRad2Deg;
    return a < 0 ? a + 360.0f : a;
}

engine::Vector2 DirectionOf(float degrees) {
    float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void WeaponBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    int layer = other->GetLayer();
    // Only contacts with the two character layers count, for taking a weapon as well as for
    // hitting with one; ground and props end here.
    if (layer != LayerIndex(LayerName::Player) && layer != LayerIndex(LayerName::Enemy)) return;
    // Both references must be live for the weapon to count as held. With either one gone, the
    // touch is treated as a chance to be picked up.
    if (!ownerRole || !curConnectedSlot) {
        OnTouchRole(collision);
        return;
    }
    if (!IsMelee()) {
        GameLogger::Debug("ownerRole == " + ownerRole->gameObject()->name +
                          " || weaponData == " + (weaponData ? weaponData->name : std::string("null")) +
                          " || weaponData.type == Gun");
        return;
    }
    if (!Roles::RoleManager::Instance().BattleOn()) return;
    GameLogger::Debug("近战武器击中角色: " + other->name);
    double now = engine::WallClock::NowSecondsPrecise();
    // One cooldown covers the whole weapon, not each limb, so a swing that touches several limbs
    // at once lands a single hit. With the default 0.2, a hit at 10.0 s drops a contact at 10.15 s
    // and lets one at 10.25 s through. The very low starting value of lastAttackTime lets the
    // first hit pass.
    if (now - lastAttackTime < attackCooldown) return;
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(AudioName::Hit);
    // Stamped before the target is examined, so a blow on something that can't take damage uses up
    // the cooldown too.
    lastAttackTime = now;
    MeleeDamage(collision, true);
}

// A loose weapon that touches a bare-handed character's limb goes into its hand, unless a nail
// holds it down.
void WeaponBase::OnTouchRole(const engine::Collision2D& collision) {
    if (IsInert()) return;
    auto* part = collision.gameObject->GetComponent<Roles::RoleBodyPart>();
    Roles::Role* role = part ? part->GetRole() : nullptr;
    // A role is found only through a body part on the touched object, and one that already has a
    // weapon keeps it.
    if (!role || role->EquippedWeapon()) return;
    if (Roles::RoleWorld::IsNailed(weaponRb.Get())) return;
    role->EquipWeapon(this, false);
}

// The blow runs from the weapon's aim point to the nearest point of the struck collider. That
// point places the damage, the effect and the push, and the line between the two gives the push
// its direction.
void WeaponBase::MeleeDamage(const engine::Collision2D& collision, bool hasOwner) {
    engine::Vector2 from = GetAimPosition();
    engine::Collider2D* struck = collision.collider;
    engine::Vector2 p = struck ? struck->ClosestPoint(from) : from;
    engine::Vector2 d = (p - from).Normalized();
    Roles::Role* holder = ownerRole.Get();
    // When the two points coincide there is no direction and the push would vanish, so the
    // holder's facing, the sign of its x scale, is used instead.
    if (d == engine::Vector2{} && hasOwner && holder)
        d = {holder->transform()->localScale().x < 0 ? -1.0f : 1.0f, 0};
    float amount = GetDamage();
    auto* target = collision.gameObject->GetComponent<Core::Interfaces::IDamageable>();
    if (target && target->CanTakeDamage()) {
        target->TakeDamage(amount, p, {0, 0}, holder ? holder->GetScaleDamageFactor() : 1.0f);
        if (auto* fx = Core::Managers::ParticleManager::Instance()) {
            // The effect is turned to the first contact's normal, or left at 0 degrees when the
            // collision carries no contact points.
            float angle = collision.contactCount() > 0 ? AngleOf(collision.GetContact(0).normal) : 0;
            fx->PlayMeleeHitEnemy({p.x, p.y, 0}, engine::Quaternion::Euler({0, 0, angle}));
        }
    }
    // The blow pushes the limb whether or not it still takes damage.
    auto* part = struck ? struck->GetComponent<Roles::RoleBodyPart>() : nullptr;
    // The impulse is as large as the weapon's damage, so a stronger weapon also pushes harder.
    // Applying it at the struck point rather than the centre can make the limb spin.
    if (engine::Rigidbody2D* rb = part ? part->GetRigidbody2D() : nullptr)
        rb->AddForceAtPosition(d * amount, p, engine::ForceMode2D::Impulse);
}

float WeaponBase::ShellEjectionAngle(engine::Vector2 direction) {
    // A shot to the right at 0 degrees gives 120, and one to the left at 180 gives 60, so both
    // shells rise and fly back. A vertical shot takes the second branch. The result may leave the
    // 0 to 360 range, which the sine and cosine in DirectionOf don't mind.
    return AngleOf(direction) + (direction.x > 0 ? 120.0f : -120.0f);
}

void WeaponBase::EjectShell(engine::Vector2 direction) {
    engine::GameObject* prefab = bulletShellPrefab.Get();
    engine::Transform* port = bulletShellTransform.Get();
    if (!prefab || !port) return;
    auto* pool = Core::Managers::PoolManager::Instance();
    // The pool is used when there is one; otherwise a new shell is made under the props container.
    engine::GameObject* shell =
        pool ? pool->Get(prefab) : engine::Instantiate(prefab, Roles::RoleWorld::PropsContainer());
    if (!shell) return;
    engine::Vector3 at = port->position();
    float z = port->eulerAngles().z;
    auto* rb = shell->GetComponent<engine::Rigidbody2D>();
    // A shell without a body can't be thrown, so it is only placed at the port.
    if (!rb) {
        shell->transform()->SetPosition(at);
        shell->transform()->SetEulerAngles({0, 0, z});
        return;
    }
    rb->SetPosition({at.x, at.y});
    rb->SetRotation(z);
    rb->AddForce(DirectionOf(ShellEjectionAngle(direction)) * 5.0f, engine::ForceMode2D::Impulse);
    // The range spans zero, so shells tumble either way and at varying speed.
    rb->AddTorque(static_cast<float>(engine::Random::Range(-100, 100)), engine::ForceMode2D::Impulse);
}

// Several ids may share one sound, and an id not listed here makes PlayShootSound stay silent.
std::optional<AudioName> WeaponBase::ShotSoundOf(int32_t weaponId) {
    switch (weaponId) {
        case 1:
            return AudioName::Pistol;
        case 2:
            return AudioName::Rifle;
        case 3:
            return AudioName::Sniper;
        case 4:
            return AudioName::Shotgun;
        case 5:
            return AudioName::Grenade;
        case 6:
        case 7:
        case 8:
            return AudioName::ArrowShot;
        case 16:  // the submachine gun rattles like a rifle
            return AudioName::Rifle;
        default:
            return std::nullopt;
    }
}

void WeaponBase::PlayShootSound() const {
    if (!weaponData) return;
    auto sound = ShotSoundOf(weaponData->id);
    auto* audio = Core::Managers::AudioManager::Instance();
    if (sound && audio) audio->PlaySFX(*sound);
}

}  // namespace Gameplay::Weapons
