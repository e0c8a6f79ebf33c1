// Role: sides, contagion, per-side sprites and the disguise.
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Core::Data::AudioName;
using Core::Data::LayerName;
using Utils::GameLogger;

namespace {

// The limbs in the order the loops below visit them. GetPart may return null, so each loop checks
// its result.
constexpr ROLE_BODY_PART_TYPE kParts[] = {ROLE_BODY_PART_TYPE::HEAD,      ROLE_BODY_PART_TYPE::BODY,
                                          ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND,
                                          ROLE_BODY_PART_TYPE::LEFT_LEG,  ROLE_BODY_PART_TYPE::RIGHT_LEG};

// Without an audio manager the sound is simply dropped.
void PlaySound(AudioName name) {
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(name);
}

// Nearest integer, ties to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
int RoundEven(double v) {
    // nearbyint follows the current floating-point rounding mode; ties go to even because that is
    // the default mode.
    return static_cast<int>(std::nearbyint(v));
}

const engine::AssetRef<engine::Sprite>& SpriteFor(const RoleSpriteSettings& s, ROLE_BODY_PART_TYPE t) {
    switch (t) {
        case ROLE_BODY_PART_TYPE::HEAD:
            return s.head;
        case ROLE_BODY_PART_TYPE::BODY:
            return s.body;
        case ROLE_BODY_PART_TYPE::LEFT_HAND:
            return s.leftHand;
        case ROLE_BODY_PART_TYPE::RIGHT_HAND:
            return s.rightHand;
        case ROLE_BODY_PART_TYPE::LEFT_LEG:
            return s.leftLeg;
        // Leaves the switch for the final return, which also gives every path a value.
        case ROLE_BODY_PART_TYPE::RIGHT_LEG:
            break;
    }
    return s.rightLeg;
}

}  // namespace

// Does nothing when the side is unchanged or CanChange forbids it. The touch count restarts on
// each change, so a healed role has to be infected from zero again. The AI is told last, when
// weapon, layer, lists and sprites already fit the new side.
void Role::SetRoleType(ROLE_TYPE newType) {
    if (newType == roleType || !CanChange) return;
    roleType = newType;
    attackedCount = 0;
    SwitchSide(newType);
    NotifyAI();
}

void Role::SwitchSide(ROLE_TYPE newType) {
    bool toEnemy = newType == ROLE_TYPE::ENEMY;
    // A weapon the new side may not carry is dropped before the layers change. The reference is
    // read again further down because it may be empty by then.
    if (Weapons::WeaponBase* weapon = equippedWeapon.Get())
        if (toEnemy ? !weapon->CanAttachToEnemy() : !weapon->CanAttachToPlayer()) UnequipWeapon();
    int layer = RoleWorld::LayerIndex(toEnemy ? LayerName::Enemy : LayerName::Player);
    gameObject()->SetLayer(layer);
    // Limb contacts and enemy searches go by layer, so the limbs must change along with the root.
    // The loop covers direct children and goes no deeper.
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetLayer(layer);
    // A kept melee weapon now strikes for its new side.
    if (Weapons::WeaponBase* weapon = equippedWeapon.Get()) weapon->RefreshHolderLayer();
    GameLogger::Debug("[Role] " + gameObject()->name + (toEnemy ? " 转换为 Enemy" : " 转换为 Player"));
    RoleManager& manager = RoleManager::Instance();
    if (toEnemy) {
        UpdateEnemySprite();
        // Removal and adding go together, since neither list checks the other.
        manager.RemovePlayer(this);
        manager.AddEnemy(this);
    } else {
        UpdatePlayerSprite();
        manager.RemoveEnemy(this);
        manager.AddPlayer(this);
    }
    // The old target was chosen for the former side.
    ClearAITarget();
    MutationHop();
    // Only a return to the player side heals. A limb at 30 of 100 stays at 30 when its role is
    // infected and is back at 100 once it is cured.
    if (!toEnemy)
        for (ROLE_BODY_PART_TYPE t : kParts)
            if (RoleBodyPart* part = GetPart(t)) part->ResetHealth();
    PlaySound(toEnemy ? AudioName::Infected : AudioName::Heal);
}

// The role jumps up and sideways when it changes side.
void Role::MutationHop() {
    engine::Rigidbody2D* body = GetPartRb(ROLE_BODY_PART_TYPE::BODY);
    if (!body) return;
    // The vertical part is at least 0.5, so the vector is never zero and always points up.
    // Normalizing gives each hop the same strength: (1, 0.5) becomes an impulse of about (89, 45).
    engine::Vector2 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.5f, 1.0f)};
    body->AddForce(v.Normalized() * 100.0f, engine::ForceMode2D::Impulse);
}

// Counts one touch of an enemy and converts the role once enough have gathered. The cooldown
// belongs to the whole role, so touches on other limbs or from other enemies within it are
// ignored.
void Role::BeAttacked(Role* enemy) {
    if (!enemy || !RoleManager::Instance().BattleOn()) return;
    double now = engine::WallClock::NowSecondsPrecise();
    if (now - lastAttackedTime < attackedCooldown) return;
    PlaySound(AudioName::Hit);
    lastAttackedTime = now;
    // A bigger enemy weighs more: factor 1.5 counts as 2 touches. Factor 0.5 rounds to 0, yet such
    // a touch still plays the sound and starts the cooldown.
    attackedCount += RoundEven(enemy->GetScaleDamageFactor());
    // The threshold is worked out afresh at each touch, so a change of clothing or size takes
    // effect at once.
    if (attackedCount < GetMaxEnemyAttackCount()) return;
    GameLogger::Debug("[RoleContagion] " + enemy->gameObject()->name + " 感染了 " + gameObject()->name);
    SetRoleType(ROLE_TYPE::ENEMY);
}

// At least one touch: a threshold that rounds to 0 (a tiny role) would let a touch that counts
// nothing convert it.
int Role::GetMaxEnemyAttackCount() const {
    // Base 2 plus the clothing of each limb, scaled by size and then by damage reduction. Two
    // garments of 0.5 make 3, a size factor of 2 makes 6, and a damageReduction of 0.5 makes 12
    // touches.
    double threshold = 2;
    for (ROLE_BODY_PART_TYPE t : kParts)
        if (RoleBodyPart* part = GetPart(t)) threshold += part->GetClothingDamageReduction();
    threshold *= GetScaleDamageFactor();
    // Full reduction would divide by zero, and more would turn the threshold negative. INT_MAX
    // puts infection out of practical reach.
    if (damageReduction >= 1) return INT_MAX;
    if (damageReduction > 0) threshold /= 1.0 - damageReduction;
    // Converting a double too large for int is undefined behaviour, so the limit is tested before
    // rounding.
    if (threshold >= static_cast<double>(INT_MAX)) return INT_MAX;
    return std::max(1, RoundEven(threshold));
}

// An enemy holding a weapon infects nobody by touch; RoleBodyPart asks this on each contact.
bool Role::CanInjectPlayer() const {
    return roleType == ROLE_TYPE::ENEMY && !equippedWeapon;
}

// GetNearestPlayer passes over a role with this flag. An enemy's call has no effect.
void Role::FakeSelf() {
    if (roleType == ROLE_TYPE::PLAYER) IsFaked = true;
}

void Role::UpdatePlayerSprite() {
    ApplySprites(playerSprites, playerOtherSprites);
}

void Role::UpdateEnemySprite() {
    ApplySprites(enemySprites, enemyOtherSprites);
}

void Role::ApplySprites(const RoleSpriteSettings& sprites,
                        const std::vector<engine::AssetRef<engine::Sprite>>& others) {
    for (ROLE_BODY_PART_TYPE t : kParts)
        if (RoleBodyPart* part = GetPart(t))
            if (engine::SpriteRenderer* r = part->GetSpriteRenderer()) r->sprite = SpriteFor(sprites, t);
    // Decorations: the renderers on the head's "Tag" child and below, one extra sprite each.
    RoleBodyPart* head = GetPart(ROLE_BODY_PART_TYPE::HEAD);
    // The limbs already have their new sprites here; the early returns below only leave the
    // decorations as they were.
    if (others.empty() || !head || !head->GetSpriteRenderer()) return;
    engine::Transform* tag = nullptr;
    for (engine::Transform* child : head->transform()->children())
        if (child->gameObject()->name == "Tag") {
            tag = child;
            break;
        }
    if (!tag) return;
    auto renderers = tag->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Sprites are paired with renderers by position, so the counts must match. With 3 renderers
    // and 2 sprites none is changed, and the loop below stays within both lists.
    if (renderers.size() != others.size()) return;
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->sprite = others[i];
}

}  // namespace Gameplay::Roles
