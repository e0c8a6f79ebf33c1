#pragma once
// The base of the AI's states. A state turns its role's target and weapon into motion each
// physics step; the behaviour chooses which state runs (RoleAIBehavior's decision step).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Roles/RoleState.h"

namespace Gameplay::Weapons {
class WeaponBase;
}

namespace Gameplay::Roles {

class Role;
class RoleAIBehavior;

class RoleStateBase {
public:
    RoleStateBase(Role* role, RoleAIBehavior* aiBehavior);
    virtual ~RoleStateBase() = default;
    RoleStateBase(const RoleStateBase&) = delete;
    RoleStateBase& operator=(const RoleStateBase&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
    virtual RoleState GetStateType() const = 0;

protected:
    // The role and behaviour exist, the target too (when asked) and the role keeps its balance:
    // without these a state does nothing that step.
    bool CanAct(bool needTarget) const;
    Role* Target() const;
    // The held weapon, or null.
    Weapons::WeaponBase* Weapon() const;
    // The angle in degrees from the weapon's grip to the target's body.
    static float AimAngle(const Weapons::WeaponBase& weapon, const Role& target);
    // Flips the weapon towards the target: right when the target is at or right of the grip.
    static void FaceWeapon(Weapons::WeaponBase& weapon, const Role& target);

    engine::Ref<Role> role;
    engine::Ref<RoleAIBehavior> aiBehavior;
};

}  // namespace Gameplay::Roles
