// The spawner's steps for characters, installed in its hooks when this library loads: a new
// character records its spawned scale and takes its initial weapon, and the battle switch reaches
// the role registry.
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

namespace {

using Utils::GameLogger;

// Yields null for a null instance or an object without a Role; otherwise OnSpawn has already run
// when the caller gets the role.
Role* StartCharacter(engine::GameObject* instance) {
    Role* role = instance ? instance->GetComponent<Role>() : nullptr;
    if (role) role->OnSpawn();
    return role;
}

// The role is dereferenced unchecked, so the caller must pass a live one.
void EquipInitialWeapon(Core::Managers::ObjectSpawner& spawner, Role* role) {
    engine::GameObject* prefab = role->InitialWeaponPrefab().Get();
    engine::Transform* slot = role->WeaponSlot();
    // Checked before anything is instantiated, so these exits leave no object behind, and a weapon
    // already held is kept.
    if (!prefab || role->EquippedWeapon() || !slot) return;
    // The copy starts at the slot's pose but under the props container; joining it to the role is
    // left to EquipWeapon.
    engine::GameObject* go =
        engine::Instantiate(prefab, slot->position(), slot->rotation(), spawner.PropsContainer());
    go->name = prefab->name;
    const std::string& roleName = role->gameObject()->name;
    auto* weapon = go->GetComponent<Weapons::WeaponBase>();
    // Looked up on the copy, which therefore has to be destroyed here or it would stay in the
    // world as a loose prop.
    if (!weapon) {
        engine::Object::Destroy(go);
        GameLogger::Warning("[ObjectSpawner] " + roleName + " 的初始武器 " + prefab->name +
                            " 没有 WeaponBase 组件");
        return;
    }
    // Each side has its own permission; any roleType other than PLAYER is judged by the enemy
    // rule.
    bool allowed =
        role->roleType == ROLE_TYPE::PLAYER ? weapon->CanAttachToPlayer() : weapon->CanAttachToEnemy();
    if (allowed) {
        role->EquipWeapon(weapon, true);
        GameLogger::Debug("[ObjectSpawner] " + roleName + " 自动装备初始武器: " + go->name);
        return;
    }
    engine::Object::Destroy(go);
    GameLogger::Warning("[ObjectSpawner] " + roleName + " 无法装备初始武器 " + go->name + "，武器不允许被 " +
                        RoleTypeName(role->roleType) + " 装备");
}

// The constant exists so that its initialiser runs at load and fills the hooks; its value carries
// no information.
const bool installed = [] {
    auto& hooks = Core::Managers::SpawnHooks::Get();
    hooks.startCharacter = StartCharacter;
    hooks.equipInitialWeapon = EquipInitialWeapon;
    // RoleManager is looked up when the hook is called, not at load.
    hooks.updateBattleMode = [](bool on) { RoleManager::Instance().UpdateBattleMode(on); };
    return true;
}();

}  // namespace

}  // namespace Gameplay::Roles
