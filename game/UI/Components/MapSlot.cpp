/*
 * Shows one map entry and handles entering or unlocking it. Setup copies the entry and works out
 * needReward, and SetCurrentMap then settles which of the badge, enter and unlock controls are
 * visible. Enter passes the map id to OnEnter listeners; Unlock asks for a video, and OnUnlocked
 * saves the result and refreshes the controls. The click hooks are attached in Awake and stay
 * until OnDestroy, also while the slot is disabled.
 */
#include "game/UI/Components/MapSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakCall.h"
#include "game/Core/Managers/SaveManager.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Core/ToastManager.h"
#include "game/native/EventTracker.h"

namespace UI::Components {

using Data::MapDataID;
using Localization::LanguageManager;
using Managers::SaveManager;

TY_REGISTER(MapSlot) {
    type.Base<engine::Behaviour>();
    type.Field("mapImage", &MapSlot::mapImage);
    type.Field("mapName", &MapSlot::mapName);
    type.Field("enterButton", &MapSlot::enterButton);
    type.Field("currentMapImage", &MapSlot::currentMapImage);
    type.Field("selectedImage", &MapSlot::selectedImage);
    type.Field("unlockButton", &MapSlot::unlockButton);
}

void MapSlot::Show(engine::Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}

void MapSlot::Awake() {
    enter_.Attach(enterButton.Get(), engine::WeakCall(this, &MapSlot::Enter));
    unlock_.Attach(unlockButton.Get(), engine::WeakCall(this, &MapSlot::Unlock));
    // Hidden until Setup knows whether the map is locked.
    Show(unlockButton.Get(), false);
}

void MapSlot::OnDestroy() {
    enter_.Detach();
    unlock_.Detach();
}

std::string MapSlot::ShownName() const {
    if (!hasItem_) return {};
    return mapItem.name.empty() ? Data::MapDataIDName(mapItem.id) : mapItem.name;
}

// A null item leaves the slot as it was, and an entry without a cover keeps the sprite already
// shown.
void MapSlot::Setup(const Data::MapData::MapDataItem* item) {
    if (!item) return;
    mapItem = *item;
    hasItem_ = true;
    if (engine::UIImage* image = mapImage.Get())
        if (auto cover = item->cover.Get()) image->SetSprite(cover);
    if (engine::Text* label = mapName.Get()) label->SetText(ShownName());
    if (item->isAdReward) {
        const SaveManager* save = SaveManager::Instance();
        // Without a save manager an advert map counts as locked.
        needReward = !(save && save->IsMapRewarded(item->id));
    }
    Show(unlockButton.Get(), needReward);
    // Setup turns this image on for an unlocked map whether or not it is the current one.
    // SetCurrentMap has to follow, since its false case is what hides the image again.
    Show(currentMapImage.Get(), !needReward);
    Show(enterButton.Get(), !needReward);
}

void MapSlot::SetCurrentMap(bool isCurrent) {
    if (isCurrent) {
        Show(currentMapImage.Get(), true);
        Show(selectedImage.Get(), true);
        Show(enterButton.Get(), false);
        Show(unlockButton.Get(), false);
        // Nothing is saved here. The slot offers Enter once the map is no longer current, but a
        // later Setup reads the save again and can lock it.
        needReward = false;
        return;
    }
    Show(currentMapImage.Get(), false);
    Show(selectedImage.Get(), false);
    Show(unlockButton.Get(), needReward);
    Show(enterButton.Get(), !needReward);
}

void MapSlot::Enter() {
    PlayClick();
    // Listeners get MapDataID::Default when the slot has no entry.
    OnEnter.Invoke(MapId(), gameObject()->name);
    UI::Core::ToastManager::Show(LanguageManager::ShownText("进入地图 - ") + ShownName() + "...", -1);
}

void MapSlot::Unlock() {
    const native::EventProperties props{{"map_id", static_cast<int32_t>(MapId())}};
    PlayClick();
    native::EventTracker::Instance().LogEvent("map_unlock", props);
    UI::Core::Adverts::ShowVideo(engine::WeakCall(this, &MapSlot::OnUnlocked));
}

void MapSlot::OnUnlocked() {
    if (SaveManager* save = SaveManager::Instance()) save->SaveMap(MapId());
    // Must be cleared before SetCurrentMap(false) below, which picks the enter or unlock button
    // from it. The other way round, the unlock button would stay.
    needReward = false;
    native::EventTracker::Instance().LogEvent("item_reward_rewarded",
                                              {{"map_id", static_cast<int32_t>(MapId())}});
    UI::Core::ToastManager::Show(
        LanguageManager::ShownText("地图 - ") + ShownName() + LanguageManager::ShownText(" 解锁成功！"), -1);
    SetCurrentMap(false);
}

}  // namespace UI::Components
