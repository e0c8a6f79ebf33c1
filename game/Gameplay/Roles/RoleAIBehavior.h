#pragma once
// The brain of a character in battle, next to its Role on the template's root. Every physics step
// it looks for a target at an interval, makes an enemy hop over blocks in its way, picks the state
// of its state machine and lets that state act. It owns the motion the states share: the swing
// timer, the arm swing towards the target and the walking balance targets.
//
// A gravity orb holds the behaviour (switches it off) while it holds any limb of its role; holds
// from several orbs count up, and the behaviour is on again once the last one lets go.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Gameplay/Roles/AISettings.h"
#include "game/Gameplay/Roles/IRoleAI.h"
#include "game/Gameplay/Roles/RoleState.h"

namespace Gameplay::Roles {

class Role;
class RoleStateMachine;

class RoleAIBehavior : public engine::Behaviour, public IRoleAI {
    TY_TYPE(RoleAIBehavior)
public:
    RoleAIBehavior();
    ~RoleAIBehavior() override;

    // --- set in the template ---
    AI_Hand_Swing_Settings handSwingSettings;
    AI_Leg_Break_Settings legBreakSettings;
    float MaxAttackRange = 50;  // upper bound of the search radius
    bool triggerDance = false;  // start dancing at the next decision
    float targetFindInterval = 0.5f;
    float obstacleCheckInterval = 0.5f;
    float chargeDetectRadius = 25;  // search range of a charger holding a melee weapon
    // The hop over a block in the way: straight up, then towards the target (body impulses).
    float obstacleJumpUpImpulse = 150;
    float obstacleJumpSideImpulse = 100;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // IRoleAI
    void SetTargetRole(Role* target) override;
    void OnRoleChanged() override;

    Role* TargetRole() const { return targetRole.Get(); }
    bool IsLegBroken() const;
    float BounceInterval() const { return legBreakSettings.bounceInterval; }
    float BounceHorizontalForce() const { return legBreakSettings.bounceHorizontalForce; }
    float BounceVerticalForce() const { return legBreakSettings.bounceVerticalForce; }
    float SwingAngle() const { return handSwingSettings.swingAngle; }
    float SwingSpeed() const { return handSwingSettings.swingSpeed; }
    float SwingFrequency() const { return handSwingSettings.swingFrequency; }
    float PhaseOffset() const { return handSwingSettings.phaseOffset; }
    float SwingTimer() const { return swingTimer; }
    engine::Vector2 TargetDirection() const { return targetDirection; }
    RoleStateMachine* StateMachine() const { return stateMachine.get(); }
    RoleState CurrentState() const;

    // The radius a search would use now; none for a bare-handed player, which never searches.
    std::optional<float> SearchRadius() const;
    void FindTargetContinious();
    void FindTarget();

    // Motion shared by the states.
    void UpdateSwingTimer();
    void ApplyHandSwing();
    void SetEnemyBodySwingArgs();

    void StartDancing();
    void StopDancing();
    void OnDanceModeStarted(Core::Data::DanceModeStartedEvent e);
    void OnDanceModeStopped(Core::Data::DanceModeStoppedEvent e);

    // A gravity orb takes hold of this role, or lets it go.
    void Hold();
    void Release();
    int HoldCount() const { return holdCount; }

private:
    void OnStartTimer();
    void CheckObstacle();
    bool CheckSideObstacle(engine::Vector2 direction) const;
    void UpdateStateMachine();
    // Idle with nothing to look for: no target, no dance asked for, no weapon, and no search to
    // make (a bare-handed player, or battle off). Such a brain leaves the fixed update list until
    // something gives it work (a target, a weapon, a side change, a dance, battle switched on).
    bool HasNothingToDo() const;
    void Rouse();
    void CatchUpTimers();

    engine::Ref<Role> targetRole;
    engine::Ref<Role> role;
    std::unique_ptr<RoleStateMachine> stateMachine;
    float swingTimer = 0;  // radians
    float sinCache = 0;
    engine::Vector2 targetDirection{1, 0};
    float targetFindTimer = 0;
    float obstacleCheckTimer = 0;
    int holdCount = 0;
    uint64_t lastFixedStep = 0;  // the physics step this brain last ran in
    bool rested = false;         // left the fixed update list for want of work since then
    bool subscribed = false;
    engine::TimerId startTimer;
};

}  // namespace Gameplay::Roles
