/*
 * Builds the HUD from the catalogue and turns its controls into bus events. Awake claims the
 * single instance; Start then builds the tabs and their slots, selects the first tab, wires the
 * switches and sets their first states. From then on slot taps arrive through EventBus at
 * OnItemSelected and switch presses at the OnSwitch handlers, and the two sides clear each other
 * so that one tool stays active. Catalogue reads go through Catalogue(), which loads on first use
 * and keeps the result for the pages, the zombie list and the look-ups.
 */
#include "game/UI/Panels/GameHUDPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/WeakCall.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/UI/Components/ItemIds.h"
#include "game/UI/Components/SubCategory.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Core/LenientData.h"
#include "game/UI/Panels/MapPanel.h"
#include "game/Utils/GameLogger.h"
#include "game/native/EventTracker.h"

namespace UI::Panels {

using Data::ItemCategory;
using Data::WorldItem;
using Managers::EventBus;
using UI::Components::ItemSlot;
using UI::Components::SwitchButton;
using Utils::GameLogger;

TY_REGISTER(GameHUDPanel) {
    type.Base<engine::Behaviour>();
    type.Field("categoryBindings", &GameHUDPanel::categoryBindings);
    type.Field("subCategoryGroupPrefab", &GameHUDPanel::subCategoryGroupPrefab);
    type.Field("itemConfigs", &GameHUDPanel::itemConfigs);
    type.Field("slotsContainer", &GameHUDPanel::slotsContainer);
    type.Field("mapPanel", &GameHUDPanel::mapPanel);
    type.Field("fusionPanel", &GameHUDPanel::fusionPanel);
    type.Field("menuButton", &GameHUDPanel::menuButton);
    type.Field("directionButton", &GameHUDPanel::directionButton);
    type.Field("layerButton", &GameHUDPanel::layerButton);
    type.Field("ropeButton", &GameHUDPanel::ropeButton);
    type.Field("nailButton", &GameHUDPanel::nailButton);
    type.Field("resetButton", &GameHUDPanel::resetButton);
    type.Field("deleteButton", &GameHUDPanel::deleteButton);
    type.Field("mapButton", &GameHUDPanel::mapButton);
    type.Field("battleButton", &GameHUDPanel::battleButton);
    type.Field("fusionButton", &GameHUDPanel::fusionButton);
}

void GameHUDPanel::Awake() {
    // A second HUD destroys its own object and leaves the first in place. Start and OnDestroy
    // compare against instance too, so the duplicate neither builds pages nor clears the first
    // one's registration.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // The hook set below captures nothing and looks instance up on each call, so it gives null
    // rather than a stale pointer once the HUD is gone.
    instance = this;
    ::Core::Managers::SpawnHooks::Get().randomZombie = [] {
        GameHUDPanel* hud = instance.Get();
        return hud ? hud->GetRandomZombie() : nullptr;
    };
}

void GameHUDPanel::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    ::Core::Managers::SpawnHooks::Get().randomZombie = nullptr;
}

void GameHUDPanel::OnEnable() {
    EventBus::Subscribe(this, &GameHUDPanel::OnItemSelected);
}

void GameHUDPanel::OnDisable() {
    EventBus::Unsubscribe(this, &GameHUDPanel::OnItemSelected);
}

void GameHUDPanel::Start() {
    if (instance.Get() != this) return;
    BuildTabs();
    // activeBinding is still -1, so this first selection has no old page to hide; the rest of
    // SelectCategory runs in full, the ShowInsert request included.
    if (!categoryBindings.empty())
        if (auto* first = categoryBindings.front().tabButton.Get()) SelectCategory(first);
    WireControls();
    SetInitialStates();
    if (SwitchButton* direction = directionButton.Get()) direction->gameObject()->SetActive(true);
    if (SwitchButton* layer = layerButton.Get()) layer->gameObject()->SetActive(false);
    // The open place is taken from the scene's layout, in world space. onSwitchMenu measures both
    // ends of the slide from it, so repeated toggles do not drift.
    if (engine::Transform* menu = slotsContainer.Get()) originX = menu->position().x;
    BuildZombieList();
}

// --- building --------------------------------------------------------------------------------

void GameHUDPanel::BuildTabs() {
    for (const CategoryBinding& binding : categoryBindings) {
        if (auto* tab = binding.tabButton.Get())
            tab->OnTab.AddListener(engine::WeakCall(this, &GameHUDPanel::SelectCategory));
        // Every page starts hidden, because SelectCategory hides only the page it is leaving.
        if (engine::GameObject* page = binding.contentPanel.Get()) page->SetActive(false);
        InitItems(binding);
    }
}

void GameHUDPanel::InitItems(const CategoryBinding& binding) {
    engine::GameObject* page = binding.contentPanel.Get();
    if (!page) {
        GameLogger::Error("Content panel is null");
        return;
    }
    // The path is fixed: the page needs a child "Viewport" holding "Content", otherwise it stays
    // empty and an error is logged.
    engine::Transform* parent = page->transform()->Find("Viewport/Content");
    if (!parent) {
        GameLogger::Error("Parent not found");
        return;
    }
    if (binding.hasSubCategory)
        InitSubCategoryItems(binding, parent);
    else
        InitNormalItems(binding, parent);
}

void GameHUDPanel::InitNormalItems(const CategoryBinding& binding, engine::Transform* parent) {
    const Data::WorldItems* catalogue = Catalogue();
    if (!catalogue) return;
    // Disabled entries stay in the catalogue and simply get no slot on a flat page.
    for (const WorldItem& item : catalogue->GetItems(binding.itemCategory))
        if (item.enabled) CreateItemSlot(binding, item, parent);
}

// Falls back by degrees: without a group prefab the page is filled flat, without any groups it
// stays empty with a warning, and a group without items gets no object.
void GameHUDPanel::InitSubCategoryItems(const CategoryBinding& binding, engine::Transform* parent) {
    engine::GameObject* groupPrefab = subCategoryGroupPrefab.Get();
    if (!groupPrefab) {
        GameLogger::Error("SubCategoryGroupPrefab is null, cannot init sub categories");
        InitNormalItems(binding, parent);
        return;
    }
    const Data::WorldItems* catalogue = Catalogue();
    const auto groups = catalogue ? catalogue->GetSubCategoryGroups(binding.itemCategory)
                                  : std::vector<Data::SubCategoryGroup>{};
    if (groups.empty()) {
        GameLogger::Warning("No sub category groups found for " +
                            std::string(Data::ItemCategoryName(binding.itemCategory)));
        return;
    }
    // The groups are handed the same slot builder the flat pages use, as a weak call, so they need
    // not know this class.
    auto createSlot = engine::WeakCall(this, &GameHUDPanel::CreateItemSlot);
    for (const Data::SubCategoryGroup& group : groups) {
        if (group.items.empty()) continue;
        engine::GameObject* go = engine::Instantiate(groupPrefab, parent);
        go->name = group.groupName;
        auto* sub = go->GetComponent<UI::Components::SubCategory>();
        if (!sub) {
            GameLogger::Error("SubCategory component not found on sub category group prefab");
            continue;
        }
        sub->Initialize(group, binding, createSlot);
    }
}

void GameHUDPanel::CreateItemSlot(const CategoryBinding& binding, const WorldItem& item,
                                  engine::Transform* parent) {
    // A binding without an item prefab yields no slots, and nothing is logged for it.
    engine::GameObject* prefab = binding.itemPrefab.Get();
    if (!prefab) return;
    engine::GameObject* go = engine::Instantiate(prefab, parent);
    // The slot sits where its page puts it, whatever place the template was saved with.
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    go->name = item.name;
    auto* slot = go->GetComponent<ItemSlot>();
    if (!slot) {
        GameLogger::Error("ItemSlot component not found on item slot prefab");
        return;
    }
    slot->SetItem(item);
    slot->SetItemType(binding.itemCategory);
}

void GameHUDPanel::WireControls() {
    // Unset buttons are skipped, so a scene may leave any of them out. The handler is a member
    // pointer, bound to this panel by the weak call.
    auto wire = [this](SwitchButton* s, void (GameHUDPanel::*handler)(bool)) {
        if (s) s->OnSwitch.AddListener(engine::WeakCall(this, handler));
    };
    wire(menuButton.Get(), &GameHUDPanel::onSwitchMenu);
    wire(directionButton.Get(), &GameHUDPanel::OnSwitchDirection);
    wire(layerButton.Get(), &GameHUDPanel::OnSwitchLayer);
    wire(deleteButton.Get(), &GameHUDPanel::OnSwitchDelete);
    wire(ropeButton.Get(), &GameHUDPanel::OnSwitchRope);
    wire(nailButton.Get(), &GameHUDPanel::OnSwitchNail);
    wire(battleButton.Get(), &GameHUDPanel::OnSwitchBattle);
    auto press = [this](UI::Components::NormalButton* b, void (GameHUDPanel::*handler)()) {
        if (b) b->OnClickEvent.AddListener(engine::WeakCall(this, handler));
    };
    press(resetButton.Get(), &GameHUDPanel::OnReset);
    press(mapButton.Get(), &GameHUDPanel::OnClickMap);
    press(fusionButton.Get(), &GameHUDPanel::OnClickFusionFormula);
}

void GameHUDPanel::SetInitialStates() {
    // As the handlers read these values, true stands for the front layer, the open menu and battle
    // on, and false for spawning to the right and for the tools being off.
    const std::pair<SwitchButton*, bool> states[] = {
        {layerButton.Get(), true},   {ropeButton.Get(), false},      {nailButton.Get(), false},
        {deleteButton.Get(), false}, {directionButton.Get(), false}, {menuButton.Get(), true},
        {battleButton.Get(), true}};
    for (auto [button, on] : states)
        if (button) button->SetSelected(on);
}

void GameHUDPanel::BuildZombieList() {
    // Cleared first, so that building again does not double the entries.
    zombiePrefabs.clear();
    const Data::WorldItems* catalogue = Catalogue();
    if (!catalogue) return;
    for (const WorldItem& item : catalogue->GetItems(ItemCategory::Character)) {
        engine::GameObject* prefab = item.prefab.Get();
        auto* role = prefab ? prefab->GetComponent<Gameplay::Roles::Role>() : nullptr;
        // The pool takes only templates whose Role is an ENEMY with CanChange set; entries without
        // a template or a Role are passed over. item.enabled is not consulted, so a character kept
        // off its page can still be drawn.
        if (role && role->roleType == Gameplay::Roles::ROLE_TYPE::ENEMY && role->CanChange)
            zombiePrefabs.emplace_back(prefab);
    }
}

const Data::WorldItems* GameHUDPanel::Catalogue() const {
    // The flag is separate from the pointer and set before the load, so a failed load, which
    // leaves catalogue_ null, is not tried again on each look-up. Both fields are mutable because
    // a const look-up may be the first caller.
    if (!catalogueLoaded_) {
        catalogueLoaded_ = true;
        catalogue_ =
            itemConfigs.key.empty() ? itemConfigs.Get() : UI::Core::LenientData::Catalogue(itemConfigs.key);
    }
    return catalogue_.get();
}

// --- tabs and selection ----------------------------------------------------------------------

const CategoryBinding* GameHUDPanel::ActiveBinding() const {
    // -1 means no tab has been chosen yet; the upper bound matters because categoryBindings is
    // public and may shrink after a selection.
    if (activeBinding < 0 || activeBinding >= static_cast<int>(categoryBindings.size())) return nullptr;
    return &categoryBindings[static_cast<size_t>(activeBinding)];
}

void GameHUDPanel::SelectCategory(UI::Components::CategoryButton* tab) {
    int index = -1;
    for (size_t i = 0; i < categoryBindings.size(); ++i)
        if (tab && categoryBindings[i].tabButton.Get() == tab) {
            index = static_cast<int>(i);
            break;
        }
    // A null or unknown tab leaves index at -1, and a repeat tap on the shown tab equals
    // activeBinding. Both return before pages, tabs or the advert are touched.
    if (index < 0 || index == activeBinding) return;
    const CategoryBinding& binding = categoryBindings[static_cast<size_t>(index)];
    const bool blocks = binding.itemCategory == ItemCategory::Block;
    // The layer and direction switches take turns: Block pages show the layer switch, all other
    // pages the direction switch.
    if (SwitchButton* layer = layerButton.Get()) layer->gameObject()->SetActive(blocks);
    if (SwitchButton* direction = directionButton.Get()) direction->gameObject()->SetActive(!blocks);
    // Has to run before activeBinding changes, as ActiveBinding() must still name the page being
    // left.
    if (const CategoryBinding* old = ActiveBinding()) {
        if (engine::GameObject* page = old->contentPanel.Get()) page->SetActive(false);
        if (auto* oldTab = old->tabButton.Get()) oldTab->SetSelected(false);
    }
    UI::Core::Adverts::ShowInsert();
    activeBinding = index;
    if (engine::GameObject* page = binding.contentPanel.Get()) page->SetActive(true);
    if (auto* newTab = binding.tabButton.Get()) newTab->SetSelected(true);
}

void GameHUDPanel::OnItemSelected(Data::ItemSelectedEvent e) {
    engine::GameObject* item = e.Item.Get();
    // The cast gives null for an empty reference as well as for an object that is no ItemSlot, and
    // the code below accepts a null slot.
    ItemSlot* slot = dynamic_cast<ItemSlot*>(e.Slot.Get());
    GameLogger::Info("Selected: " + (item ? item->name : std::string()) + " from " +
                     (slot ? slot->gameObject()->name : std::string()));
    // An event from the slot that is already current skips this, so the slot is not switched off
    // by its own event.
    if (ItemSlot* current = currentSelectedSlot.Get(); current && current != slot)
        current->SetSelected(false);
    // An event without an item leaves the modes alone. Turning a mode on calls ClearSelectedSlot,
    // and if a deselection cancelled modes as well, the new mode would go straight off again.
    if (item) {
        native::EventTracker::Instance().LogEvent(
            "item_select",
            {{"item_id", UI::Components::ItemIdOf(item)},
             {"item_category", static_cast<int32_t>(slot ? slot->GetItemType() : ItemCategory::Prop)}});
        CancelMode(deleteButton.Get(), "Cancel Delete Mode");
        CancelMode(ropeButton.Get(), "Cancel Rope Mode");
        CancelMode(nailButton.Get(), "Cancel Nail Mode");
    }
    // Without an item there is no current slot, even if the event names one, so a later
    // ClearSelectedSlot finds nothing to clear.
    currentSelectedSlot = item ? slot : nullptr;
}

void GameHUDPanel::CancelMode(SwitchButton* mode, const char* line) {
    if (!mode || !mode->IsOn()) return;
    GameLogger::Debug(line);
    mode->ClearSelection();
}

void GameHUDPanel::ClearSelectedSlot() {
    ItemSlot* slot = currentSelectedSlot.Get();
    if (!slot) return;
    GameLogger::Debug("Cancel Selected Item");
    // currentSelectedSlot is not reset here; OnItemSelected does that when an event without an
    // item arrives.
    slot->ClearSelection();
}

// --- switches and buttons --------------------------------------------------------------------

float GameHUDPanel::MenuOffset() const {
    engine::Transform* menu = slotsContainer.Get();
    auto* canvas = menu ? menu->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    // Scales canvas units by the root canvas: at a scale factor of 1.5 the menu moves 400 * 1.5 =
    // 600, and without a canvas it moves the plain 400.
    return menuCloseOffsetX * (canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f);
}

void GameHUDPanel::onSwitchMenu(bool isOn) {
    if (engine::Transform* menu = slotsContainer.Get()) {
        // A slide still running is stopped first, so that two tweens never pull the menu at once.
        menuTween_.Kill();
        // Both targets come from originX, not from the current place: with originX 500 and an
        // offset of 400 the menu goes to 500 or 100, even when a slide was cut short.
        const float x = isOn ? originX : originX - MenuOffset();
        menuTween_ =
            engine::DOMoveX(menu, x, kMenuSlideSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    ItemSlot* slot = currentSelectedSlot.Get();
    GameLogger::Debug("Menu: " + GameLogger::ToText(isOn));
    GameLogger::Debug("Current Selected Slot: " + (slot ? slot->gameObject()->name : std::string()));
}

void GameHUDPanel::OnSwitchDirection(bool isOn) {
    EventBus::Publish(
        Data::SpawnDirectionChangeEvent{isOn ? Data::SpawnDirection::Left : Data::SpawnDirection::Right});
}

void GameHUDPanel::OnSwitchLayer(bool isOn) {
    EventBus::Publish(Data::LayerTypeChangeEvent{isOn ? Data::LayerType::Front : Data::LayerType::Back});
}

void GameHUDPanel::OnSwitchDelete(bool isOn) {
    // The new mode is published before the others are cancelled. With rope mode on, pressing
    // delete sends InputMode::Delete first and RopeModeChangeEvent{false} after it, so listeners
    // must cope with that order.
    EventBus::Publish(Data::InputModeChangeEvent{isOn ? Data::InputMode::Delete : Data::InputMode::Normal});
    // Cancelling this mode from another switch brings the handler here with false; returning now
    // keeps it from clearing the tool that was just turned on.
    if (!isOn) return;
    ClearSelectedSlot();
    CancelMode(ropeButton.Get(), "Cancel Rope Mode");
    CancelMode(nailButton.Get(), "Cancel Nail Mode");
}

void GameHUDPanel::OnSwitchRope(bool isOn) {
    // Rope mode has an event of its own and does not set the input mode. If delete was on,
    // CancelMode below turns it off, and OnSwitchDelete(false) publishes InputMode::Normal.
    EventBus::Publish(Data::RopeModeChangeEvent{isOn});
    if (!isOn) return;
    ClearSelectedSlot();
    CancelMode(deleteButton.Get(), "Cancel Delete Mode");
    CancelMode(nailButton.Get(), "Cancel Nail Mode");
    native::EventTracker::Instance().LogEvent("rope_click");
}

void GameHUDPanel::OnSwitchNail(bool isOn) {
    // Same order as rope mode: publish, stop if off, drop the slot, cancel the other two modes. A
    // further exclusive mode would have to be cancelled in each of these handlers and in
    // OnItemSelected.
    EventBus::Publish(Data::NailModeChangeEvent{isOn});
    if (!isOn) return;
    ClearSelectedSlot();
    CancelMode(deleteButton.Get(), "Cancel Delete Mode");
    CancelMode(ropeButton.Get(), "Cancel Rope Mode");
    // Counted only when the mode goes on, since the off case has returned above.
    native::EventTracker::Instance().LogEvent("nail_click");
}

void GameHUDPanel::OnSwitchBattle(bool isOn) {
    // Battle stands apart from the tools: it clears neither the slot nor a mode, and no tool
    // clears it.
    EventBus::Publish(Data::BattleModeChangeEvent{isOn});
}

void GameHUDPanel::OnReset() {
    GameLogger::Debug("Reset Game");
    // Without a spawner the reset is skipped but both advert calls are still made. The selected
    // slot and the modes are not touched here.
    if (auto* spawner = Managers::ObjectSpawner::Instance()) spawner->Reset();
    UI::Core::Adverts::GameOver();
    UI::Core::Adverts::ShowInsert();
}

void GameHUDPanel::OnClickMap() {
    if (MapPanel* panel = mapPanel.Get())
        panel->gameObject()->SetActive(true);
    else
        GameLogger::Error("MapPanel not found");
}

void GameHUDPanel::OnClickFusionFormula() {
    if (engine::GameObject* panel = fusionPanel.Get())
        panel->SetActive(true);
    else
        GameLogger::Error("fusionPanel not found");
}

// --- look-ups --------------------------------------------------------------------------------

const WorldItem* GameHUDPanel::GetWorldItemByIdAndType(int32_t id, ItemCategory category) const {
    // The result is null when the catalogue could not be loaded, so callers must test it.
    const Data::WorldItems* catalogue = Catalogue();
    return catalogue ? catalogue->GetWorldItemByIdAndType(id, category) : nullptr;
}

const WorldItem* GameHUDPanel::GetWorldItemByPrefab(const engine::GameObject* prefab) const {
    const Data::WorldItems* catalogue = Catalogue();
    return catalogue ? catalogue->GetWorldItemByPrefab(prefab) : nullptr;
}

engine::GameObject* GameHUDPanel::GetRandomZombie() const {
    if (zombiePrefabs.empty()) return nullptr;
    // The index has to stay below the size, so the upper end of Range must be exclusive: three
    // templates allow 0, 1 or 2. The empty list has returned above, which keeps the range from
    // being empty.
    const int index = engine::Random::Range(0, static_cast<int>(zombiePrefabs.size()));
    return zombiePrefabs[static_cast<size_t>(index)].Get();
}

}  // namespace UI::Panels
