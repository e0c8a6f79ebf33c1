#pragma once
// The one component that puts new things into the world. It remembers what the HUD selected, the
// facing of new things and the layer of new blocks; it turns a tap into an instance of the selected
// template at the right place, parent, sorting order and facing; it spawns by template for the
// fusion chamber, zombie spawners and ore blocks; and it owns the four containers under which every
// dynamic thing lives. Lives with the game scene; one instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Data/ItemCategory.h"
#include "game/Core/Data/LayerType.h"
#include "game/Core/Data/SpawnDirection.h"
#include "game/Core/Managers/SpawnHooks.h"

namespace Core::Managers {

// The spawn settings are plain data; the spawner's API names them as its own.
using Data::LayerType;
using Data::SpawnDirection;

class ObjectSpawner : public engine::Behaviour {
    TY_TYPE(ObjectSpawner)
public:
    static constexpr int kInitialSortingOrder = 100;
    static constexpr int kBlockSortingOrder = 1;

    static ObjectSpawner* Instance() { return instance.Get(); }
    // The next sorting order handed to a spawned non-block thing.
    static inline int globalSortingOrder = kInitialSortingOrder;

    engine::Ref<engine::Transform> blocksParent;
    engine::Ref<engine::Transform> otherParent;
    engine::Ref<engine::Transform> propsParent;
    engine::Ref<engine::Transform> roleParent;
    engine::Ref<engine::Camera> mainCamera;

    engine::Transform* BlocksContainer() const { return blocksParent.Get(); }
    engine::Transform* OtherContainer() const { return otherParent.Get(); }
    engine::Transform* PropsContainer() const { return propsParent.Get(); }
    engine::Transform* RoleContainer() const { return roleParent.Get(); }
    SpawnDirection CurrentSpawnDirection() const { return currentSpawnDirection; }
    LayerType CurrentBlockLayerType() const { return currentBlockLayerType; }
    bool IsClearing() const { return isClearing; }
    engine::GameObject* GetSelectedPrefab() const { return currentSelectedPrefab.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Bus handlers.
    void OnSpawnItem(Core::Data::SpawnItemEvent evt);
    void OnSpawnItemById(Core::Data::SpawnItenByIdEvent evt);
    void OnSpawnDirectionChange(Core::Data::SpawnDirectionChangeEvent evt);
    void OnItemSelected(Core::Data::ItemSelectedEvent evt);
    void OnLayerTypeChange(Core::Data::LayerTypeChangeEvent evt);
    void OnBattleModeChange(Core::Data::BattleModeChangeEvent evt);

    // The tap road: the selected template at a screen point (cover: over a block).
    void SpawnAtScreen(engine::Vector2 screenPos, bool cover);
    // A fusion result, named after its own template; the id is not used.
    void SpawnById(int32_t id, engine::Vector2 pos, const engine::GameObject* prefab);
    // A character under the role container; its Role, or null.
    Gameplay::Roles::Role* SpawnZombie(const engine::GameObject* prefab, engine::Vector3 originPosition);
    // A template as a prop (what an ore block leaves).
    void SpawnCraft(const engine::GameObject* prefab, engine::Vector3 originPosition);
    void EquipInitialWeaponForRole(Gameplay::Roles::Role* role);
    // Destroys the children of the role, other and props containers (blocks stay).
    void ClearDynamicObjects();
    // Starts the clear-all sequence (once at a time).
    void Reset();

    // The template's ItemInfo category, Prop without one.
    static Core::Data::ItemCategory InferCategory(const engine::GameObject* prefab);
    engine::Transform* ParentFor(Core::Data::ItemCategory category) const;
    // On the root's sorting group when it has one, else on every active sprite renderer.
    static void SetSortingOrder(engine::GameObject* go, int order);
    engine::Vector2 ScreenToWorld(engine::Vector2 screenPos) const;
    // "(x.xx, y.yy, z.zz)", the way positions read in the log.
    static std::string FormatPosition(engine::Vector3 p);

private:
    engine::Camera* ResolveCamera() const;
    engine::GameObject* SpawnUnder(const engine::GameObject* prefab, engine::Vector3 position,
                                   engine::Transform* parent);
    static int TakeSortingOrder() { return globalSortingOrder++; }
    Gameplay::Roles::Role* StartCharacter(engine::GameObject* instance);
    engine::Coroutine ClearAll();
    // Marks the world as being cleared until the end of the frame.
    engine::Coroutine HoldClearing();

    SpawnDirection currentSpawnDirection = SpawnDirection::Right;
    engine::Ref<engine::GameObject> currentSelectedPrefab;
    LayerType currentBlockLayerType = LayerType::Front;
    bool isClearing = false;

    static inline engine::Ref<ObjectSpawner> instance;
};

}  // namespace Core::Managers
