/*
 * Carries a weapon between three states: held in a slot, loose in the world and hung on a rack.
 * Awake caches components, table data and the original mass, which the getters and the state
 * changes rely on. Attach stores sorting, parent and facing before it changes them, and Detatch
 * puts sorting, parent and mass back. A single timer, weaponLayerTimer, makes a dropped weapon
 * collidable again, and each state change cancels it first. Scale changes go through
 * SetFacingScale, so a subclass can resize the weapon in ScaleFor.
 */
#include "game/Gameplay/Weapons/WeaponBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/Core/Data/Constant.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Core::Data::LayerName;
using Gameplay::Roles::RoleWorld::LayerIndex;
using Utils::GameLogger;

TY_REGISTER(WeaponBase) {
    type.Base<engine::Behaviour>();
    type.Field("holderAnchor", &WeaponBase::holderAnchor);
    type.Field("bulletPrefab", &WeaponBase::bulletPrefab);
    type.Field("bulletShellPrefab", &WeaponBase::bulletShellPrefab);
    type.Field("shootEffectPrefab", &WeaponBase::shootEffectPrefab);
    type.Field("cfgId", &WeaponBase::cfgId);
    type.Field("canAttachToRack", &WeaponBase::canAttachToRack);
    type.Field("canAttachToPlayer", &WeaponBase::canAttachToPlayer);
    type.Field("canAttachToEnemy", &WeaponBase::canAttachToEnemy);
    type.Field("rightScale", &WeaponBase::rightScale);
    type.Field("leftScale", &WeaponBase::leftScale);
    type.Field("scale1", &WeaponBase::scale1);
    type.Field("attackCooldown", &WeaponBase::attackCooldown);
}

namespace {

// Zero counts as positive, so a collapsed scale still yields a usable facing of 1.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

// A cfgId absent from the table is logged and leaves weaponData empty; the numeric getters then
// return 0 and the type reads as Gun. The mass is kept because OnAttachToRack overwrites it and
// Detatch needs the original.
void WeaponBase::Awake() {
    weaponRb = GetComponent<engine::Rigidbody2D>();
    weaponCollider = GetComponent<engine::Collider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    sortingGroup = GetComponent<engine::SortingGroup>();
    aimStart = transform()->Find("Aim");
    bulletShellTransform = transform()->Find("BulletShell");
    if (const Core::Data::WeaponData* data = Core::Data::WeaponDataManager::GetWeaponData(cfgId))
        weaponData = *data;
    else
        GameLogger::Error("[WeaponBase] " + gameObject()->name + " 的 cfgId " + std::to_string(cfgId) +
                          " 在武器表中不存在，武器不可用");
    if (engine::Rigidbody2D* rb = weaponRb.Get()) originMass = rb->mass();
}

// The layer timer's callback uses this, so it must not outlive the weapon.
void WeaponBase::OnDestroy() {
    CancelWeaponLayerTimer();
}

Roles::Role* WeaponBase::OwnerRole() const {
    return ownerRole.Get();
}

// ---------------------------------------------------------------------------------------------
// Numbers

Core::Data::WeaponType WeaponBase::GetWeaponType() const {
    return weaponData ? weaponData->type : Core::Data::WeaponType::Gun;
}

float WeaponBase::GetDamage() const {
    return weaponData ? static_cast<float>(weaponData->damage) : 0;
}

double WeaponBase::GetAttackSpeed() const {
    return weaponData ? weaponData->speed : 0;
}

double WeaponBase::GetAttackRange() const {
    return weaponData ? weaponData->range : 0;
}

double WeaponBase::GetRecoil() const {
    return weaponData ? weaponData->recoil : 0;
}

int WeaponBase::GetBulletCount() const {
    return weaponData ? weaponData->bulletCount : 0;
}

float WeaponBase::GetExplosiveRange() const {
    return weaponData ? static_cast<float>(weaponData->explosionRange) : 0;
}

float WeaponBase::GetBulletSpeed() const {
    return weaponData ? static_cast<float>(weaponData->bulletSpeed) : 0;
}

engine::Vector2 WeaponBase::GetAimPosition() const {
    if (engine::Rigidbody2D* rb = weaponRb.Get()) return rb->position();
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

// Measures from grip to muzzle in the plane, so a muzzle 3 across and 4 up from the grip has a
// reach of 5 to compare with kLongGunReach. Without an anchor the weapon's origin stands in for
// the grip. Both positions are local to their parents, so the anchor has to be a direct child of
// the weapon, as "Aim" is.
bool WeaponBase::IsLongGun() const {
    engine::Transform* muzzle = aimStart.Get();
    if (!weaponData || IsMelee() || !muzzle) return false;
    // In the weapon's own units, so the answer does not change with the holder's size.
    engine::GameObject* anchor = holderAnchor.Get();
    engine::Vector3 grip = anchor ? anchor->transform()->localPosition() : engine::Vector3{};
    engine::Vector3 d = muzzle->localPosition() - grip;
    return std::sqrt(d.x * d.x + d.y * d.y) > kLongGunReach;
}

engine::Vector2 WeaponBase::GetHolderPosition() const {
    engine::GameObject* anchor = holderAnchor.Get();
    engine::Vector3 p = (anchor ? anchor->transform() : transform())->position();
    return {p.x, p.y};
}

// ---------------------------------------------------------------------------------------------
// Sorting and layers

void WeaponBase::RememberSorting() {
    // A sorting group takes precedence over the sprite renderer. SetSorting chooses in the same
    // order, so the values saved here go back to the component they came from.
    if (engine::SortingGroup* group = sortingGroup.Get()) {
        originSortingOrder = group->sortingOrder;
        originSortingLayerName = group->sortingLayerName;
    } else if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
        originSortingOrder = r->sortingOrder;
        originSortingLayerName = r->sortingLayerName;
    }
}

void WeaponBase::SetSorting(int order, const std::string& layerName) {
    if (engine::SortingGroup* group = sortingGroup.Get()) {
        group->sortingOrder = order;
        group->sortingLayerName = layerName;
    } else if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
        r->sortingOrder = order;
        r->sortingLayerName = layerName;
    }
}

// A negative index is ignored and the weapon keeps its present layer.
void WeaponBase::SetLayer(int layer) {
    if (layer >= 0) gameObject()->SetLayer(layer);
}

// Does nothing unless the weapon has both a holder and a slot. A held gun goes on the Air layer,
// while a melee weapon goes on the layer of its holder's side, which decides whom the blade can
// touch.
void WeaponBase::RefreshHolderLayer() {
    Roles::Role* holder = ownerRole.Get();
    if (!holder || !curConnectedSlot) return;
    if (!IsMelee()) {
        SetLayer(LayerIndex(LayerName::Air));
        return;
    }
    bool enemy = holder->roleType == Roles::ROLE_TYPE::ENEMY;
    SetLayer(LayerIndex(enemy ? LayerName::Melee_Enemy : LayerName::Melee_Player));
}

// The argument is a facing scale, not a final size; ScaleFor turns it into what is applied.
void WeaponBase::SetFacingScale(engine::Vector3 facingScale) {
    transform()->SetLocalScale(ScaleFor(facingScale));
}

void WeaponBase::CancelWeaponLayerTimer() {
    engine::CancelInvoke(weaponLayerTimer);
    weaponLayerTimer = {};
}

// ---------------------------------------------------------------------------------------------
// Held, released, racked

void WeaponBase::Attach(engine::Transform* slot, Roles::Role* role, int sortingInLayer) {
    // A null slot changes nothing: the weapon stays as it was, with its owner and timer untouched.
    if (!slot) return;
    GameLogger::Debug("装备武器: " + gameObject()->name);
    // A timer still running from a recent drop would move the held weapon to the Weapon layer.
    CancelWeaponLayerTimer();
    ownerRole = role;
    // Taken from the sign of the holder's x scale at pick-up and kept for TurnRight and TurnLeft.
    // A weapon attached without a role counts as facing right.
    isRight = !role || role->transform()->localScale().x > 0;
    // Has to come before SetSorting below, or Detatch would restore the held sorting instead of
    // the loose one.
    RememberSorting();
    originParent = transform()->parent();
    curConnectedSlot = slot;
    engine::Rigidbody2D* rb = weaponRb.Get();
    if (rb) {
        // Simulation stays off while the weapon is reparented, scaled and moved, and any motion
        // left from falling is cleared.
        rb->SetSimulated(false);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    // A blade is held across the hand, a gun along the arm.
    slot->SetLocalEulerAngles({0, 0, IsMelee() ? 0.0f : -90.0f});
    transform()->SetParent(slot, true);
    // Scaling moves the holder anchor, so it has to be done before AlignToSlot measures the
    // anchor's offset.
    SetFacingScale(rightScale);
    SetSorting(sortingInLayer,
               Core::Data::Constant::GetSortingLayerName(Core::Data::SortingLayerName::Ragdoll));
    RefreshHolderLayer();
    if (holderAnchor) AlignToSlot(true);
    if (rb) {
        rb->SetGravityScale(0);
        // A kinematic body is not moved by forces, so the weapon stays with the hand while its
        // collider remains active.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetSimulated(true);
    }
    Roles::RoleWorld::BreakRopes(rb);
}

// Puts the grip on the slot: the weapon takes the slot's rotation (when asked) and is moved so
// that its holder anchor sits on the slot's position.
void WeaponBase::AlignToSlot(bool rotate) {
    engine::Transform* slot = curConnectedSlot.Get();
    engine::GameObject* anchor = holderAnchor.Get();
    if (!slot || !anchor) return;
    if (rotate) transform()->SetLocalEulerAngles({0, 0, 0});
    // Measured after the rotation is reset, since turning the weapon moves the anchor. With the
    // weapon at (5, 2), the anchor at (6, 2) and the slot at (3, 3), the offset is (1, 0); the
    // weapon moves to (2, 3) and the anchor lands on (3, 3).
    engine::Vector3 offset = anchor->transform()->position() - transform()->position();
    transform()->SetPosition(slot->position() - offset);
}

// Relies on the sorting and parent saved by the last attach. The new parent is set before the
// scale is read, because keeping the world pose can change the local scale.
void WeaponBase::Detatch() {
    GameLogger::Debug("卸载武器: " + gameObject()->name);
    CancelWeaponLayerTimer();
    SetSorting(originSortingOrder, originSortingLayerName);
    SetLayer(LayerIndex(LayerName::Air));
    transform()->SetParent(originParent.Get(), true);
    engine::Vector3 s = transform()->localScale();
    // Keeps only the direction: a local scale of (-1.4, 1.4, 1) becomes the facing (-1, 1, 1), so
    // size picked up from the holder is dropped but mirroring stays.
    SetFacingScale({Sign(s.x), Sign(s.y), 1});
    curConnectedSlot = nullptr;
    ownerRole = nullptr;
    if (engine::Rigidbody2D* rb = weaponRb.Get()) {
        rb->SetGravityScale(1);
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Undoes the light mass a rack may have given it.
        rb->SetMass(originMass);
    }
    // A short while on a layer that touches nothing lets it fall clear of the character that
    // dropped it before it can be taken again.
    weaponLayerTimer = engine::Invoke(this, 0.1f, engine::TimeClock::Realtime, [this] {
        weaponLayerTimer = {};
        SetLayer(LayerIndex(LayerName::Weapon));
    });
}

// Sets neither an owner nor a slot, so a racked weapon does not gain a holder. It hangs level and
// weightless at its present position, and the mass of 0.1 lasts until Detatch restores the
// original.
void WeaponBase::OnAttachToRack() {
    GameLogger::Debug("机架装备武器: " + gameObject()->name);
    CancelWeaponLayerTimer();
    SetLayer(LayerIndex(LayerName::Air));
    originParent = transform()->parent();
    engine::Rigidbody2D* rb = weaponRb.Get();
    if (rb) rb->SetSimulated(false);
    Roles::RoleWorld::BreakRopes(rb);
    engine::Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, 0});
    // Without a rigidbody the weapon is only levelled and put on the Air layer.
    if (!rb) return;
    rb->SetMass(0.1f);
    rb->SetGravityScale(0);
    rb->SetRotation(0);
    rb->SetAngularVelocity(0);
    rb->SetSimulated(true);
}

// rightScale belongs to the facing the weapon was picked up in, not to the right as such. Taken
// facing right, turning right gives rightScale and turning left the other scale; taken facing
// left, the two swap. The other scale is scale1 for melee weapons and leftScale for the rest.
void WeaponBase::TurnRight() {
    engine::Vector3 other = IsMelee() ? scale1 : leftScale;
    SetFacingScale(isRight ? rightScale : other);
    // Mirroring shifts the anchor, so the grip is put back on the slot, with the weapon's current
    // rotation kept.
    if (IsHeld()) AlignToSlot(false);
}

// Mirror image of TurnRight: a weapon picked up facing left gets rightScale here.
void WeaponBase::TurnLeft() {
    engine::Vector3 other = IsMelee() ? scale1 : leftScale;
    SetFacingScale(isRight ? other : rightScale);
    if (IsHeld()) AlignToSlot(false);
}

}  // namespace Gameplay::Weapons
