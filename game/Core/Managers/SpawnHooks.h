#pragma once
// The steps of a spawn that belong to kinds of thing the spawner does not know: explosives get
// ready, characters start and take their initial weapon, the battle switch reaches the role
// registry, and a reset reloads the current map. The module that builds each kind installs its step
// here once (when its library loads, like a type registration); a step that nobody installed is
// skipped, so a build without that kind simply has none of it.
#include <functional>

namespace engine {
class GameObject;
}
namespace Gameplay::Roles {
class Role;
}

namespace Core::Managers {

class ObjectSpawner;

struct SpawnHooks {
    // ExplosiveBase::OnSpawn on a tapped-in instance that carries one.
    std::function<void(engine::GameObject* instance)> prepareExplosive;
    // Role::OnSpawn on an instance that carries a Role; returns that Role (null for anything else).
    std::function<Gameplay::Roles::Role*(engine::GameObject* instance)> startCharacter;
    // The work of ObjectSpawner::EquipInitialWeaponForRole (weapon slot, side permissions, logs).
    std::function<void(ObjectSpawner& spawner, Gameplay::Roles::Role* role)> equipInitialWeapon;
    // RoleManager::UpdateBattleMode.
    std::function<void(bool battleOn)> updateBattleMode;
    // MapManager's reset of the current map; unset while there is no map manager.
    std::function<bool()> resetCurrentMap;
    // GameHUDPanel::GetRandomZombie, for a zombie box; unset while there is no HUD.
    std::function<engine::GameObject*()> randomZombie;

    // The hooks of this process.
    static SpawnHooks& Get();
};

}  // namespace Core::Managers
