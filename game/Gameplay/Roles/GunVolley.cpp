/*
 * Fires one volley from a role's weapon. The right hand's rotation gives the aim, the projectiles
 * are spread in a fan around it from one muzzle point, and each is set up with the weapon's values
 * before it is launched. Flash, animation, shell and sound follow, and finally the recoil pushes
 * the shooter's head. Projectiles come from the pool when there is one.
 */
#include "game/Gameplay/Roles/GunVolley.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "game/Gameplay/Weapons/LauncherBullet.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/AngelUtil.h"

namespace Gameplay::Roles::GunVolley {

using Core::Data::LayerName;
using Utils::AngelUtil;

float FanAngle(float aimDegrees, int i, int n) {
    // Neighbours are 10 degrees apart and the fan is centred on the aim. Aiming at 90, three
    // bullets go to 80, 90 and 100; four go to 75, 85, 95 and 105, with none on the aim itself.
    return aimDegrees + (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 10.0f;
}

namespace {

engine::GameObject* TakeProjectile(engine::GameObject* prefab) {
    if (auto* pool = Core::Managers::PoolManager::Instance()) return pool->Get(prefab);
    // Without a pool, a new object is created under the props container.
    return engine::Instantiate(prefab, RoleWorld::PropsContainer());
}

struct Muzzle {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

Muzzle MuzzleOf(const Weapons::WeaponBase& weapon) {
    const engine::Transform* t = weapon.GetAimStart();
    // A weapon with no aim point fires from its own position.
    if (!t) t = weapon.transform();
    return {t->position(), t->rotation()};
}

void FireOne(const Role& shooter, const Weapons::WeaponBase& weapon, engine::GameObject* prefab,
             engine::Vector3 from, float degrees) {
    engine::GameObject* go = TakeProjectile(prefab);
    if (!go) return;
    bool enemy = shooter.roleType == ROLE_TYPE::ENEMY;
    // Any role that isn't an enemy shoots on the player's bullet layer; a negative index leaves
    // the projectile's layer as it is.
    int layer = RoleWorld::LayerIndex(enemy ? LayerName::Bullet_Enemy : LayerName::Bullet_Player);
    if (layer >= 0) go->SetLayer(layer);
    float factor = shooter.GetScaleDamageFactor();
    // The launcher type is tested first because its setup also needs the explosive range.
    if (auto* rocket = go->GetComponent<Weapons::LauncherBullet>())
        rocket->Init(weapon.GetDamage(), weapon.GetBulletSpeed(), weapon.GetExplosiveRange(), factor);
    else if (auto* bullet = go->GetComponent<Weapons::Bullet>())
        bullet->Init(weapon.GetDamage(), weapon.GetBulletSpeed(), factor);
    // Looked up again for both kinds: a launcher projectile flies off only if it can also be found
    // as a Bullet. Firing comes after Init, which hands over the damage and speed.
    if (auto* bullet = go->GetComponent<Weapons::Bullet>())
        bullet->Fire(from, AngelUtil::ToDirection(degrees));
}

}  // namespace

void Shoot(Role& shooter, Weapons::WeaponBase& weapon) {
    engine::Rigidbody2D* hand = shooter.GetRightHandRb();
    engine::Rigidbody2D* head = shooter.GetHeadRb();
    engine::GameObject* prefab = weapon.GetBulletPrefab().Get();
    // Without a hand, a head or a projectile prefab nothing happens at all, not even the sound or
    // the recoil.
    if (!hand || !head || !prefab) return;
    // The aim lies 90 degrees behind the hand's rotation, so a hand at 90 aims at 0.
    engine::Vector2 v = AngelUtil::ToDirection(hand->rotation() - 90);
    float a = AngelUtil::ToAngle(v);
    // Read once before the loop, so the whole volley and the flash share one origin.
    Muzzle muzzle = MuzzleOf(weapon);
    int n = weapon.GetBulletCount();
    // A bullet count of 0 or less launches nothing, yet the effects and recoil below still run.
    for (int i = 0; i < n; ++i) FireOne(shooter, weapon, prefab, muzzle.position, FanAngle(a, i, n));
    if (engine::GameObject* flash = weapon.GetShootEffectPrefab().Get())
        if (auto* fx = Core::Managers::ParticleManager::Instance())
            fx->PlayEffect(flash, muzzle.position, muzzle.rotation);
    weapon.PlayWeaponAnimation();
    weapon.EjectShell(v);
    weapon.PlayShootSound();
    float force = shooter.GetScaleForceFactor() * static_cast<float>(weapon.GetRecoil());
    // Recoil is horizontal only and opposes the aim: aiming left pushes the head right. Aiming
    // straight up or down counts as aiming right.
    if (force != 0) head->AddForce({v.x < 0 ? force : -force, 0}, engine::ForceMode2D::Impulse);
}

}  // namespace Gameplay::Roles::GunVolley
