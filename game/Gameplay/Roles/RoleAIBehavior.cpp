/*
 * Decides what a character does in each physics step: it searches for a target on a timer, hops
 * over blocks in the way, picks a state from target, weapon and side, then lets the state machine
 * act. Dancing suspends all but the last of these until the music stops. A brain with no work
 * pauses its step, and changes that could give it work must go through Rouse. The swing helpers
 * share one phase, which UpdateSwingTimer has to advance before the others read it.
 */
#include "game/Gameplay/Roles/RoleAIBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleStateMachine.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/AngelUtil.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Core::Data::LayerName;
using Core::Managers::EventBus;
using Utils::GameLogger;

TY_REGISTER(RoleAIBehavior) {
    type.Base<engine::Behaviour>();
    type.Field("handSwingSettings", &RoleAIBehavior::handSwingSettings);
    type.Field("legBreakSettings", &RoleAIBehavior::legBreakSettings);
    type.Field("MaxAttackRange", &RoleAIBehavior::MaxAttackRange);
    type.Field("triggerDance", &RoleAIBehavior::triggerDance);
    type.Field("targetFindInterval", &RoleAIBehavior::targetFindInterval);
    type.Field("obstacleCheckInterval", &RoleAIBehavior::obstacleCheckInterval);
    type.Field("chargeDetectRadius", &RoleAIBehavior::chargeDetectRadius);
    type.Field("obstacleJumpUpImpulse", &RoleAIBehavior::obstacleJumpUpImpulse);
    type.Field("obstacleJumpSideImpulse", &RoleAIBehavior::obstacleJumpSideImpulse);
}

namespace {

constexpr float kTwoPi = 2 * engine::kPi;

// A timer summed from step lengths reaches its interval; the tolerance keeps the float sum of 25
// steps of 0.02 s from missing 0.5 s by a rounding error and waiting one step more.
bool IntervalDue(float timer, float interval) {
    return timer + 1e-4f >= interval;
}

// The dance floor is on exactly while a music box plays.
bool MusicIsPlaying() {
    return RoleManager::Instance().DanceOn();
}

// A soccer ball rolls out of the way: an enemy never hops over one.
bool IsSoccerBall(const engine::GameObject* go) {
    for (const engine::Component* c : go->GetComponents<engine::Component>())
        if (c->GetType() && c->GetType()->name == "Soccer") return true;
    return false;
}

}  // namespace

RoleAIBehavior::RoleAIBehavior() = default;
// Defined here, where RoleStateMachine is a complete type, so the owning pointer can delete it.
RoleAIBehavior::~RoleAIBehavior() = default;

void RoleAIBehavior::Awake() {
    role = GetComponent<Role>();
    if (!role) {
        GameLogger::Error("[RoleAIBehavior] 缺少 Role 组件！");
        // Leaves stateMachine null. Start and FixedUpdate then do nothing, and CurrentState
        // reports Idle.
        return;
    }
    stateMachine = std::make_unique<RoleStateMachine>(role.Get(), this);
}

void RoleAIBehavior::Start() {
    if (!role) return;
    EventBus::Subscribe(this, &RoleAIBehavior::OnDanceModeStarted);
    EventBus::Subscribe(this, &RoleAIBehavior::OnDanceModeStopped);
    subscribed = true;
    startTimer = engine::Invoke(this, 0.2f, engine::TimeClock::Realtime, [this] { OnStartTimer(); });
}

// A fighter dropped into battle does not wait for landing, and one made during the music dances.
void RoleAIBehavior::OnStartTimer() {
    startTimer = {};
    // Searches at once instead of waiting for the interval. SetBalanceEnabled ends the role's wait
    // for landing, the music is asked directly because its start event may have come before the
    // subscription, and Rouse is needed since the brain may already have gone to rest.
    FindTarget();
    Role* self = role.Get();
    if (self && targetRole) self->SetBalanceEnabled(true);
    if (MusicIsPlaying()) triggerDance = true;
    Rouse();
}

void RoleAIBehavior::OnDestroy() {
    // Both the timer and the event bus hold calls into this object, so each must be released
    // before it goes.
    engine::CancelInvoke(startTimer);
    if (!subscribed) return;
    EventBus::Unsubscribe(this, &RoleAIBehavior::OnDanceModeStarted);
    EventBus::Unsubscribe(this, &RoleAIBehavior::OnDanceModeStopped);
    subscribed = false;
}

RoleState RoleAIBehavior::CurrentState() const {
    return stateMachine ? stateMachine->CurrentState() : RoleState::Idle;
}

void RoleAIBehavior::FixedUpdate() {
    if (!role || !stateMachine) return;
    CatchUpTimers();
    // Tested before the state update, so a dance chosen in this step already gets its first Update
    // below. While dancing, no search or state choice can pull the character out.
    if (stateMachine->CurrentState() != RoleState::Dancing) {
        FindTargetContinious();
        CheckObstacle();
        UpdateStateMachine();
    }
    stateMachine->Update();
    if (HasNothingToDo()) {
        PauseFrameHooks();
        rested = true;
    }
}

// A bare-handed player rests even in battle, as it has no search radius; a bare-handed enemy rests
// only while battle is off. A held weapon keeps the brain running because the idle state still has
// to hold a long gun up. Anything that makes this false during a rest has to reach Rouse, or the
// character stays inert.
bool RoleAIBehavior::HasNothingToDo() const {
    if (stateMachine->CurrentState() != RoleState::Idle || triggerDance || targetRole) return false;
    const Role* self = role.Get();
    if (!self || self->EquippedWeapon()) return false;
    return !SearchRadius() || !RoleManager::Instance().BattleOn();
}

void RoleAIBehavior::Rouse() {
    ResumeFrameHooks();
}

// While it rested, the search timer ran on as if the brain had run every step (its searches would
// have found nothing): it searches on the same beat as one that never rested.
void RoleAIBehavior::CatchUpTimers() {
    uint64_t step = engine::Time::State().fixedStepCount;
    // Counts the steps strictly between the last one run and this one: resting after step 100 and
    // waking at step 130 gives 29. With steps of 0.02 s and an interval of 0.5 s, a timer at 0
    // resets on the 25th and ends at 0.08. The cap in the loop bounds the work after a very long
    // rest.
    uint64_t missed = rested && step > lastFixedStep + 1 ? step - lastFixedStep - 1 : 0;
    lastFixedStep = step;
    rested = false;
    float dt = engine::Time::deltaTime();
    for (uint64_t i = 0; i < std::min<uint64_t>(missed, 1u << 20); ++i) {
        targetFindTimer += dt;
        if (IntervalDue(targetFindTimer, targetFindInterval)) targetFindTimer = 0;
    }
}

// The target holds only until the next search that has a radius, which overwrites it. Null counts
// as a change too, so the brain is roused to look again.
void RoleAIBehavior::SetTargetRole(Role* target) {
    if (!target) GameLogger::Debug("SetTargetRole null ");
    targetRole = target;
    Rouse();
}

void RoleAIBehavior::OnRoleChanged() {
    Rouse();
}

bool RoleAIBehavior::IsLegBroken() const {
    const Role* r = role.Get();
    return r && r->IsLegBroken();
}

// ---------------------------------------------------------------------------------------------
// Searching

std::optional<float> RoleAIBehavior::SearchRadius() const {
    const Role* self = role.Get();
    if (!self) return std::nullopt;
    const Weapons::WeaponBase* weapon = self->EquippedWeapon();
    bool enemy = self->roleType == ROLE_TYPE::ENEMY;
    float r = 0;
    if (!weapon) {
        if (!enemy) return std::nullopt;
        r = 25;
    } else if (weapon->IsMelee() && self->IsCharger()) {
        r = chargeDetectRadius;
    } else {
        r = static_cast<float>(weapon->GetAttackRange());
    }
    return std::min(MaxAttackRange, r * self->CurrentScale());
}

void RoleAIBehavior::FindTargetContinious() {
    targetFindTimer += engine::Time::deltaTime();
    if (!IntervalDue(targetFindTimer, targetFindInterval)) return;
    targetFindTimer = 0;
    FindTarget();
}

void RoleAIBehavior::FindTarget() {
    Role* self = role.Get();
    if (!self) return;
    RoleManager& manager = RoleManager::Instance();
    // Outside battle, or while the music plays, even a target given from outside is dropped. A
    // missing radius below leaves the present target alone instead.
    if (!manager.BattleOn() || manager.DanceOn()) {
        targetRole = nullptr;
        return;
    }
    std::optional<float> radius = SearchRadius();
    if (!radius) return;
    if (self->roleType == ROLE_TYPE::PLAYER)
        targetRole = manager.GetNearestEnemy(self->GetPartRb(ROLE_BODY_PART_TYPE::BODY), *radius);
    else
        targetRole = manager.GetNearestPlayer(self->GetBodyPosition(), *radius);
}

// ---------------------------------------------------------------------------------------------
// Hopping over blocks

void RoleAIBehavior::CheckObstacle() {
    Role* target = targetRole.Get();
    if (!target) return;
    Role* self = role.Get();
    // Only enemies with both legs hop. The timer runs only past this point, so time spent without
    // a target does not count towards the next check.
    if (!self || !target || self->IsLegBroken() || self->roleType == ROLE_TYPE::PLAYER) return;
    obstacleCheckTimer += engine::Time::deltaTime();
    if (!IntervalDue(obstacleCheckTimer, obstacleCheckInterval)) return;
    obstacleCheckTimer = 0;
    // A target at exactly the same x counts as being on the left.
    bool right = target->GetBodyPosition().x > self->GetBodyPosition().x;
    engine::Vector2 direction{right ? 1.0f : -1.0f, 0};
    if (!CheckSideObstacle(direction)) return;
    GameLogger::Debug(right ? "右侧有方块，跳过去!" : "左侧有方块，跳过去!");
    engine::Rigidbody2D* body = self->GetPartRb(ROLE_BODY_PART_TYPE::BODY);
    if (!body) return;
    body->AddForce({0, obstacleJumpUpImpulse}, engine::ForceMode2D::Impulse);
    body->AddForce(direction * obstacleJumpSideImpulse, engine::ForceMode2D::Impulse);
}

bool RoleAIBehavior::CheckSideObstacle(engine::Vector2 direction) const {
    engine::Rigidbody2D* leg = role->GetPartRb(ROLE_BODY_PART_TYPE::LEFT_LEG);
    if (!leg) return false;
    int mask = RoleWorld::LayerBit(LayerName::Props) | RoleWorld::LayerBit(LayerName::Block);
    // Looks one unit ahead from the left leg, at props and blocks only. Just the first hit is
    // judged, so a ball lying in front of a block hides the block and no hop follows.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(leg->position(), direction, 1, mask);
    return hit && !IsSoccerBall(hit.collider->gameObject());
}

// ---------------------------------------------------------------------------------------------
// Choosing the state

void RoleAIBehavior::UpdateStateMachine() {
    RoleStateMachine& machine = *stateMachine;
    RoleState current = machine.CurrentState();
    if (!triggerDance && current == RoleState::Idle && !targetRole) return;  // stays idle
    if (triggerDance) {
        // The request is used up here, whether or not it changes the state, so one request starts
        // at most one dance.
        triggerDance = false;
        if (current != RoleState::Dancing) {
            GameLogger::Debug("[RoleAIBehavior] 进入舞蹈状态（由MusicBox触发）");
            machine.ChangeState(RoleState::Dancing);
        }
        return;
    }
    if (current == RoleState::Dancing) return;
    if (!targetRole) {
        // Going idle also puts the balance angles back, through IdleState::OnEnter, because the
        // target is already gone.
        machine.ChangeState(RoleState::Idle);
        return;
    }
    const Role& self = *role;
    const Weapons::WeaponBase* weapon = self.EquippedWeapon();
    bool enemy = self.roleType == ROLE_TYPE::ENEMY;
    // A charger with a melee weapon charges, any other armed role attacks, and a bare-handed enemy
    // chases. A bare-handed player with a target matches no branch and keeps its state. Returning
    // when the state is already right keeps it from being entered afresh every step.
    if (weapon && weapon->IsMelee() && self.IsCharger()) {
        if (current == RoleState::ChargeAttack) return;
        GameLogger::Debug("[RoleAIBehavior] 进入冲锋攻击状态");
        machine.ChangeState(RoleState::ChargeAttack);
    } else if (weapon) {
        if (current == RoleState::Attacking) return;
        if (enemy) GameLogger::Debug("Enemy 进入攻击状态");
        machine.ChangeState(RoleState::Attacking);
    } else if (enemy) {
        if (current == RoleState::Chasing) return;
        GameLogger::Debug("Enemy 进入追踪状态");
        machine.ChangeState(RoleState::Chasing);
    }
}

// ---------------------------------------------------------------------------------------------
// Motion

void RoleAIBehavior::UpdateSwingTimer() {
    swingTimer += engine::Time::deltaTime() * handSwingSettings.swingFrequency;
    // The phase is in radians, so swingFrequency is radians per second. At 10 and steps of 0.02 s
    // it grows by 0.2 and wraps on the 32nd step, at 6.4; the small overshoot is dropped.
    if (swingTimer >= kTwoPi) swingTimer = 0;
    sinCache = std::sin(swingTimer);
}

void RoleAIBehavior::ApplyHandSwing() {
    Role* self = role.Get();
    Role* target = targetRole.Get();
    if (!self || !target) return;
    targetDirection = (target->GetHeadPosition() - self->GetHeadPosition()).Normalized();
    // An arm's angle is 90 degrees more than the direction it points in, as in IdleState. With a
    // base of 90 and a swingAngle of 30 the left hand moves between 60 and 120; a phaseOffset of 1
    // is half a cycle, so the right hand mirrors it.
    float base = Utils::AngelUtil::ToAngle(targetDirection) + 90;
    const AI_Hand_Swing_Settings& s = handSwingSettings;
    float left = base + sinCache * s.swingAngle;
    float right = base + s.swingAngle * std::sin(swingTimer + s.phaseOffset * engine::kPi);
    TurnTowards(self->GetLeftHandRb(), left, s.swingSpeed);
    TurnTowards(self->GetRightHandRb(), right, s.swingSpeed);
}

void RoleAIBehavior::SetEnemyBodySwingArgs() {
    Role* self = role.Get();
    Role* target = targetRole.Get();
    if (!self || !target) return;
    float s = sinCache;
    // A quarter cycle ahead of sinCache, in effect the cosine, so body and left leg move out of
    // step with the right leg.
    float c = std::sin(swingTimer + engine::kPi / 2);
    bool mirrored = self->transform()->localScale().x < 0;
    float tx = target->GetBodyPosition().x, x = self->GetBodyPosition().x;
    bool facing = (!mirrored && tx > x) || (mirrored && tx < x);
    Role::BalanceParams p;
    // Facing the target, phase 0 gives body -5, left leg -10 and right leg 0, and a quarter cycle
    // later 5, 0 and 20. Facing away, the left leg's sign flips and the right leg swings back by
    // up to 11, so the character steps backwards. The strengths sink towards the role's maxima, so
    // they are passed anew with each call.
    p.bodyAngle = facing ? 5 - 10 * c : 10 * s - 5;
    p.bodyForce = 200;
    p.leftLegAngle = facing ? -10 * c : 10 * c;
    p.leftLegForce = 200;
    p.rightLegAngle = facing ? 20 * s : -11 * s;
    p.rightLegForce = 300;
    self->SetBalanceParams(p);
}

// ---------------------------------------------------------------------------------------------
// Dancing and holds

void RoleAIBehavior::StartDancing() {
    // Only a request: the state changes in the next step that reaches UpdateStateMachine.
    triggerDance = true;
    Rouse();
}

// A dance asked for while the AI could not act (held in an orb) must not start after the music.
void RoleAIBehavior::StopDancing() {
    triggerDance = false;
    if (stateMachine && stateMachine->CurrentState() == RoleState::Dancing)
        stateMachine->ChangeState(RoleState::Idle);
    Rouse();  // battle may be back on
}

void RoleAIBehavior::OnDanceModeStarted(Core::Data::DanceModeStartedEvent) {
    triggerDance = true;
    Rouse();
}

void RoleAIBehavior::OnDanceModeStopped(Core::Data::DanceModeStoppedEvent) {
    StopDancing();
}

void RoleAIBehavior::Hold() {
    // Holds are counted, so several holders can overlap and only the first one disables the brain.
    // Each Hold needs its own Release.
    if (holdCount++ == 0) SetEnabled(false);
}

void RoleAIBehavior::Release() {
    // A Release without a Hold is ignored, which keeps the count from going below zero and a later
    // Hold from being lost.
    if (holdCount == 0) return;
    if (--holdCount == 0) {
        // Cleared so that CatchUpTimers does not add the held steps to the search timer. Rouse
        // follows because the step may have been paused before the hold, and enabling alone is not
        // relied on to resume it.
        rested = false;  // a held brain's timers stand still
        SetEnabled(true);
        Rouse();
    }
}

}  // namespace Gameplay::Roles
