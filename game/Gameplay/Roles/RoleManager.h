#pragma once
// The registry of living characters, by side, and the two switches of the world: battle mode
// (characters fight) and dance mode (they dance instead). It answers the nearest-target queries of
// the AI, the gun rack and the self-destruct box. A plain object with one instance for the whole
// run; the map manager empties it when it clears the world.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Gameplay::Roles {

class Role;

class RoleManager {
public:
    static RoleManager& Instance();

    bool BattleOn() const { return battleOn && !danceOn; }
    bool DanceOn() const { return danceOn; }
    // Switching battle on clears every role's AI target (players first) so that all look afresh.
    void UpdateBattleMode(bool on);
    void UpdateDanceMode(bool on);

    void AddPlayer(Role* player);
    void AddEnemy(Role* enemy);
    void RemovePlayer(Role* player);
    void RemoveEnemy(Role* enemy);
    int AllRoleCount() const;
    void ClearAll();
    // Living listed roles, in registration order.
    std::vector<Role*> Players() const;
    std::vector<Role*> Enemies() const;
    bool IsListed(const Role* role) const;
    // The lists as kept, entries of roles that are gone included (the world check reads them).
    const std::vector<engine::Ref<Role>>& PlayerEntries() const { return players; }
    const std::vector<engine::Ref<Role>>& EnemyEntries() const { return enemies; }

    // The player whose body is strictly nearest to position and closer than maxDistance (ties keep
    // the earlier-listed one; disguised players are never found). None while battle is off.
    Role* GetNearestPlayer(engine::Vector2 position, float maxDistance) const;
    // The enemy with a limb nearest to the body, within detectRadius. None while battle is off.
    Role* GetNearestEnemy(engine::Rigidbody2D* playerRb, float detectRadius) const;
    // The nearest enemy within radius and inside the facing sector of the transform (its right
    // vector, reversed when it is mirrored). Ignores the battle and dance switches.
    Role* GetNearestSectorEnemy(engine::Transform* from, float radius, float sectorAngle) const;

private:
    RoleManager() = default;
    static bool Contains(const std::vector<engine::Ref<Role>>& list, const Role* role);
    static void Remove(std::vector<engine::Ref<Role>>& list, const Role* role);
    static std::vector<Role*> Alive(const std::vector<engine::Ref<Role>>& list);

    std::vector<engine::Ref<Role>> players;
    std::vector<engine::Ref<Role>> enemies;
    bool battleOn = true;
    bool danceOn = false;
};

}  // namespace Gameplay::Roles
