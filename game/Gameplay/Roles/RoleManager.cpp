/*
 * Holds both sides as lists of references that read empty once a role is destroyed, so readers
 * filter them through Alive instead of relying on removal. The nearest-player query walks the
 * player list, while the two enemy queries ask physics for colliders on the enemy layer and climb
 * from limb to role. An enemy's layer therefore matters to them, not its place in the list.
 * Role::SwitchSide keeps layer and list in step when a role changes side.
 */
#include "game/Gameplay/Roles/RoleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Utils::GameLogger;

namespace {

engine::Vector2 Xy(engine::Vector3 v) {
    return {v.x, v.y};
}

float Length(engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The role of a limb on the enemy layer, when the collider is one.
Role* RoleOf(engine::Collider2D* c) {
    auto* part = c ? c->GetComponent<RoleBodyPart>() : nullptr;
    return part ? part->GetRole() : nullptr;
}

}  // namespace

RoleManager& RoleManager::Instance() {
    static RoleManager instance;
    return instance;
}

// Setting the value it already has does nothing, so a repeated "on" does not make roles drop their
// targets. Switching off leaves the targets as they are.
void RoleManager::UpdateBattleMode(bool on) {
    if (on == battleOn) return;
    battleOn = on;
    if (!on) return;
    for (Role* r : Alive(players)) r->SetTargetRole(nullptr);
    for (Role* r : Alive(enemies)) r->SetTargetRole(nullptr);
}

// battleOn is left alone: BattleOn() reads false during the dance and returns to the earlier
// setting when the dance ends. Targets are not cleared here.
void RoleManager::UpdateDanceMode(bool on) {
    if (on != danceOn) danceOn = on;
}

// A null role would match the entry of a destroyed one, so callers rule out null first.
bool RoleManager::Contains(const std::vector<engine::Ref<Role>>& list, const Role* role) {
    return std::any_of(list.begin(), list.end(),
                       [role](const engine::Ref<Role>& r) { return r.Get() == role; });
}

// The remaining entries keep their order, which decides ties in GetNearestPlayer. A null role
// merely prunes the empty entries.
void RoleManager::Remove(std::vector<engine::Ref<Role>>& list, const Role* role) {
    // Entries of destroyed roles go too: they read empty.
    std::erase_if(list, [role](const engine::Ref<Role>& r) { return !r || r.Get() == role; });
}

// The result is a copy, so a caller may add or remove roles while looping over it.
std::vector<Role*> RoleManager::Alive(const std::vector<engine::Ref<Role>>& list) {
    std::vector<Role*> out;
    for (const auto& r : list)
        if (Role* role = r.Get()) out.push_back(role);
    return out;
}

// Adding a role twice keeps one entry. The other side's list is not checked, so a role changing
// sides must be removed there as well, or AllRoleCount counts it twice.
void RoleManager::AddPlayer(Role* player) {
    if (!player) return;
    GameLogger::Debug("AddPlayer: " + player->gameObject()->name);
    if (!Contains(players, player)) players.emplace_back(player);
}

void RoleManager::AddEnemy(Role* enemy) {
    if (enemy && !Contains(enemies, enemy)) enemies.emplace_back(enemy);
}

void RoleManager::RemovePlayer(Role* player) {
    Remove(players, player);
}

void RoleManager::RemoveEnemy(Role* enemy) {
    Remove(enemies, enemy);
}

int RoleManager::AllRoleCount() const {
    return static_cast<int>(Alive(players).size() + Alive(enemies).size());
}

// Empties the lists only; the battle and dance switches keep their values.
void RoleManager::ClearAll() {
    players.clear();
    enemies.clear();
}

std::vector<Role*> RoleManager::Players() const {
    return Alive(players);
}

std::vector<Role*> RoleManager::Enemies() const {
    return Alive(enemies);
}

bool RoleManager::IsListed(const Role* role) const {
    return role && (Contains(players, role) || Contains(enemies, role));
}

Role* RoleManager::GetNearestPlayer(engine::Vector2 position, float maxDistance) const {
    if (!BattleOn() || players.empty()) return nullptr;
    // A snapshot: roles removed while the walk runs do not disturb it.
    std::vector<Role*> snapshot = Alive(players);
    Role* best = nullptr;
    // Starting at the limit makes one comparison serve both rules. With maxDistance 50 and players
    // at 60, 30 and 30, the first is too far and the second wins over the third.
    float bestDistance = maxDistance;
    for (Role* r : snapshot) {
        // The membership test must come first: it compares the pointer without reading the role
        // behind it.
        if (!Contains(players, r) || r->IsFaked) continue;
        float d = Length(r->GetBodyPosition() - position);
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    return best;
}

Role* RoleManager::GetNearestEnemy(engine::Rigidbody2D* playerRb, float detectRadius) const {
    if (!BattleOn() || !playerRb) return nullptr;
    engine::Vector2 centre = playerRb->position();
    int mask = RoleWorld::LayerBit(Core::Data::LayerName::Enemy);
    Role* best = nullptr;
    // No limit is needed here, as the physics query has already applied detectRadius.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, detectRadius, mask)) {
        if (!c) continue;
        // Measured to the limb's position, not its edge, so a limb that only reaches into the
        // circle can lie farther away than detectRadius.
        float d = Length(Xy(c->transform()->position()) - centre);
        if (d >= bestDistance) continue;
        // The distance is stored only once a role is found; otherwise a near collider without a
        // role would hide an enemy behind it.
        if (Role* r = RoleOf(c)) {
            bestDistance = d;
            best = r;
        }
    }
    return best;
}

Role* RoleManager::GetNearestSectorEnemy(engine::Transform* from, float radius, float sectorAngle) const {
    if (!from) return nullptr;
    engine::Vector2 origin = Xy(from->position());
    engine::Vector2 facing = Xy(from->right());
    // Mirroring by a negative x scale does not turn the right vector, so it is reversed by hand.
    if (from->localScale().x < 0) facing = facing * -1.0f;
    float facingLength = Length(facing);
    int mask = RoleWorld::LayerBit(Core::Data::LayerName::Enemy);
    Role* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(origin, radius, mask)) {
        if (!c) continue;
        engine::Vector2 offset = Xy(c->transform()->position()) - origin;
        float distance = Length(offset);
        // A limb practically at the origin has no usable direction. It keeps angle 0 and counts as
        // straight ahead.
        engine::Vector2 direction = distance > 1e-5f ? offset * (1.0f / distance) : engine::Vector2{0, 0};
        float angle = 0;
        if (Length(direction) > 0 && facingLength > 0) {
            float dot = (direction.x * facing.x + direction.y * facing.y) / facingLength;
            // Rounding can push the dot product slightly past 1, where acos gives NaN; the clamp
            // prevents that. The factor converts radians to degrees.
            angle = std::acos(std::clamp(dot, -1.0f, 1.0f)) * 57.29578f;
        }
        // sectorAngle is the full opening, half to each side. Facing right, a limb at offset (3,
        // 4) has dot 0.6 and angle about 53 degrees: outside a sector of 90, inside one of 120. A
        // limb exactly on the edge is out.
        if (angle >= sectorAngle * 0.5f || distance >= bestDistance) continue;
        if (Role* r = RoleOf(c)) {
            bestDistance = distance;
            best = r;
        }
    }
    return best;
}

}  // namespace Gameplay::Roles
