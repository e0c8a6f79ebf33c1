/*
 * Runs a jointed character from spawn to death. Awake ties the six parts to the role, Start lists
 * it under its side, and each physics step either waits for ground contact or turns body and legs
 * towards target angles with strengths that approach their maxima. The other methods reach parts
 * through GetPart or GetPartRb, which hide broken ones, so callers must expect null. The balance
 * angles and strengths are shared with the AI, which overwrites them through SetBalanceParams
 * while the balance step goes on using them. Death lets go of carried things before breaking the
 * parts, because the searches for them need an intact body.
 */
#include "game/Gameplay/Roles/Role.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/IRoleAI.h"
#include "game/Gameplay/Roles/IRoleCarried.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Utils::GameLogger;

// The strings are the names under which template values reach the members, so renaming a member
// must leave its string alone. isLegBroken is registered although it belongs to the run-time
// state, which lets a template start with a broken leg.
TY_REGISTER(Role) {
    type.Base<engine::Behaviour>();
    type.Field("roleType", &Role::roleType);
    type.EnumNames<ROLE_TYPE>("roleType", {{"PLAYER", ROLE_TYPE::PLAYER}, {"ENEMY", ROLE_TYPE::ENEMY}});
    type.Field("headPart", &Role::headPart);
    type.Field("bodyPart", &Role::bodyPart);
    type.Field("leftHandPart", &Role::leftHandPart);
    type.Field("rightHandPart", &Role::rightHandPart);
    type.Field("leftLegPart", &Role::leftLegPart);
    type.Field("rightLegPart", &Role::rightLegPart);
    type.Field("enableBalance", &Role::enableBalance);
    type.Field("initialLandingDetection", &Role::initialLandingDetection);
    type.Field("playerSprites", &Role::playerSprites);
    type.Field("enemySprites", &Role::enemySprites);
    type.Field("balanceSettings", &Role::balanceSettings);
    type.Field("isLegBroken", &Role::isLegBroken);
    type.Field("groundLayer", &Role::groundLayer);
    type.Field("landingDelay", &Role::landingDelay);
    type.Field("weaponSlot", &Role::weaponSlot);
    type.Field("initialWeaponPrefab", &Role::initialWeaponPrefab);
    type.Field("damageReduction", &Role::damageReduction);
    type.Field("playerOtherSprites", &Role::playerOtherSprites);
    type.Field("enemyOtherSprites", &Role::enemyOtherSprites);
    type.Field("CanChange", &Role::CanChange);
    type.Field("maxScale", &Role::maxScale);
    type.Field("minScale", &Role::minScale);
    type.Field("isCharger", &Role::isCharger);
    type.Field("attackedCooldown", &Role::attackedCooldown);
    type.Field("IsFaked", &Role::IsFaked);
}

namespace {

// Part types in the order every walk over the parts uses.
constexpr ROLE_BODY_PART_TYPE kPartOrder[] = {ROLE_BODY_PART_TYPE::HEAD,      ROLE_BODY_PART_TYPE::BODY,
                                              ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND,
                                              ROLE_BODY_PART_TYPE::LEFT_LEG,  ROLE_BODY_PART_TYPE::RIGHT_LEG};

// Starting health handed to each part by WireParts: 150 for the head, 200 for the body and 100 for
// each hand or leg.
float PartHealth(ROLE_BODY_PART_TYPE type) {
    switch (type) {
        case ROLE_BODY_PART_TYPE::HEAD:
            return 150;
        case ROLE_BODY_PART_TYPE::BODY:
            return 200;
        default:
            return 100;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parts

const engine::Ref<RoleBodyPart>* Role::PartSlot(ROLE_BODY_PART_TYPE type) const {
    switch (type) {
        case ROLE_BODY_PART_TYPE::HEAD:
            return &headPart;
        case ROLE_BODY_PART_TYPE::BODY:
            return &bodyPart;
        case ROLE_BODY_PART_TYPE::LEFT_HAND:
            return &leftHandPart;
        case ROLE_BODY_PART_TYPE::RIGHT_HAND:
            return &rightHandPart;
        case ROLE_BODY_PART_TYPE::LEFT_LEG:
            return &leftLegPart;
        case ROLE_BODY_PART_TYPE::RIGHT_LEG:
            return &rightLegPart;
    }
    // Reached only by a value that names none of the six parts. GetPart turns it into null, while
    // walks over kPartOrder dereference the slot unchecked because they hold nothing but real
    // parts.
    return nullptr;
}

RoleBodyPart* Role::GetPart(ROLE_BODY_PART_TYPE type) const {
    const engine::Ref<RoleBodyPart>* slot = PartSlot(type);
    RoleBodyPart* part = slot ? slot->Get() : nullptr;
    // A broken part may still exist while it fades, so the flag is tested as well as the
    // reference. Code that reads a slot directly skips this test.
    return part && !part->isBroken ? part : nullptr;
}

engine::Rigidbody2D* Role::GetPartRb(ROLE_BODY_PART_TYPE type) const {
    RoleBodyPart* part = GetPart(type);
    return part ? part->GetRigidbody2D() : nullptr;
}

engine::Vector2 Role::GetHeadPosition() const {
    // Once the head is broken the answer jumps to the root's position, so read it before breaking
    // parts if the place matters.
    if (engine::Rigidbody2D* rb = GetPartRb(ROLE_BODY_PART_TYPE::HEAD)) return rb->position();
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

engine::Vector2 Role::GetBodyPosition() const {
    if (engine::Rigidbody2D* rb = GetPartRb(ROLE_BODY_PART_TYPE::BODY)) return rb->position();
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

// Works as a weight factor rather than a plain mass: a part of mass 2 at gravity scale 0.5 adds 1,
// and one at gravity scale 0 adds nothing. The result falls as parts break off.
float Role::GetTotalMass() const {
    float total = 0;
    for (ROLE_BODY_PART_TYPE t : kPartOrder)
        if (engine::Rigidbody2D* rb = GetPartRb(t)) total += rb->mass() * rb->gravityScale();
    return total;
}

Weapons::WeaponBase* Role::EquippedWeapon() const {
    return equippedWeapon.Get();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Role::Awake() {
    WireParts();
    IgnoreSelfCollisions();
}

// Uses the slots directly instead of GetPart, because Init is what gives a part its owner, health
// and type. An empty slot is skipped, so a template may lack parts.
void Role::WireParts() {
    for (ROLE_BODY_PART_TYPE t : kPartOrder)
        if (RoleBodyPart* part = PartSlot(t)->Get()) part->Init(this, PartHealth(t), t);
}

// Limbs of one character overlap at every joint; they must never push each other apart.
void Role::IgnoreSelfCollisions() {
    std::vector<engine::Collider2D*> colliders;
    colliders.reserve(std::size(kPartOrder));
    // Every collider on a part's own object is gathered, not just the first, since one left out
    // would still push against the neighbouring limbs. Colliders on child objects are not
    // included.
    for (ROLE_BODY_PART_TYPE t : kPartOrder)
        if (RoleBodyPart* part = PartSlot(t)->Get())
            for (const auto& c : part->gameObject()->Components())
                if (auto* collider = engine::ComponentCast<engine::Collider2D>(c.get()))
                    colliders.push_back(collider);
    engine::Physics2D::IgnoreCollisionsWithin(colliders);
}

// Strengths are zero until ResetBalance fills them from the settings, so it comes before any
// balance step. The fallback runs on real time, so slowed or stopped game time does not hold it
// back; after 2 seconds a character that never touched ground is treated as landed.
void Role::Start() {
    hasStarted = true;
    ResetBalance();
    KickLimbs();
    Register();
    if (initialLandingDetection)
        landingFallback =
            engine::Invoke(this, 2.0f, engine::TimeClock::Realtime, [this] { OnLandingFallback(); });
}

// The limbs fly apart a little when a character is placed.
void Role::KickLimbs() {
    struct Kick {
        ROLE_BODY_PART_TYPE part;
        float direction, min, max;
    } kicks[] = {{ROLE_BODY_PART_TYPE::LEFT_HAND, 1, 1, 3},
                 {ROLE_BODY_PART_TYPE::RIGHT_HAND, -1, 1, 3},
                 {ROLE_BODY_PART_TYPE::RIGHT_LEG, 1, 3, 6},
                 {ROLE_BODY_PART_TYPE::LEFT_LEG, -1, 3, 6}};
    // Hands and legs are pushed sideways only, by a random impulse: the left hand gets +1 to +3
    // along x, the left leg -3 to -6. Missing limbs are skipped.
    for (const Kick& k : kicks)
        if (engine::Rigidbody2D* rb = GetPartRb(k.part))
            rb->AddForce({k.direction * engine::Random::Range(k.min, k.max), 0},
                         engine::ForceMode2D::Impulse);
}

// OnDestroy picks the list to leave by roleType again, so whatever changes the side later must
// also move the role between the lists.
void Role::Register() {
    RoleManager& manager = RoleManager::Instance();
    if (roleType == ROLE_TYPE::ENEMY)
        manager.AddEnemy(this);
    else
        manager.AddPlayer(this);
}

// The fallback only stands in for a landing that has not come: a role that was dragged (which
// clears initialLandingDetection) or has landed is left alone.
void Role::OnLandingFallback() {
    landingFallback = {};
    if (initialLandingDetection && !hasLanded) Land();
}

// Landing is tested first, so the step in which the character lands already balances it. The hook
// is synced last, when both conditions are up to date.
void Role::FixedUpdate() {
    if (initialLandingDetection && !hasLanded) DetectLanding();
    if (enableBalance) BalanceStep();
    SyncStepHook();
}

// With balance off and no landing to wait for (a character let lie, a dead one), the step does
// nothing: the role costs nothing per step until balance is switched on again.
void Role::SyncStepHook() {
    if (!enableBalance && !(initialLandingDetection && !hasLanded))
        PauseFrameHooks();
    else
        ResumeFrameHooks();
}

// Found by interface on the same object, so a character without an AI is simply passed over.
void Role::NotifyAI() {
    if (auto* ai = GetComponent<IRoleAI>()) ai->OnRoleChanged();
}

// A deleted character lets go of its weapon and balloons before its hand and body go, so they
// stay in the world.
void Role::OnDestroying() {
    if (RoleWorld::IsClearing()) return;
    if (equippedWeapon) UnequipWeapon();
    UnequipBalloon();
}

void Role::OnDestroy() {
    // The timer's callback captures this role, so it is cancelled before anything else. Leaving
    // the manager's list comes ahead of the clearing test because the manager must not keep a
    // pointer to a destroyed role, even when the whole world goes.
    engine::CancelInvoke(landingFallback);
    landingFallback = {};
    RoleManager& manager = RoleManager::Instance();
    if (roleType == ROLE_TYPE::ENEMY)
        manager.RemoveEnemy(this);
    else
        manager.RemovePlayer(this);
    if (RoleWorld::IsClearing()) return;
    constexpr ROLE_BODY_PART_TYPE order[] = {ROLE_BODY_PART_TYPE::BODY,      ROLE_BODY_PART_TYPE::HEAD,
                                             ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND,
                                             ROLE_BODY_PART_TYPE::LEFT_LEG,  ROLE_BODY_PART_TYPE::RIGHT_LEG};
    for (ROLE_BODY_PART_TYPE t : order) RoleWorld::BreakRopes(GetPartRb(t));
    for (ROLE_BODY_PART_TYPE t : order) RoleWorld::BreakNails(GetPartRb(t));
}

// ---------------------------------------------------------------------------------------------
// Landing and balance

bool Role::TouchesGround(ROLE_BODY_PART_TYPE type) const {
    RoleBodyPart* part = GetPart(type);
    if (!part) return false;
    // One buffer per thread is reused between calls to spare an allocation each step. It is
    // cleared before every query, and only the returned count matters here.
    static thread_local std::vector<engine::Collider2D*> contacts;
    for (engine::Collider2D* c : part->gameObject()->GetComponents<engine::Collider2D>()) {
        contacts.clear();
        if (c->GetContacts(groundLayer, contacts) > 0) return true;
    }
    return false;
}

// Ground contact must last landingDelay without a gap. -1 means no contact; the first touching
// step stores its time, and one step without touch starts over. With a delay of 0.1, contact since
// 3.0 s is not enough at 3.05 s but is at 3.2 s. The body counts only once a leg is broken, as
// such a character may never stand on its legs.
void Role::DetectLanding() {
    bool touching = TouchesGround(ROLE_BODY_PART_TYPE::LEFT_LEG) ||
                    TouchesGround(ROLE_BODY_PART_TYPE::RIGHT_LEG) ||
                    (isLegBroken && TouchesGround(ROLE_BODY_PART_TYPE::BODY));
    if (!touching) {
        landingTime = -1;
        return;
    }
    double now = engine::Time::fixedTime();
    if (landingTime < 0) {
        landingTime = now;
        return;
    }
    if (now - landingTime >= landingDelay) Land();
}

// The flags are set before SyncStepHook because it reads them. Clearing initialLandingDetection
// also turns a fallback that is still pending into a no-op.
void Role::Land() {
    hasLanded = true;
    enableBalance = true;
    initialLandingDetection = false;
    ResetBalance();
    SyncStepHook();
    GameLogger::Debug("[Role] 已落地，启用平衡系统");
}

void Role::BalanceStep() {
    const Balance_Settings& s = balanceSettings;
    float r = std::clamp(s.balanceRate, 0.0f, 1.0f);
    // Each strength climbs while its part is there; a strength that no longer changes needs no look.
    auto climb = [this, r](float& force, float max, ROLE_BODY_PART_TYPE part) {
        // Each step closes a fixed share of the gap: from 0 towards 100 at rate 0.1 the strength
        // goes 10, 19, 27.1. It works downwards too, so a strength set above the maximum sinks
        // back to it. Rate 0 freezes it and rate 1 jumps to the maximum.
        float next = force + (max - force) * r;
        if (next != force && GetPart(part)) force = next;
    };
    climb(bodySwingForce, s.maxBodyBalanceForce, ROLE_BODY_PART_TYPE::BODY);
    climb(leftLegBalanceForce, s.maxLegBalanceForce, ROLE_BODY_PART_TYPE::LEFT_LEG);
    climb(rightLegBalanceForce, s.maxLegBalanceForce, ROLE_BODY_PART_TYPE::RIGHT_LEG);
    float dt = engine::Time::deltaTime();
    BalanceRequest request{{bodySwingAngle, leftLegSwingAngle, rightLegSwingAngle},
                           {TurnShare(dt, bodySwingForce), TurnShare(dt, leftLegBalanceForce),
                            TurnShare(dt, rightLegBalanceForce)},
                           !isLegBroken};
    // A sleeping character that slept through the same requests last step is left alone: it costs
    // nothing until something wakes it or the targets change. Its legs share the body's sleep (one
    // jointed island); a leg woken on its own wakes the body within the step.
    engine::Rigidbody2D* body = GetPartRb(ROLE_BODY_PART_TYPE::BODY);
    bool asleep = body && body->simulated() && !body->IsAwake();
    // The first sleeping step still goes through, since balanceRequestSlept is false then; from
    // the second on, an unchanged request returns here. A new angle or turning share differs from
    // the stored request and is applied even to a sleeping body.
    if (asleep && balanceRequestSlept && request == lastBalanceRequest) return;
    lastBalanceRequest = request;
    balanceRequestSlept = asleep;
    TurnTowards(body, bodySwingAngle, bodySwingForce);
    // With either leg lost, the remaining one is left limp as well and only the body is turned.
    if (isLegBroken) return;
    TurnTowards(GetPartRb(ROLE_BODY_PART_TYPE::LEFT_LEG), leftLegSwingAngle, leftLegBalanceForce);
    TurnTowards(GetPartRb(ROLE_BODY_PART_TYPE::RIGHT_LEG), rightLegSwingAngle, rightLegBalanceForce);
}

void Role::ResetBalance() {
    ResetBalanceAngle();
    ResetBalanceForce();
}

void Role::ResetBalanceAngle() {
    bodySwingAngle = balanceSettings.bodyTargetAngle;
    leftLegSwingAngle = balanceSettings.leftLegTargetAngle;
    rightLegSwingAngle = balanceSettings.rightLegTargetAngle;
}

void Role::ResetBalanceForce() {
    bodySwingForce = balanceSettings.initBodyBalanceForce;
    leftLegBalanceForce = balanceSettings.initLegBalanceForce;
    rightLegBalanceForce = balanceSettings.initLegBalanceForce;
}

// Only the angles go back to the template's values. Strengths the AI has set stay and drift to
// their maxima in BalanceStep, so the character does not go slack when its target is lost.
void Role::ResetAIControl() {
    ResetBalanceAngle();
}

// Values last until the next write or reset; the template settings are untouched. A strength is
// not held: 200 with a maximum of 100 and rate 0.1 is already 190 when the next balance step uses
// it, so a caller who wants it kept must set it every step.
void Role::SetBalanceParams(const BalanceParams& p) {
    if (p.bodyAngle) bodySwingAngle = *p.bodyAngle;
    if (p.bodyForce) bodySwingForce = *p.bodyForce;
    if (p.leftLegAngle) leftLegSwingAngle = *p.leftLegAngle;
    if (p.leftLegForce) leftLegBalanceForce = *p.leftLegForce;
    if (p.rightLegAngle) rightLegSwingAngle = *p.rightLegAngle;
    if (p.rightLegForce) rightLegBalanceForce = *p.rightLegForce;
}

// Either value ends the wait for landing, without setting hasLanded. Switching on restarts angles
// and strengths from the settings, so the character stiffens gradually again.
void Role::SetBalanceEnabled(bool enabled) {
    enableBalance = enabled;
    initialLandingDetection = false;
    if (enabled) ResetBalance();
    SyncStepHook();
}

// ---------------------------------------------------------------------------------------------
// Weapon slot

void Role::EquipWeapon(Weapons::WeaponBase* weapon, bool isInitial) {
    // A held weapon is never swapped: the caller has to unequip first. Each refusal returns before
    // the weapon or the slot is touched, so a refused weapon stays as it was.
    if (equippedWeapon) {
        GameLogger::Debug("已经装备了武器");
        return;
    }
    if (!weapon || !weaponSlot || !GetPart(ROLE_BODY_PART_TYPE::RIGHT_HAND)) {
        GameLogger::Debug("武器或插槽Rigidbody2D或右手Rigidbody2D为空！");
        return;
    }
    if (roleType == ROLE_TYPE::ENEMY && !weapon->CanAttachToEnemy()) {
        GameLogger::Debug("该武器不允许被 Enemy 装备");
        return;
    }
    if (roleType == ROLE_TYPE::PLAYER && !weapon->CanAttachToPlayer()) {
        GameLogger::Debug("该武器不允许被 Player 装备");
        return;
    }
    GameLogger::Debug("装备武器: " + weapon->gameObject()->name);
    if (!isInitial)
        if (auto* audio = Core::Managers::AudioManager::Instance())
            audio->PlaySFX(Core::Data::AudioName::EquipGun);
    // The slot is filled before Attach and NotifyAI, so whatever they run already finds the weapon
    // through EquippedWeapon. NotifyAI is needed because a resting AI would not notice the new
    // weapon by itself.
    equippedWeapon = weapon;
    weapon->Attach(weaponSlot.Get(), this, WEAPON_SORTING_ORDER);
    NotifyAI();
}

void Role::UnequipWeapon() {
    Weapons::WeaponBase* weapon = equippedWeapon.Get();
    if (!weapon) {
        equippedWeapon = nullptr;
        GameLogger::Debug("没有装备武器");
        return;
    }
    // Emptied before Detatch, so code reached from there sees a role with free hands. No NotifyAI
    // is needed for RoleAIBehavior, which does not rest while its role holds a weapon.
    equippedWeapon = nullptr;
    weapon->Detatch();
}

void Role::UnequipBalloon() {
    RoleBodyPart* body = GetPart(ROLE_BODY_PART_TYPE::BODY);
    // Without an unbroken body nothing is found, which is why Die calls this before it breaks the
    // parts.
    if (!body) return;
    for (ITiedBalloon* balloon : body->gameObject()->GetComponentsInChildren<ITiedBalloon>(true)) {
        GameLogger::Debug("卸载气球");
        balloon->Detatch();
    }
}

// ---------------------------------------------------------------------------------------------
// Breaking and death

void Role::BreakPartObject(ROLE_BODY_PART_TYPE type) {
    if (RoleBodyPart* part = GetPart(type)) part->Break();
}

void Role::BreakPart(ROLE_BODY_PART_TYPE type) {
    switch (type) {
        case ROLE_BODY_PART_TYPE::HEAD:
        case ROLE_BODY_PART_TYPE::BODY:
            Die();
            return;
        case ROLE_BODY_PART_TYPE::LEFT_HAND:
            BreakPartObject(type);
            return;
        case ROLE_BODY_PART_TYPE::RIGHT_HAND:
            // The weapon goes while the hand is still attached, and the AI drops its target
            // because the fight it chose relied on that weapon.
            UnequipWeapon();
            ClearAITarget();
            BreakPartObject(type);
            return;
        case ROLE_BODY_PART_TYPE::LEFT_LEG:
        case ROLE_BODY_PART_TYPE::RIGHT_LEG:
            // One flag stands for both legs. It stops leg balancing, lets body contact count as
            // landing and keeps the AI from hopping.
            isLegBroken = true;
            BreakPartObject(type);
            return;
    }
}

void Role::Die() {
    if (isDead) return;
    // Set before any other step, so a call that comes back here during the teardown returns at
    // once and the effect, the explosion and the destruction happen once.
    isDead = true;
    GameLogger::Debug("Role Die - " + RoleTypeName(roleType));
    if (roleType == ROLE_TYPE::ENEMY)
        if (auto* fx = Core::Managers::ParticleManager::Instance()) {
            // Taken now because the body part is still attached; after the break below this would
            // give the root's position.
            engine::Vector2 p = GetBodyPosition();
            fx->PlayEnemyDie({p.x, p.y, 0});
        }
    enableBalance = false;
    // Balloons are let go, and a box strapped to a part is found, while the parts still hang
    // together; a broken part has left the role.
    UnequipBalloon();
    // Kept as a Ref and tested again after the parts and weapon are gone, since the box may not
    // outlive them.
    engine::Ref<ISelfDestructBox> box = gameObject()->GetComponentInChildren<ISelfDestructBox>(true);
    for (ROLE_BODY_PART_TYPE t : kPartOrder) BreakPartObject(t);
    ClearAITarget();
    UnequipWeapon();
    if (box) {
        GameLogger::Debug("[Role] " + gameObject()->name + " 死亡，触发自爆箱爆炸");
        box->Explode(0);
    }
    engine::Object::Destroy(gameObject());
}

void Role::ClearAITarget() {
    if (auto* ai = GetComponent<IRoleAI>()) ai->SetTargetRole(nullptr);
}

void Role::SetTargetRole(Role* target) {
    if (auto* ai = GetComponent<IRoleAI>()) ai->SetTargetRole(target);
}

// originalScale is zero until this runs, so the spawner must set the local scale first and call
// this before any size change.
void Role::OnSpawn() {
    originalScale = transform()->localScale();
}

}  // namespace Gameplay::Roles
