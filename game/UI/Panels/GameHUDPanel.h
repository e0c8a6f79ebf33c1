#pragma once
// The in-game HUD of the world scene: catalogue tabs with their pages of item slots (flat or in
// foldable groups), the sliding catalogue menu, and the sandbox's mode switches (spawn direction,
// block layer, delete, rope, nail, battle) with the reset, map and fusion buttons. Taps become bus
// events; at most one of a selected item, delete mode, rope mode and nail mode is on at a time (a
// mode is cleared only when it is on, so no redundant "off" event is published). Tab changes and
// resets ask the advert bridge for an interstitial. It also answers catalogue look-ups and picks a
// random zombie template. One instance, living with the world scene.
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Data/WorldItems.h"
#include "game/UI/Components/CategoryBinding.h"
#include "game/UI/Components/CategoryButton.h"
#include "game/UI/Components/ItemSlot.h"
#include "game/UI/Components/NormalButton.h"
#include "game/UI/Components/SwitchButton.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Panels {

using Components::CategoryBinding;

class MapPanel;

class GameHUDPanel : public engine::Behaviour {
    TY_TYPE(GameHUDPanel)
public:
    // How far the hidden menu sits left of its open place, in canvas units (400 screen pixels at
    // the reference height; the same share of the screen at every size).
    static constexpr float menuCloseOffsetX = 400;
    static constexpr float kMenuSlideSeconds = 0.25f;

    static GameHUDPanel* Instance() { return instance.Get(); }

    std::vector<CategoryBinding> categoryBindings;
    engine::TemplateRef subCategoryGroupPrefab;
    // The shipped catalogue unless a scene names another. Read on the first frame (leniently while
    // item templates are missing, see UI::Core::LenientData); an asset set directly (empty key) is used as
    // is.
    engine::AssetRef<Data::WorldItems> itemConfigs{Data::WorldItems::kShippedPath};
    engine::Ref<engine::Transform> slotsContainer;
    engine::Ref<MapPanel> mapPanel;
    // The fusion panel's object; the panel itself comes with the fusion chamber.
    engine::Ref<engine::GameObject> fusionPanel;
    engine::Ref<UI::Components::SwitchButton> menuButton;
    engine::Ref<UI::Components::SwitchButton> directionButton;
    engine::Ref<UI::Components::SwitchButton> layerButton;
    engine::Ref<UI::Components::SwitchButton> ropeButton;
    engine::Ref<UI::Components::SwitchButton> nailButton;
    engine::Ref<UI::Components::NormalButton> resetButton;
    engine::Ref<UI::Components::SwitchButton> deleteButton;
    engine::Ref<UI::Components::NormalButton> mapButton;
    engine::Ref<UI::Components::SwitchButton> battleButton;
    engine::Ref<UI::Components::NormalButton> fusionButton;
    std::vector<engine::TemplateRef> zombiePrefabs;

    engine::Ref<UI::Components::ItemSlot> currentSelectedSlot;
    float originX = 0;

    const Data::WorldItems* Catalogue() const;
    // The binding whose page is shown, or null before the first tab is selected.
    const CategoryBinding* ActiveBinding() const;

    const Data::WorldItem* GetWorldItemByIdAndType(int32_t id, Data::ItemCategory c) const;
    const Data::WorldItem* GetWorldItemByPrefab(const engine::GameObject* prefab) const;
    // A template drawn uniformly from zombiePrefabs, or null when there is none.
    engine::GameObject* GetRandomZombie() const;

    void SelectCategory(UI::Components::CategoryButton* tab);
    void OnItemSelected(Data::ItemSelectedEvent e);
    void onSwitchMenu(bool isOn);
    void OnSwitchDirection(bool isOn);
    void OnSwitchLayer(bool isOn);
    void OnSwitchDelete(bool isOn);
    void OnSwitchRope(bool isOn);
    void OnSwitchNail(bool isOn);
    void OnSwitchBattle(bool isOn);
    void OnReset();
    void OnClickMap();
    void OnClickFusionFormula();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildTabs();
    void WireControls();
    void SetInitialStates();
    void BuildZombieList();
    void InitItems(const CategoryBinding& binding);
    void InitNormalItems(const CategoryBinding& binding, engine::Transform* parent);
    void InitSubCategoryItems(const CategoryBinding& binding, engine::Transform* parent);
    void CreateItemSlot(const CategoryBinding& binding, const Data::WorldItem& item,
                        engine::Transform* parent);
    void ClearSelectedSlot();
    // Clears the switch when it is on (publishing its "off" event); logs `line` then.
    static void CancelMode(UI::Components::SwitchButton* mode, const char* line);
    float MenuOffset() const;

    int activeBinding = -1;
    mutable std::shared_ptr<Data::WorldItems> catalogue_;
    mutable bool catalogueLoaded_ = false;
    engine::Tween menuTween_;

    static inline engine::Ref<GameHUDPanel> instance;
};

}  // namespace UI::Panels
