#pragma once
// One catalogue entry in a HUD page: icon, name, and a toggle that selects the item for spawning.
// An item marked as a rewarded unlock stays locked (video badge shown) until a rewarded video
// succeeds: a tap on a locked slot asks for the video and publishes nothing until it succeeds. The
// unlock is recorded under the item's catalogue id; an item without one is unlocked for this run
// only (its record would be shared by every unlisted item). Slots face the spawn direction and,
// for blocks, show the block layer. An entry without a template (not written yet) shows dimmed and
// takes no taps.
#include <cstdint>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Data/ItemCategory.h"
#include "game/Core/Data/WorldItem.h"
#include "game/UI/Components/SelectButton.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

class ItemSlot : public engine::Behaviour {
    TY_TYPE(ItemSlot)
public:
    engine::TemplateRef itemPrefab;
    engine::Ref<engine::UIImage> img;
    engine::Ref<engine::Text> nameText;
    engine::Ref<SelectButton> button;
    engine::Ref<engine::UIImage> adRewardIcon;
    Data::WorldItem itemConfig;
    Data::ItemCategory itemType = Data::ItemCategory::Character;
    bool needReward = false;
    int32_t itemId = 0;

    void SetItem(const Data::WorldItem& config);
    void SetItemType(Data::ItemCategory type) { itemType = type; }
    Data::ItemCategory GetItemType() const { return itemType; }
    bool HasItem() const { return hasItem_; }
    // Shows the toggle selected or not; reports nothing.
    void SetSelected(bool selected);
    // Deselects and publishes ItemSelectedEvent without an item.
    void ClearSelection();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSelected(bool selected);

private:
    void OnRewardedVideo();
    void OnSpawnDirectionChange(Data::SpawnDirectionChangeEvent e);
    void OnLayerTypeChange(Data::LayerTypeChangeEvent e);
    void PublishSelection(bool selected);
    void ShowLock();
    void ShowAvailability();
    // Deselects, publishes no item (the spawner disarms) and tells the player why.
    void RefuseSelection(const char* why);

    static constexpr float kUnavailableAlpha = 0.35f;
    // Block slots while the back layer is chosen: solid and shaded, never see-through like an
    // unavailable entry.
    static constexpr engine::Color kBackLayerTint{0.55f, 0.62f, 0.78f, 1.0f};
    static constexpr const char* kComingSoonToast = "该物品即将推出，敬请期待";
    static constexpr const char* kNoVideoToast = "视频暂不可用，请稍后再试";

    engine::ListenerId selectListener_;
    engine::Ref<SelectButton> listenedButton_;
    bool hasItem_ = false;
    bool subscribed_ = false;
};

}  // namespace UI::Components
