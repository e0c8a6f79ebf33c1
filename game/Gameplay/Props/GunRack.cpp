/*
 * Mounts a weapon that collides with the rack on a hinge, then searches, aims and fires for it in
 * every physics step. Equip and Detach change the hinge, the references, isAttach and the drag
 * together, so these stay in agreement. Search renews targetRole at intervals, while Aim and Fire
 * read it each step and do nothing when it is null. Fire keeps the rate and hands over to Shoot,
 * which takes bullets from the pool, prepares them and launches them in a fan.
 */
#include "game/Gameplay/Props/GunRack.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Data/LayerName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "game/Gameplay/Weapons/LauncherBullet.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/AngelUtil.h"

namespace Gameplay::Props {

using Roles::RoleManager;
using Weapons::WeaponBase;

TY_REGISTER(GunRack) {
    type.Base<engine::Behaviour>();
    type.Field("joint", &GunRack::joint);
    type.Field("targetFindInterval", &GunRack::targetFindInterval);
}

namespace {

constexpr float kDegrees = 57.29578f;

float AngleOf(engine::Vector2 v) {
    // The result lies between -180 and 180 degrees, and a zero vector gives 0.
    return std::atan2(v.y, v.x) * kDegrees;
}

}  // namespace

std::vector<float> GunRack::FanAngles(float a, int n) {
    std::vector<float> angles;
    // The offsets are centred on a: three bullets around 0 get -10, 0 and 10, two get -5 and 5.
    // One bullet flies along a itself, and a count of 0 or less gives an empty fan.
    for (int i = 0; i < n; ++i) angles.push_back(a + (static_cast<float>(i) - (n - 1) * 0.5f) * kFanStep);
    return angles;
}

void GunRack::Awake() {
    if (engine::HingeJoint2D* hinge = joint.Get()) {
        // The hinge stays off and without a body until Equip gives it a weapon.
        hinge->SetEnabled(false);
        hinge->SetConnectedBody(nullptr);
    }
    rackRb = GetComponent<engine::Rigidbody2D>();
}

void GunRack::OnDestroy() {
    // The weapon is told while the reference still holds it; an empty rack has nobody to tell.
    if (WeaponBase* weapon = connectedWeapon.Get()) weapon->Detatch();
    connectedWeapon = nullptr;
}

void GunRack::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isAttach || !collision.gameObject) return;
    auto* weapon = collision.gameObject->GetComponent<WeaponBase>();
    // A weapon in someone's hand is not taken from them, and a nailed one stays where it is.
    if (!weapon || !weapon->CanAttachToRack() || weapon->IsHeld()) return;
    if (Roles::RoleWorld::IsNailed(weapon->GetRigidbody())) return;
    Equip(weapon);
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::EquipGun, 1);
}

void GunRack::Equip(WeaponBase* weapon) {
    weapon->OnAttachToRack();
    engine::Rigidbody2D* body = weapon->GetRigidbody();
    if (engine::HingeJoint2D* hinge = joint.Get()) {
        // Automatic anchoring goes off before the anchor is set, so that the hinge keeps the
        // weapon's own origin as its tie point. The hinge is switched on last, once anchor and
        // body are in place.
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedAnchor({0, 0});
        hinge->SetConnectedBody(body);
        hinge->SetEnabled(true);
    }
    connectedWeapon = weapon;
    weaponRb = body;
    isAttach = true;
    if (engine::Rigidbody2D* rack = rackRb.Get()) {
        // The high drag damps the swing of the rack under a mounted weapon; Detach puts the low
        // value back.
        rack->SetLinearDrag(kMountedDrag);
        rack->SetAngularDrag(kMountedDrag);
    }
}

void GunRack::Detach() {
    if (engine::HingeJoint2D* hinge = joint.Get()) {
        hinge->SetEnabled(false);
        hinge->SetConnectedBody(nullptr);
    }
    connectedWeapon = nullptr;
    weaponRb = nullptr;
    targetRole = nullptr;
    isAttach = false;
    if (engine::Rigidbody2D* rack = rackRb.Get()) {
        rack->SetLinearDrag(kLooseDrag);
        rack->SetAngularDrag(kLooseDrag);
    }
}

void GunRack::FixedUpdate() {
    // isAttach still set with an empty reference means the weapon went away while mounted. The
    // rack is cleared here, so that it can take another one.
    if (isAttach && !connectedWeapon) {
        Detach();
        return;
    }
    const float step = engine::Time::deltaTime();
    Search(step);
    Aim();
    Fire(step);
}

void GunRack::Search(float step) {
    if (!connectedWeapon) return;
    targetFindTimer += step;
    // Between two searches the old target is kept, so a nearer enemy is noticed only at the next
    // search.
    if (targetFindTimer < targetFindInterval) return;
    targetFindTimer = 0;
    FindTargetContinious();
}

void GunRack::FindTargetContinious() {
    WeaponBase* weapon = connectedWeapon.Get();
    RoleManager& roles = RoleManager::Instance();
    // Clearing the target is what stops the rack: Aim and Fire both return without one. Since this
    // runs from the timed search, the rack can go on for up to one interval after battle ends.
    if (!weapon || !roles.BattleOn() || roles.DanceOn()) {
        targetRole = nullptr;
        return;
    }
    targetRole = roles.GetNearestSectorEnemy(weapon->transform(),
                                             static_cast<float>(weapon->GetAttackRange()), kSectorAngle);
}

void GunRack::Aim() {
    WeaponBase* weapon = connectedWeapon.Get();
    Roles::Role* target = targetRole.Get();
    engine::Rigidbody2D* body = weaponRb.Get();
    if (!weapon || !target || !body) return;
    engine::Vector2 d = target->GetBodyPosition() - weapon->GetHolderPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two nearly equal positions would divide by almost zero; the zero vector gives the angle 0
    // instead.
    d = length < 1e-5f ? engine::Vector2{0, 0} : d * (1 / length);
    float desired = AngleOf(d);
    // A mirrored weapon points along its negative x axis, so its body must be turned half a circle
    // further: a target at 30 degrees needs a body rotation of 210.
    if (weapon->transform()->localScale().x < 0) desired += 180;
    // The remaining angle itself serves as the turning speed, so the turn slows down as the weapon
    // comes into line.
    body->SetAngularVelocity(Roles::ShortestAngle(body->rotation(), desired));
}

void GunRack::Fire(float step) {
    WeaponBase* weapon = connectedWeapon.Get();
    if (!weapon || !targetRole) return;
    // Time counts only while there is a target; the value is kept when the target is lost.
    fireTimer += step;
    const double speed = weapon->GetAttackSpeed();
    // The test for zero comes first because of the division. An attack speed of 4 gives a shot
    // every 0.25 seconds.
    if (speed <= 0 || fireTimer < 1 / speed) return;
    fireTimer = 0;
    Shoot();
}

void GunRack::Shoot() {
    WeaponBase* weapon = connectedWeapon.Get();
    engine::Rigidbody2D* body = weaponRb.Get();
    const engine::GameObject* bulletTemplate = weapon ? weapon->GetBulletPrefab().Get() : nullptr;
    // Fire has already reset its timer, so a weapon without a bullet template waits a full
    // interval before the next try.
    if (!bulletTemplate || !body) return;
    WeaponShot shot{weapon->GetDamage(), weapon->GetBulletSpeed(), weapon->GetExplosiveRange()};
    const float radians = body->rotation() / kDegrees;
    const engine::Vector2 dir{std::cos(radians), std::sin(radians)};
    float a = AngleOf(dir);
    // Undoes the half turn that Aim adds for a mirrored weapon: a body at 210 degrees gives -150
    // from AngleOf, and adding 180 brings back 30.
    if (weapon->transform()->localScale().x < 0) a += 180;
    engine::Transform* aimStart = weapon->GetAimStart();
    const engine::Vector3 muzzle = aimStart ? aimStart->position() : weapon->transform()->position();
    auto* pool = Core::Managers::PoolManager::Instance();
    for (float angle : FanAngles(a, weapon->GetBulletCount())) {
        engine::GameObject* bullet = pool ? pool->Get(bulletTemplate) : nullptr;
        // A bullet the pool cannot supply is left out; the rest of the fan, the effect, the shell
        // and the sound still follow.
        if (!bullet) continue;
        bullet->SetLayer(Roles::RoleWorld::LayerIndex(Core::Data::LayerName::Bullet_Player));
        // Layer and ignored pairs are set before the launch, so they already hold when the bullet
        // starts to move.
        IgnoreOwnBoard(bullet);
        LaunchBullet(bullet, shot, muzzle, angle);
    }
    const engine::GameObject* effect = weapon->GetShootEffectPrefab().Get();
    auto* particles = Core::Managers::ParticleManager::Instance();
    if (effect && particles && aimStart)
        particles->PlayEffect(effect, aimStart->position(), aimStart->rotation());
    weapon->EjectShell(dir);
    weapon->PlayShootSound();
}

// The muzzle sits in front of the board: a shot would otherwise hit the rack it comes from.
void GunRack::IgnoreOwnBoard(engine::GameObject* bullet) const {
    auto* shot = bullet->GetComponent<engine::Collider2D>();
    if (!shot) return;
    for (engine::Collider2D* board : gameObject()->GetComponents<engine::Collider2D>())
        engine::Physics2D::IgnoreCollision(board, shot);
}

// A rack's shots count as the player's and carry no size factor (1).
bool GunRack::LaunchBullet(engine::GameObject* bullet, const WeaponShot& shot, engine::Vector3 from,
                           float degrees) {
    // The launcher kind is tried first, since its Init also takes the blast range. Init hands over
    // the values before Fire sends the bullet off.
    if (auto* rocket = bullet->GetComponent<Weapons::LauncherBullet>())
        rocket->Init(shot.damage, shot.speed, shot.explosionRadius, 1);
    else if (auto* plain = bullet->GetComponent<Weapons::Bullet>())
        plain->Init(shot.damage, shot.speed, 1);
    // Both kinds are launched through Bullet, so this lookup decides whether the object can be
    // fired.
    auto* fired = bullet->GetComponent<Weapons::Bullet>();
    if (!fired) {
        // Not a bullet: it goes straight back where it came from.
        if (auto* pool = Core::Managers::PoolManager::Instance()) pool->Return(bullet);
        return false;
    }
    fired->Fire(from, Utils::AngelUtil::ToDirection(degrees));
    return true;
}

}  // namespace Gameplay::Props
