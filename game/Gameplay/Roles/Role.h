#pragma once
// A ragdoll character: the component on the root of a character template, whose six children are
// jointed body parts. It belongs to a side (player or enemy) and is listed under it in the role
// manager; it keeps itself upright by turning its body and legs towards target angles every
// physics step once it has landed; it holds at most one weapon in its right hand; it loses limbs
// whose health runs out and dies when its head or body breaks. It can change side (enemies convert
// players they keep touching), change size, and glide to a point.
//
// A broken part counts as missing everywhere: it has left the role and fades away on its own.
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "game/Gameplay/Components/IRagdollBalance.h"
#include "game/Gameplay/Roles/BalanceSettings.h"
#include "game/Gameplay/Roles/RoleSpriteSettings.h"
#include "game/Gameplay/Roles/RoleTypes.h"

namespace Gameplay::Weapons {
class WeaponBase;
}

namespace Gameplay::Roles {

class RoleBodyPart;

class Role : public engine::Behaviour, public Components::IRagdollBalance {
    TY_TYPE(Role)
public:
    static constexpr int WEAPON_SORTING_ORDER = 2;

    // Values given to SetBalanceParams; absent ones leave their target or strength alone.
    struct BalanceParams {
        std::optional<float> bodyAngle, bodyForce;
        std::optional<float> leftLegAngle, leftLegForce;
        std::optional<float> rightLegAngle, rightLegForce;
    };

    // --- set in the template ---
    ROLE_TYPE roleType = ROLE_TYPE::PLAYER;
    engine::Ref<RoleBodyPart> headPart, bodyPart, leftHandPart, rightHandPart, leftLegPart, rightLegPart;
    // Read freely; at run time change them through SetBalanceEnabled (or landing): a role with
    // neither leaves the fixed update list until balance comes back on.
    bool enableBalance = false;
    bool initialLandingDetection = true;
    RoleSpriteSettings playerSprites;
    RoleSpriteSettings enemySprites;
    Balance_Settings balanceSettings;
    int groundLayer = 1;  // layer mask: layers whose colliders count as ground for landing
    float landingDelay = 0.1f;
    engine::Ref<engine::Transform> weaponSlot;
    engine::TemplateRef initialWeaponPrefab;
    float damageReduction = 0;
    std::vector<engine::AssetRef<engine::Sprite>> playerOtherSprites;
    std::vector<engine::AssetRef<engine::Sprite>> enemyOtherSprites;
    bool CanChange = true;
    float maxScale = 4;
    float minScale = 0.25f;
    bool isCharger = false;
    float attackedCooldown = 1;  // wall-clock seconds between two counted enemy touches
    bool IsFaked = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroying() override;
    void OnDestroy() override;

    // --- read-only views ---
    const engine::TemplateRef& InitialWeaponPrefab() const { return initialWeaponPrefab; }
    float DamageReduction() const { return damageReduction; }
    engine::Transform* WeaponSlot() const { return weaponSlot.Get(); }
    float CurrentScale() const { return currentScale; }
    bool IsLegBroken() const { return isLegBroken; }
    bool IsBalanceEnabled() const { return enableBalance; }
    bool HasLanded() const { return hasLanded; }
    bool IsScaling() const { return isScaling; }
    float BodySwingAngle() const { return bodySwingAngle; }
    float LeftLegSwingAngle() const { return leftLegSwingAngle; }
    float RightLegSwingAngle() const { return rightLegSwingAngle; }
    float BodySwingForce() const { return bodySwingForce; }
    float LeftLegBalanceForce() const { return leftLegBalanceForce; }
    float RightLegBalanceForce() const { return rightLegBalanceForce; }
    Weapons::WeaponBase* EquippedWeapon() const;
    bool IsCharger() const { return isCharger; }
    engine::Vector3 OriginalScale() const { return originalScale; }
    int AttackedCount() const { return attackedCount; }

    // --- parts ---
    // The part of that type, or null when it is missing or broken off.
    RoleBodyPart* GetPart(ROLE_BODY_PART_TYPE type) const;
    // The part's rigid body, or null when the part is missing, broken off or the value is not a part.
    engine::Rigidbody2D* GetPartRb(ROLE_BODY_PART_TYPE type) const;
    engine::Rigidbody2D* GetLeftHandRb() const { return GetPartRb(ROLE_BODY_PART_TYPE::LEFT_HAND); }
    engine::Rigidbody2D* GetRightHandRb() const { return GetPartRb(ROLE_BODY_PART_TYPE::RIGHT_HAND); }
    engine::Rigidbody2D* GetHeadRb() const { return GetPartRb(ROLE_BODY_PART_TYPE::HEAD); }
    // The part's body position, or the role's own x, y when the part is missing.
    engine::Vector2 GetHeadPosition() const;
    engine::Vector2 GetBodyPosition() const;
    // Sum of mass × gravity scale over the parts still attached.
    float GetTotalMass() const;

    // --- balance ---
    void ResetBalance();
    void ResetBalanceAngle();
    void ResetBalanceForce();
    void ResetAIControl();
    void SetBalanceParams(const BalanceParams& p);
    // Dragging switches balance off and back on; a dragged role never waits for landing again.
    void SetBalanceEnabled(bool enabled) override;

    // --- weapon slot ---
    void EquipWeapon(Weapons::WeaponBase* weapon, bool isInitial);
    void UnequipWeapon();
    void UnequipBalloon();

    // --- losing parts ---
    void BreakPart(ROLE_BODY_PART_TYPE type);
    void Die();
    bool IsDead() const { return isDead; }
    // Start has run: the character is registered from then on (one tapped in this frame is not yet).
    bool HasStarted() const { return hasStarted; }

    // Forwards to the character's AI, when it has one.
    void SetTargetRole(Role* target);
    // Records the spawned local scale, the base of every size change.
    void OnSpawn();

    // --- sides ---
    bool CanChangeRoleType() const { return CanChange; }
    void SetRoleType(ROLE_TYPE newType);
    // One touch of a bare-handed enemy; enough of them convert this player.
    void BeAttacked(Role* enemy);
    bool CanInjectPlayer() const;
    void FakeSelf();
    // Touches that convert this role (at least 1; INT_MAX when its damage reduction is total).
    int GetMaxEnemyAttackCount() const;
    void UpdatePlayerSprite();
    void UpdateEnemySprite();

    // --- size ---
    void Bigger();
    void Smaller();
    void BigHead();
    // Glides the whole role to a position with its physics off. Ignored while another glide or a
    // size change runs: both switch simulation and drive the role's transform.
    void MoveTo(engine::Vector3 targetPosition);
    void KillRigidbody();
    void ResetRigidbody();
    float GetScaleDamageFactor() const;
    float GetScaleDefenseFactor() const;
    float GetScaleAttackRangeFactor() const;
    float GetScaleForceFactor() const;

private:
    friend class RoleBodyPart;
    const engine::Ref<RoleBodyPart>* PartSlot(ROLE_BODY_PART_TYPE type) const;
    void WireParts();
    void IgnoreSelfCollisions();
    void KickLimbs();
    void Register();
    void OnLandingFallback();
    void DetectLanding();
    bool TouchesGround(ROLE_BODY_PART_TYPE type) const;
    void Land();
    void BalanceStep();
    // Leaves the fixed update list while the step has nothing to do, and comes back when it has.
    void SyncStepHook();
    void NotifyAI();
    void BreakPartObject(ROLE_BODY_PART_TYPE type);
    void ClearAITarget();
    void SwitchSide(ROLE_TYPE newType);
    void ApplySprites(const RoleSpriteSettings& sprites,
                      const std::vector<engine::AssetRef<engine::Sprite>>& others);
    void MutationHop();
    void FinishScaling();
    void CentreOnBody();

    // --- run-time state ---
    bool isLegBroken = false;
    float bodySwingForce = 0;
    float leftLegBalanceForce = 0, rightLegBalanceForce = 0;
    float bodySwingAngle = 0, leftLegSwingAngle = 0, rightLegSwingAngle = 0;
    bool hasLanded = false;
    double landingTime = -1;  // physics-clock start of the current ground contact
    engine::Ref<Weapons::WeaponBase> equippedWeapon;
    engine::Vector3 originalScale{0, 0, 0};
    float currentScale = 1;
    double lastAttackedTime = -1e300;  // wall-clock seconds of the last counted enemy touch
    int attackedCount = 0;
    bool isScaling = false;
    bool isDead = false;
    bool hasStarted = false;
    engine::TimerId landingFallback;
    // What the balance asked for last step (targets and shares of the gap), and whether the
    // character slept then: asked again for the same, the physics would let it sleep on.
    struct BalanceRequest {
        float angles[3] = {};
        float shares[3] = {};
        bool legs = false;
        bool operator==(const BalanceRequest&) const = default;
    };
    BalanceRequest lastBalanceRequest;
    bool balanceRequestSlept = false;
};

}  // namespace Gameplay::Roles
