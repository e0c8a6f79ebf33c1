/*
 * Turns bus events and direct calls into new objects under the scene's containers, and clears
 * those containers again. A tap runs through SpawnAtScreen: placement rules on the template, then
 * SpawnUnder, facing, sorting order, start hooks and the action history. The by-template calls
 * take shorter roads through the same helpers. Work that belongs to other systems goes through
 * SpawnHooks, whose entries may be unset and are tested before use. The spawning roads share
 * globalSortingOrder, which ClearAll rewinds, and isClearing stays set from a clear request to the
 * end of that frame.
 */
#include "game/Core/Managers/ObjectSpawner.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Interfaces/IPlaceable.h"
#include "game/Core/Managers/ActionHistory.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Utils/GameLogger.h"
#include "game/native/EventTracker.h"

namespace Core::Managers {

using Core::Data::AudioName;
using Core::Data::ItemCategory;
using Core::Data::ItemInfo;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Utils::GameLogger;

// The strings are the names under which scene data finds these fields, so a member can be renamed
// freely while its string has to stay.
TY_REGISTER(ObjectSpawner) {
    type.Base<engine::Behaviour>();
    type.Field("blocksParent", &ObjectSpawner::blocksParent);
    type.Field("otherParent", &ObjectSpawner::otherParent);
    type.Field("propsParent", &ObjectSpawner::propsParent);
    type.Field("roleParent", &ObjectSpawner::roleParent);
    type.Field("mainCamera", &ObjectSpawner::mainCamera);
}

namespace {

const char* LayerTypeName(LayerType t) {
    return t == LayerType::Back ? "Back" : "Front";
}

// Without an AudioManager the sound is skipped and spawning goes on.
void PlaySfx(AudioName name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name, 1);
}

}  // namespace

// The first instance wins. A later one asks for its own game object to be destroyed and returns
// before it touches the shared pointer or the camera.
void ObjectSpawner::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // A camera assigned in the scene is kept. If none can be found yet the field stays empty, and
    // ResolveCamera searches again on each later call.
    if (!mainCamera) mainCamera = ResolveCamera();
}

// A duplicate turned away in Awake also ends up here, so the pointer is reset only by its owner;
// otherwise the surviving spawner would vanish from Instance().
void ObjectSpawner::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// This list and the one in OnDisable must stay in step: a handler missing from the second would
// still be called on a disabled spawner.
void ObjectSpawner::OnEnable() {
    EventBus::Subscribe(this, &ObjectSpawner::OnSpawnItem);
    EventBus::Subscribe(this, &ObjectSpawner::OnSpawnItemById);
    EventBus::Subscribe(this, &ObjectSpawner::OnSpawnDirectionChange);
    EventBus::Subscribe(this, &ObjectSpawner::OnItemSelected);
    EventBus::Subscribe(this, &ObjectSpawner::OnLayerTypeChange);
    EventBus::Subscribe(this, &ObjectSpawner::OnBattleModeChange);
}

void ObjectSpawner::OnDisable() {
    EventBus::Unsubscribe(this, &ObjectSpawner::OnSpawnItem);
    EventBus::Unsubscribe(this, &ObjectSpawner::OnSpawnItemById);
    EventBus::Unsubscribe(this, &ObjectSpawner::OnSpawnDirectionChange);
    EventBus::Unsubscribe(this, &ObjectSpawner::OnItemSelected);
    EventBus::Unsubscribe(this, &ObjectSpawner::OnLayerTypeChange);
    EventBus::Unsubscribe(this, &ObjectSpawner::OnBattleModeChange);
}

// Tries the assigned camera, then the main one, then the first of whatever exists. Null means
// there is no camera at all, and callers have to test for it.
engine::Camera* ObjectSpawner::ResolveCamera() const {
    if (engine::Camera* cam = mainCamera.Get()) return cam;
    if (engine::Camera* cam = engine::Camera::main()) return cam;
    auto all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

// --- bus handlers -----------------------------------------------------------------------------

void ObjectSpawner::OnSpawnItem(Core::Data::SpawnItemEvent evt) {
    SpawnAtScreen(evt.ScreenPosition, evt.Cover);
}

void ObjectSpawner::OnSpawnItemById(Core::Data::SpawnItenByIdEvent evt) {
    SpawnById(evt.itemID, evt.position, evt.prefab.Get());
}

void ObjectSpawner::OnSpawnDirectionChange(Core::Data::SpawnDirectionChangeEvent evt) {
    currentSpawnDirection = evt.Direction;
}

void ObjectSpawner::OnItemSelected(Core::Data::ItemSelectedEvent evt) {
    // An event with no item clears the selection, after which SpawnAtScreen does nothing.
    currentSelectedPrefab = evt.Item;
    GameObject* prefab = currentSelectedPrefab.Get();
    GameLogger::Info("Selected: " + (prefab ? prefab->name : std::string()));
}

void ObjectSpawner::OnLayerTypeChange(Core::Data::LayerTypeChangeEvent evt) {
    GameLogger::Debug(std::string("LayerTypeChange: ") + LayerTypeName(evt.Type));
    currentBlockLayerType = evt.Type;
}

void ObjectSpawner::OnBattleModeChange(Core::Data::BattleModeChangeEvent evt) {
    GameLogger::Debug("BattleModeChange: " + GameLogger::ToText(evt.BattleOn));
    if (auto& update = SpawnHooks::Get().updateBattleMode) update(evt.BattleOn);
}

// --- helpers ----------------------------------------------------------------------------------

ItemCategory ObjectSpawner::InferCategory(const GameObject* prefab) {
    // A null template and one without ItemInfo both read as Prop, so the result does not tell a
    // caller that the template is missing.
    const ItemInfo* info = prefab ? prefab->GetComponent<ItemInfo>() : nullptr;
    return info ? info->category : ItemCategory::Prop;
}

Transform* ObjectSpawner::ParentFor(ItemCategory category) const {
    switch (category) {
        case ItemCategory::Character:
            return roleParent.Get();
        case ItemCategory::Block:
            return blocksParent.Get();
        // Every category other than Character and Block lands under props; otherParent is not
        // chosen here. Any of the results is null when its container is unset.
        default:
            return propsParent.Get();
    }
}

void ObjectSpawner::SetSortingOrder(GameObject* go, int order) {
    if (!go) return;
    if (auto* group = go->GetComponent<engine::SortingGroup>()) {
        group->sortingOrder = order;
        return;
    }
    // Without a group, each renderer found gets the same number, so differences in order between
    // the template's own parts are overwritten.
    for (engine::SpriteRenderer* sr : go->GetComponentsInChildren<engine::SpriteRenderer>(false))
        sr->sortingOrder = order;
}

Vector2 ObjectSpawner::ScreenToWorld(Vector2 screenPos) const {
    engine::Camera* cam = ResolveCamera();
    // The origin returned here looks like a real point, so SpawnAtScreen checks for a camera
    // before it converts.
    if (!cam) return {};
    // The depth is the camera's distance from the plane z = 0. A camera at z = -10 gives 10, which
    // puts the converted point on the plane where things are spawned.
    float depth = std::fabs(cam->transform()->position().z);
    return cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

std::string ObjectSpawner::FormatPosition(Vector3 p) {
    char text[96];
    // Two decimals each: (1.5, -2, 0) reads "(1.50, -2.00, 0.00)". Text longer than the buffer is
    // cut, not overrun.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// The template must not be null, because its name is read here; the public spawn methods test it
// first. The instance carries the template's exact name, whatever Instantiate called it.
GameObject* ObjectSpawner::SpawnUnder(const GameObject* prefab, Vector3 position, Transform* parent) {
    GameObject* go = engine::Instantiate(prefab, position, engine::Quaternion::Identity(), parent);
    go->name = prefab->name;
    return go;
}

// SpawnAtScreen and SpawnById call this whatever the category, so it is the hook that decides
// whether the instance is a character. A weapon is handed out only when a Role comes back.
Gameplay::Roles::Role* ObjectSpawner::StartCharacter(GameObject* instance) {
    auto& start = SpawnHooks::Get().startCharacter;
    Gameplay::Roles::Role* role = start ? start(instance) : nullptr;
    if (role) EquipInitialWeaponForRole(role);
    return role;
}

// --- spawning ---------------------------------------------------------------------------------

void ObjectSpawner::SpawnAtScreen(Vector2 screenPos, bool cover) {
    GameObject* prefab = currentSelectedPrefab.Get();
    if (!ResolveCamera() || !prefab) return;
    Vector2 world = ScreenToWorld(screenPos);
    ItemCategory category = InferCategory(prefab);
    // A tap over an existing block may only place another block. Anything else is refused before
    // the effect, the sound or an instance exists.
    if (cover && category != ItemCategory::Block) {
        GameLogger::Debug("Spawn None Block Item Cover: " + prefab->name);
        return;
    }
    // The effect answers the tap at once, even where the placement then refuses.
    if (ParticleManager* fx = ParticleManager::Instance()) fx->PlayGenerate({world.x, world.y, 0});
    Vector3 position{world.x, world.y, 0};
    // The rules are asked of the template, so a refusal leaves no instance to remove. Validity is
    // tested on the adjusted position, not on the raw tap.
    if (auto* placeable = prefab->GetComponent<Core::Interfaces::IPlaceable>()) {
        position = placeable->GetPlacePosition(position);
        if (!placeable->CheckPlacementValid(position)) return;
        PlaySfx(AudioName::Place);
    } else if (category == ItemCategory::Block) {
        // Blocks without placement rules of their own snap to whole units: a tap at (2.7, -0.4)
        // places the block at (3, 0).
        position = {static_cast<float>(engine::Mathf::RoundToInt(world.x)),
                    static_cast<float>(engine::Mathf::RoundToInt(world.y)), 0};
        PlaySfx(AudioName::Place);
    } else {
        PlaySfx(AudioName::Generate);
    }
    GameLogger::Info("Spawn: " + prefab->name + " at " + FormatPosition(position));
    GameObject* go = SpawnUnder(prefab, position, ParentFor(category));
    // Facing left is a mirror along x. This replaces the local scale the instance came with.
    go->transform()->SetLocalScale(currentSpawnDirection == SpawnDirection::Left ? Vector3{-1, 1, 1}
                                                                                 : Vector3::One());
    // Blocks all share kBlockSortingOrder, 1, below the 100 where other things start, and take
    // nothing from the counter. The layer is set on the instance, so the template stays unchanged.
    if (category == ItemCategory::Block) {
        SetSortingOrder(go, kBlockSortingOrder);
        if (auto* placeable = go->GetComponent<Gameplay::Components::PlaceableItem>()) {
            GameLogger::Debug(std::string("设置方块层级：") + LayerTypeName(currentBlockLayerType));
            placeable->SetLayerType(currentBlockLayerType);
        }
    } else {
        // The counter is read and then raised: the first thing gets 100, the next 101, so newer
        // things draw over older ones.
        SetSortingOrder(go, TakeSortingOrder());
    }
    if (auto& prepare = SpawnHooks::Get().prepareExplosive) prepare(go);
    StartCharacter(go);
    ActionHistory* history = ActionHistory::Instance();
    // The history is called on both sides of OnPlaced: once before placing can change anything,
    // and once when it is done.
    if (history) history->BeforePlayerPlace(go);
    // Looked up again on the instance, since the earlier lookup gave the template's component.
    if (auto* placeable = go->GetComponent<Core::Interfaces::IPlaceable>()) placeable->OnPlaced();
    if (history) history->RecordSpawn(go);
    // An item without ItemInfo is logged with id 0 and the Prop category inferred from its
    // template.
    const ItemInfo* info = go->GetComponent<ItemInfo>();
    native::EventTracker::Instance().LogEvent(
        "item_generate",
        {{"item_id", info ? info->itemId : 0}, {"item_category", static_cast<int32_t>(category)}});
}

void ObjectSpawner::SpawnById(int32_t id, Vector2 pos, const GameObject* prefab) {
    if (!ResolveCamera()) return;
    // A fusion result may name a template that is missing.
    if (!prefab) {
        GameLogger::Warning("[ObjectSpawner] 预制体为空，无法生成物品: " + std::to_string(id));
        return;
    }
    // The position is used as given: no snapping, placement check, facing or history entry. The
    // order comes from the counter even when the template is a block.
    GameObject* go = SpawnUnder(prefab, {pos.x, pos.y, 0}, ParentFor(InferCategory(prefab)));
    SetSortingOrder(go, TakeSortingOrder());
    StartCharacter(go);
}

Gameplay::Roles::Role* ObjectSpawner::SpawnZombie(const GameObject* prefab, Vector3 originPosition) {
    if (!prefab) {
        GameLogger::Warning("[ObjectSpawner] 预制体为空，无法生成僵尸");
        return nullptr;
    }
    GameLogger::Info("Spawn: " + prefab->name + " at " + FormatPosition(originPosition));
    // The role container is used whatever category the template names, and the current spawn
    // direction is ignored.
    GameObject* go = SpawnUnder(prefab, originPosition, roleParent.Get());
    go->transform()->SetLocalScale(Vector3::One());
    SetSortingOrder(go, TakeSortingOrder());
    // A null result here does not mean nothing was spawned: the instance stays in the world even
    // if the hook gave no Role.
    return StartCharacter(go);
}

void ObjectSpawner::SpawnCraft(const GameObject* prefab, Vector3 originPosition) {
    if (!prefab) {
        GameLogger::Warning("[ObjectSpawner] 预制体为空，无法生成物品");
        return;
    }
    GameLogger::Info("Spawn: " + prefab->name + " at " + FormatPosition(originPosition));
    // Goes under props whatever the category, and does not pass through StartCharacter, so no
    // start hook or weapon applies.
    GameObject* go = SpawnUnder(prefab, originPosition, propsParent.Get());
    go->transform()->SetLocalScale(Vector3::One());
    SetSortingOrder(go, TakeSortingOrder());
}

void ObjectSpawner::EquipInitialWeaponForRole(Gameplay::Roles::Role* role) {
    // This is public, so it can be called for a role that StartCharacter did not produce; a null
    // role or an unset hook leaves things as they are.
    if (!role) return;
    if (auto& equip = SpawnHooks::Get().equipInitialWeapon) equip(*this, role);
}

// --- clearing ---------------------------------------------------------------------------------

void ObjectSpawner::ClearDynamicObjects() {
    // Until the destruction asked for here takes effect (the end of the frame) the world reads as
    // being cleared: a character going with it keeps its weapon instead of dropping it into a
    // container that was already emptied, where it would outlive the map.
    if (!isClearing) StartCoroutine(HoldClearing());
    // Destruction is deferred to the end of the frame, so the child lists do not shrink while they
    // are walked. Unset containers are skipped.
    for (Transform* container : {roleParent.Get(), otherParent.Get(), propsParent.Get()}) {
        if (!container) continue;
        for (Transform* child : container->children()) engine::Object::Destroy(child->gameObject());
    }
}

void ObjectSpawner::Reset() {
    // A request made while the flag is set is dropped, not queued, whether ClearAll or
    // HoldClearing set it.
    if (isClearing) return;
    StartCoroutine(ClearAll());
}

engine::Coroutine ObjectSpawner::HoldClearing() {
    // Started only while the flag is down, so it does not cut short a clearing that ClearAll
    // already holds.
    isClearing = true;
    co_await engine::WaitForEndOfFrame();
    isClearing = false;
}

engine::Coroutine ObjectSpawner::ClearAll() {
    isClearing = true;
    // Back to the first order before the map comes back: the reload raises it past the map's props.
    // A reset that does not happen changes nothing, the order included: later spawns must still
    // draw above what stays in the world.
    const int sortingBefore = globalSortingOrder;
    // With the counter at 137, it drops to 100 before the hook runs. A reload that raises it to
    // 120 leaves it at 120, while a missing hook or a refusal puts 137 back.
    globalSortingOrder = kInitialSortingOrder;
    auto& reset = SpawnHooks::Get().resetCurrentMap;
    if (!reset) {
        globalSortingOrder = sortingBefore;
        GameLogger::Warning("[ObjectSpawner] MapManager.Instance is null, cannot reset map");
    } else if (!reset()) {
        globalSortingOrder = sortingBefore;
        GameLogger::Warning("[ObjectSpawner] the map manager refused the reset: the world stays as it is");
    }
    // Every destruction asked for above takes effect at the end of this frame, while characters can
    // still see that the world is being cleared.
    co_await engine::WaitForEndOfFrame();
    // Assets are reference-counted: whatever nothing uses any more is already released.
    isClearing = false;
}

}  // namespace Core::Managers
