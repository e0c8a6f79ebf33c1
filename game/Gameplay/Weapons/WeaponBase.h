#pragma once
// The component on every weapon item: guns, bows, launchers and melee weapons. Loose, a weapon is
// a dynamic object that a character takes into its right hand when it touches one of its limbs;
// held, it is a kinematic child of the hand's weapon slot that follows the hand. Its numbers come
// from the weapon table by cfgId. A held melee weapon hurts the limbs it strikes in battle mode;
// a held gun is fired by the AI through the aim point, shell ejection and shot sound given here.
//
// A cfgId the table does not hold leaves the weapon inert: one error line when it is made, no
// character takes it, and every number reads 0.
#include <optional>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Data/WeaponData.h"
#include "game/Core/Data/WeaponType.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Weapons {

class WeaponBase : public engine::Behaviour {
    TY_TYPE(WeaponBase)
public:
    // --- set in the template ---
    engine::Ref<engine::GameObject> holderAnchor;  // grip point; may be unset
    engine::TemplateRef bulletPrefab;
    engine::TemplateRef bulletShellPrefab;
    engine::TemplateRef shootEffectPrefab;
    int32_t cfgId = 0;
    bool canAttachToRack = true;
    bool canAttachToPlayer = true;
    bool canAttachToEnemy = false;
    engine::Vector3 rightScale{1, 1, 1};
    engine::Vector3 leftScale{1, -1, 1};  // a gun turned the other way: mirrored across its barrel
    engine::Vector3 scale1{-1, 1, 1};     // a melee weapon turned the other way
    float attackCooldown = 0.2f;          // wall-clock seconds between two melee hits

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Taken into a character's slot (by Role::EquipWeapon) and released from it.
    virtual void Attach(engine::Transform* slot, Roles::Role* role, int sortingInLayer);
    virtual void Detatch();
    virtual void OnAttachToRack();
    // Called once per shot; nothing here.
    virtual void PlayWeaponAnimation() {}
    virtual void TurnRight();
    virtual void TurnLeft();
    // A held weapon moves to its holder's side's melee layer (after the holder changed side).
    void RefreshHolderLayer();

    engine::Transform* GetAimStart() const { return aimStart.Get(); }
    engine::Vector2 GetAimPosition() const;
    // The grip's world position; the weapon's own position when it has no holder anchor.
    engine::Vector2 GetHolderPosition() const;
    void EjectShell(engine::Vector2 direction);
    void PlayShootSound() const;

    bool IsInert() const { return !weaponData.has_value(); }
    bool IsHeld() const { return ownerRole && curConnectedSlot; }
    Roles::Role* OwnerRole() const;
    engine::Transform* ConnectedSlot() const { return curConnectedSlot.Get(); }
    const Core::Data::WeaponData* GetWeaponData() const { return weaponData ? &*weaponData : nullptr; }
    Core::Data::WeaponType GetWeaponType() const;
    bool IsMelee() const { return weaponData && weaponData->type == Core::Data::WeaponType::Melee; }
    // A gun whose muzzle sits more than kLongGunReach from its grip (rifles, shotguns, launchers):
    // hanging along the arm it would reach the ground, so a character at rest holds it forward.
    static constexpr float kLongGunReach = 0.6f;
    bool IsLongGun() const;
    float GetDamage() const;
    double GetAttackSpeed() const;
    double GetAttackRange() const;
    double GetRecoil() const;
    int GetBulletCount() const;
    float GetExplosiveRange() const;
    float GetBulletSpeed() const;
    const engine::TemplateRef& GetBulletPrefab() const { return bulletPrefab; }
    const engine::TemplateRef& GetShootEffectPrefab() const { return shootEffectPrefab; }
    // An inert weapon can be held nowhere.
    bool CanAttachToRack() const { return canAttachToRack && !IsInert(); }
    bool CanAttachToEnemy() const { return canAttachToEnemy && !IsInert(); }
    bool CanAttachToPlayer() const { return canAttachToPlayer && !IsInert(); }
    engine::Rigidbody2D* GetRigidbody() const { return weaponRb.Get(); }

    // The shell's flight angle for a shot along `direction`: up and backwards, 120 degrees from it.
    static float ShellEjectionAngle(engine::Vector2 direction);
    // The shot sound of a weapon-table id; none for an id without one.
    static std::optional<Core::Data::AudioName> ShotSoundOf(int32_t weaponId);

protected:
    // A melee hit: damage, hit effect and knock-back on the struck collider.
    void MeleeDamage(const engine::Collision2D& collision, bool hasOwner);
    // The local scale a weapon takes for a facing scale (held, turned or released); a weapon drawn
    // at another size than the base changes it here, so that its grip is aligned at that size.
    virtual engine::Vector3 ScaleFor(engine::Vector3 facingScale) const { return facingScale; }

    engine::Ref<engine::Collider2D> weaponCollider;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Roles::Role> ownerRole;

private:
    void RememberSorting();
    void SetSorting(int order, const std::string& layerName);
    void SetLayer(int layer);
    void SetFacingScale(engine::Vector3 facingScale);
    void AlignToSlot(bool rotate);
    void CancelWeaponLayerTimer();
    void OnTouchRole(const engine::Collision2D& collision);

    engine::Ref<engine::Rigidbody2D> weaponRb;
    engine::Ref<engine::Transform> curConnectedSlot;
    engine::Ref<engine::Transform> bulletShellTransform;
    engine::Ref<engine::Transform> aimStart;
    engine::Ref<engine::SortingGroup> sortingGroup;
    int originSortingOrder = 0;
    std::string originSortingLayerName = "Default";
    engine::Ref<engine::Transform> originParent;
    float originMass = 1;
    std::optional<Core::Data::WeaponData> weaponData;
    bool isRight = true;
    double lastAttackTime = -1e300;  // wall-clock seconds of the last melee hit
    engine::TimerId weaponLayerTimer;
};

}  // namespace Gameplay::Weapons
