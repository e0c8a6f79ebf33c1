/*
 * Fills a catalogue slot from its item and turns toggle changes into ItemSelectedEvent. A change
 * arrives in OnSelected, which either publishes it, refuses it with a toast, or asks for a
 * rewarded video whose success continues in OnRewardedVideo. needReward decides between these
 * paths and also drives the badge. The button listener lives from enable to disable, while the
 * event bus subscriptions last from the first SetItem until destruction.
 */
#include "game/UI/Components/ItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakCall.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/SaveManager.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/ItemIds.h"
#include "game/UI/Components/ScaleAnimation.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Core/ToastManager.h"
#include "game/Utils/GameLogger.h"
#include "game/native/EventTracker.h"

namespace UI::Components {

using Data::ItemCategory;
using Managers::EventBus;
using Managers::SaveManager;

TY_REGISTER(ItemSlot) {
    type.Base<engine::Behaviour>();
    type.Field("img", &ItemSlot::img);
    type.Field("nameText", &ItemSlot::nameText);
    type.Field("button", &ItemSlot::button);
    type.Field("adRewardIcon", &ItemSlot::adRewardIcon);
}

void ItemSlot::SetItem(const Data::WorldItem& config) {
    itemConfig = config;
    hasItem_ = true;
    itemPrefab = config.prefab;
    if (engine::UIImage* icon = img.Get()) icon->SetSprite(config.icon.Get());
    itemId = ItemIdOf(itemPrefab.Get());
    if (config.isAdReward) {
        const SaveManager* save = SaveManager::Instance();
        // Locked unless a save record proves otherwise: an item with id 0, or a missing save
        // manager, counts as not rewarded.
        needReward = !(itemId != 0 && save && save->IsRewarded(itemId));
    }
    if (engine::Text* label = nameText.Get()) label->SetText(config.name);
    ShowLock();
    ShowAvailability();
    // SetItem may run again for another item; the flag keeps the handlers from being subscribed
    // twice.
    if (!subscribed_) {
        EventBus::Subscribe(this, &ItemSlot::OnSpawnDirectionChange);
        EventBus::Subscribe(this, &ItemSlot::OnLayerTypeChange);
        subscribed_ = true;
    }
}

void ItemSlot::OnDestroy() {
    if (!subscribed_) return;
    EventBus::Unsubscribe(this, &ItemSlot::OnSpawnDirectionChange);
    EventBus::Unsubscribe(this, &ItemSlot::OnLayerTypeChange);
}

void ItemSlot::OnEnable() {
    if (SelectButton* b = button.Get()) {
        selectListener_ = b->OnSelect.AddListener(engine::WeakCall(this, &ItemSlot::OnSelected));
        // Remembers which button got the listener, so OnDisable removes it from that one even if
        // the button field has changed since.
        listenedButton_ = b;
    }
}

void ItemSlot::OnDisable() {
    if (SelectButton* b = listenedButton_.Get()) b->OnSelect.RemoveListener(selectListener_);
    listenedButton_.Reset();
    selectListener_ = {};
}

void ItemSlot::SetSelected(bool selected) {
    if (SelectButton* b = button.Get()) b->SetSelected(selected);
}

// Without a button there is no toggle to raise OnSelect, so the empty selection is published
// directly.
void ItemSlot::ClearSelection() {
    if (SelectButton* b = button.Get())
        b->ClearSelection();
    else
        PublishSelection(false);
}

void ItemSlot::OnSelected(bool selected) {
    // Checked before the lock, so the player is not asked to watch a video for an item that cannot
    // be spawned yet.
    if (selected && !itemPrefab.Get()) {
        RefuseSelection(kComingSoonToast);
        return;
    }
    // Deselecting passes straight through, even on a locked slot.
    if (!(selected && needReward)) {
        PublishSelection(selected);
        return;
    }
    native::EventTracker::Instance().LogEvent(
        "item_reward_select", {{"item_id", itemId}, {"item_category", static_cast<int32_t>(itemType)}});
    // The tap has already switched the toggle on; it goes back off until the video succeeds.
    SetSelected(false);
    if (!UI::Core::Adverts::ShowVideo(engine::WeakCall(this, &ItemSlot::OnRewardedVideo)))
        RefuseSelection(kNoVideoToast);
}

void ItemSlot::RefuseSelection(const char* why) {
    // Whatever was armed before must not stay armed out of sight: a world tap now spawns nothing.
    SetSelected(false);
    // SetSelected reports nothing, so the empty selection has to be published separately.
    PublishSelection(false);
    UI::Core::ToastManager::Show(Localization::LanguageManager::ShownText(why), -1);
}

// Finishes the selection that OnSelected held back: the toggle is shown on, the unlock is
// recorded, the lock is cleared and the item is published. Publishing is explicit because
// SetSelected does not report.
void ItemSlot::OnRewardedVideo() {
    SetSelected(true);
    if (itemId != 0) {
        if (SaveManager* save = SaveManager::Instance()) save->SaveRewarded(itemId);
    } else {
        Utils::GameLogger::Error("[ItemSlot] " + itemConfig.name +
                                 " has no catalogue id: unlocked for this run, no reward recorded");
    }
    needReward = false;
    ShowLock();
    PublishSelection(true);
    native::EventTracker::Instance().LogEvent(
        "item_reward_rewarded", {{"item_id", itemId}, {"item_category", static_cast<int32_t>(itemType)}});
}

// Slot is filled in for deselection too, so receivers can tell which slot the event came from.
void ItemSlot::PublishSelection(bool selected) {
    Data::ItemSelectedEvent e;
    if (selected) e.Item = itemPrefab.Get();
    e.Slot = this;
    EventBus::Publish(e);
}

void ItemSlot::ShowAvailability() {
    // An entry whose template is not written yet shows dimmed; a tap on it is refused with a toast.
    const bool available = itemPrefab.Get() != nullptr;
    if (!available)
        if (engine::UIImage* icon = img.Get()) icon->color = {1, 1, 1, kUnavailableAlpha};
}

void ItemSlot::ShowLock() {
    if (engine::UIImage* badge = adRewardIcon.Get()) badge->gameObject()->SetActive(needReward);
}

// Mirrors the whole button on x for Left. ScaleAnimation keeps an original scale of its own, so it
// gets the new one as well; otherwise it would still hold the old facing.
void ItemSlot::OnSpawnDirectionChange(Data::SpawnDirectionChangeEvent e) {
    SelectButton* b = button.Get();
    if (!b) return;
    const engine::Vector3 scale =
        e.Direction == Data::SpawnDirection::Left ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
    b->transform()->SetLocalScale(scale);
    if (auto* press = b->gameObject()->GetComponent<ScaleAnimation>()) press->SetOriginalScale(scale);
}

void ItemSlot::OnLayerTypeChange(Data::LayerTypeChangeEvent e) {
    // Slots without a template are left out so that they keep their dimmed colour; full white or
    // the tint would make them look available.
    if (itemType != ItemCategory::Block || !hasItem_ || !itemPrefab.Get()) return;
    if (engine::UIImage* icon = img.Get())
        icon->color = e.Type == Data::LayerType::Front ? engine::Color{1, 1, 1, 1} : kBackLayerTint;
}

}  // namespace UI::Components
