/*
 * Drives a modal window whose contents are rebuilt from the map manager and the screenshot store
 * each time it is enabled. Awake wires the buttons and the reset confirmation. OnEnable then
 * creates the slots once, picks the picture and lays out the buttons, in that order, because the
 * picture can fall back on the default item that slot creation caches. Every user action ends in
 * Dismiss, which sets the shared closing flag, plays the animation and only then runs the action's
 * follow-up. The flag stays set until the next OnEnable, so late taps and events are dropped.
 */
#include "game/UI/Panels/MapPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/ModalAnimation.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Core/ModalPanels.h"
#include "game/UI/Core/ToastManager.h"
#include "game/Utils/Base64ToImageUtil.h"
#include "game/Utils/GameLogger.h"
#include "game/native/EventTracker.h"

namespace UI::Panels {

using Data::MapDataID;
using Localization::LanguageManager;
using Managers::MapManager;
using UI::Components::MapSlot;
using UI::Components::ModalAnimation;
using UI::Components::PlayClick;
using UI::Core::ToastManager;
using Utils::GameLogger;

namespace {

// The id is sent as its enum number, so renumbering MapDataID would change the meaning of the
// logged events.
native::EventProperties MapIdProperty(MapDataID id) {
    return {{"map_id", static_cast<int32_t>(id)}};
}

// Accepts null, so an unassigned button or image is simply skipped by the layout code.
void SetVisible(engine::Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}

}  // namespace

// Only the references and the spacing are registered. otherMapSlots and defaultMapItem are left
// out because InitSlots fills them at run time.
TY_REGISTER(MapPanel) {
    type.Base<engine::Behaviour>();
    type.Field("mapResetPanel", &MapPanel::mapResetPanel);
    type.Field("mask", &MapPanel::mask);
    type.Field("content", &MapPanel::content);
    type.Field("closeButton", &MapPanel::closeButton);
    type.Field("myWorldImage", &MapPanel::myWorldImage);
    type.Field("myWorldSaveButton", &MapPanel::myWorldSaveButton);
    type.Field("myWorldEnterButton", &MapPanel::myWorldEnterButton);
    type.Field("myWorldResetButton", &MapPanel::myWorldResetButton);
    type.Field("buttonSpacing", &MapPanel::buttonSpacing);
    type.Field("otherMapSlotsContainer", &MapPanel::otherMapSlotsContainer);
    type.Field("otherMapSlotPrefab", &MapPanel::otherMapSlotPrefab);
    type.Field("selectedImage", &MapPanel::selectedImage);
}

// Returns the centre x of each button, so it assumes centred pivots and anchors. With widths 200
// and 100 and spacing 10 the pair is 310 wide: left = 100 - 155 = -55 and right = -55 + 100 + 10 +
// 50 = 105. The buttons then cover -155 to 45 and 55 to 155, which is symmetric about 0.
MapPanel::Pair MapPanel::SideBySide(float wL, float wR, float spacing) {
    Pair p;
    p.left = wL / 2 - (wL + wR + spacing) / 2;
    p.right = p.left + wL / 2 + spacing + wR / 2;
    return p;
}

// The callbacks are bound weakly, so none of them keeps the panel alive. The canvas group is added
// when the object lacks one, since SetInteractable depends on it to block input during closing.
void MapPanel::Awake() {
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    close_.Attach(closeButton.Get(), engine::WeakCall(this, &MapPanel::OnClickClose));
    save_.Attach(myWorldSaveButton.Get(), engine::WeakCall(this, &MapPanel::OnClickSave));
    enter_.Attach(myWorldEnterButton.Get(), engine::WeakCall(this, &MapPanel::OnClickEnter));
    reset_.Attach(myWorldResetButton.Get(), engine::WeakCall(this, &MapPanel::OnClickReset));
    // The listener id is kept because OnDestroy needs it to unsubscribe from the confirmation
    // panel, which is a separate object.
    if (MapResetPanel* confirm = mapResetPanel.Get())
        resetAction_ = confirm->ResetAction.AddListener(engine::WeakCall(this, &MapPanel::OnResetConfirmed));
}

void MapPanel::OnDestroy() {
    for (engine::ClickHook* hook : {&close_, &save_, &enter_, &reset_}) hook->Detach();
    if (MapResetPanel* confirm = mapResetPanel.Get()) confirm->ResetAction.RemoveListener(resetAction_);
    // The decoded screenshot belongs to this panel, so its pixels are released here explicitly. A
    // cover on show leaves screenshot_ null and is not touched.
    if (screenshot_) screenshot_->Release();
    screenshot_.reset();
}

void MapPanel::OnEnable() {
    // Dismiss leaves the flag set and the group not interactable when it hides the panel, so both
    // must be restored here or a reopened window would ignore every tap.
    closing_ = false;
    SetInteractable(true);
    ModalAnimation::Open(mask.Get(), content.Get());
    // A confirmation left active from an earlier opening must not reappear on top of the fresh
    // window.
    if (MapResetPanel* confirm = mapResetPanel.Get()) confirm->gameObject()->SetActive(false);
    InitSlots();
    RefreshMyWorldPicture();
    RefreshStates();
    UI::Core::ModalPanels::Opened(this, engine::WeakCall(this, &MapPanel::OnClickClose));
    UI::Core::Adverts::ShowInsert();
}

// Also covers a panel that is disabled without going through Dismiss. After a normal Dismiss this
// is a second Closed call for the same panel.
void MapPanel::OnDisable() {
    UI::Core::ModalPanels::Closed(this);
}

void MapPanel::SetInteractable(bool value) {
    if (engine::CanvasGroup* g = group_.Get()) g->interactable = value;
}

// --- opening ---------------------------------------------------------------------------------

void MapPanel::InitSlots() {
    MapManager* maps = MapManager::Instance();
    auto table = maps ? maps->mapData.Get() : nullptr;
    engine::Transform* container = otherMapSlotsContainer.Get();
    // Slots are built once and reused by later openings, and the non-empty list is the marker for
    // that. If the map table or the container was absent, nothing is recorded and the next opening
    // tries again.
    if (!table || !container || !otherMapSlots.empty()) return;
    GameLogger::Debug("Init Map Slots");
    engine::GameObject* prefab = otherMapSlotPrefab.Get();
    for (const auto& item : table->mapDataItems) {
        // The default map is the player's own world, which has its own picture and buttons in the
        // window, so it gets no slot.
        if (item.id == MapDataID::Default || !prefab) continue;
        engine::GameObject* go = engine::Instantiate(prefab, container);
        auto* slot = go->GetComponent<MapSlot>();
        if (!slot) {
            GameLogger::Error("MapSlot component not found on other map slot prefab");
            continue;
        }
        slot->Setup(&item);
        slot->OnEnter.AddListener(engine::WeakCall(this, &MapPanel::OnMapSlotEnter));
        otherMapSlots.emplace_back(slot);
    }
    // The item is copied so that RefreshMyWorldPicture can use its cover on later openings, when
    // this method returns early. Showing the cover now also gives the window a picture if the
    // saved screenshot turns out to be unreadable.
    if (const auto* mine = table->GetMapDataItem(MapDataID::Default)) {
        defaultMapItem = *mine;
        hasDefaultItem_ = true;
        if (auto cover = mine->cover.Get()) {
            GameLogger::Debug("Init My World Screenshot Success: " + cover->name);
            ShowPicture(cover, nullptr);
        }
    }
}

void MapPanel::RefreshMyWorldPicture() {
    auto* screenshots = Managers::ScreenshotManager::Instance();
    if (!myWorldImage || !screenshots) return;
    auto bytes = screenshots->LoadScreenshotFromSettingStore(MapManager::ScreenshotKey(MapDataID::Default));
    // Missing and empty data both mean there is no screenshot, and lead to the cover below.
    if (bytes && !bytes->empty()) {
        std::string error;
        auto texture = engine::Texture::LoadBytes(bytes->data(), bytes->size(), "MyWorldScreenshot", &error,
                                                  screenshots->LargestPictureSide());
        if (!texture) GameLogger::Warning("[MapPanel] 截图无法读取: " + error);
        auto sprite = texture ? Utils::Base64ToImageUtil::ConvertTexture2DToSprite(texture) : nullptr;
        // Stored but unusable data leaves the picture already on show in place. A texture that
        // decoded but gave no sprite has not been handed to ShowPicture yet, so it must be
        // released here.
        if (!sprite) {
            if (texture) texture->Release();
            return;
        }
        sprite->name = "MyWorldScreenshot";
        ShowPicture(sprite, texture);
        GameLogger::Debug("Refresh My World Screenshot Success: " + sprite->name);
        return;
    }
    if (auto cover = hasDefaultItem_ ? defaultMapItem.cover.Get() : nullptr) {
        ShowPicture(cover, nullptr);
        GameLogger::Debug("Refresh My World Screenshot Default Map Success");
    }
}

// Pass the texture in `owned` only when the panel must free it later; pass null for a cover, whose
// pixels belong to the map data. The new sprite is set before the old texture is released, so the
// image never refers to freed pixels.
void MapPanel::ShowPicture(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Texture> owned) {
    if (engine::UIImage* image = myWorldImage.Get()) image->SetSprite(std::move(sprite));
    // The picture replaced is no longer drawn: its pixels (about 8 MB at 1920 x 1080) go now.
    if (screenshot_ && screenshot_ != owned) screenshot_->Release();
    screenshot_ = std::move(owned);
}

void MapPanel::RefreshStates() {
    MapManager* maps = MapManager::Instance();
    if (!maps) return;
    // Read once, so the slot marks, the selection image and the button layout all agree on the
    // same map.
    const MapDataID current = maps->CurrentMapId();
    for (const auto& ref : otherMapSlots)
        if (MapSlot* slot = ref.Get()) slot->SetCurrentMap(slot->MapId() == current);
    SetVisible(selectedImage.Get(), current == MapDataID::Default);
    LayoutMyWorldButtons(current, maps->HasSave(MapDataID::Default));
}

// Three layouts: on another map only enter shows, centred; in my world without a save only save
// shows, centred; in my world with a save, reset stands left of save. Only x is changed, and each
// button keeps its own y.
void MapPanel::LayoutMyWorldButtons(MapDataID current, bool hasSave) {
    auto centre = [](engine::Button* b) {
        if (!b) return;
        auto* rt = b->gameObject()->GetComponent<engine::RectTransform>();
        if (rt) rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
    };
    engine::Button* save = myWorldSaveButton.Get();
    engine::Button* enter = myWorldEnterButton.Get();
    engine::Button* reset = myWorldResetButton.Get();
    if (current != MapDataID::Default) {
        SetVisible(save, false);
        SetVisible(reset, false);
        SetVisible(enter, true);
        centre(enter);
        return;
    }
    SetVisible(enter, false);
    SetVisible(save, true);
    SetVisible(reset, hasSave);
    // centre accepts null, so a missing save button is harmless here. Without a visible partner
    // the save button must return to x = 0, as an earlier layout may have moved it aside.
    if (!hasSave || !save || !reset) {
        centre(save);
        return;
    }
    auto* left = reset->gameObject()->GetComponent<engine::RectTransform>();
    auto* right = save->gameObject()->GetComponent<engine::RectTransform>();
    if (!left || !right) return;
    const Pair x = SideBySide(left->rect().width, right->rect().width, buttonSpacing);
    left->SetAnchoredPosition({x.left, left->anchoredPosition().y});
    right->SetAnchoredPosition({x.right, right->anchoredPosition().y});
}

// --- closing and actions ---------------------------------------------------------------------

void MapPanel::Dismiss(std::function<void()> onComplete) {
    // The first caller wins: a second Dismiss is ignored together with its follow-up.
    if (closing_) return;
    closing_ = true;
    SetInteractable(false);
    UI::Core::ModalPanels::Closed(this);
    // The animation outlives this call, so the callback holds a Ref and checks it. If the panel is
    // destroyed meanwhile, the follow-up is dropped too.
    engine::Ref<MapPanel> self(this);
    ModalAnimation::Close(mask.Get(), content.Get(), [self, onComplete = std::move(onComplete)] {
        MapPanel* panel = self.Get();
        if (!panel) return;
        // Hidden before the follow-up runs, so a toast or a map switch starts with the window
        // already inactive.
        panel->gameObject()->SetActive(false);
        if (onComplete) onComplete();
    });
}

void MapPanel::OnClickClose() {
    if (closing_) return;
    PlayClick();
    Dismiss(nullptr);
}

void MapPanel::OnClickSave() {
    if (closing_) return;
    PlayClick();
    MapManager* maps = MapManager::Instance();
    if (!maps) return;
    // The save runs before the window closes and its result is captured by value, so the toast
    // after the animation reports what really happened. The event is logged for a successful save
    // only.
    const bool saved = maps->SaveCurrentMap();
    Dismiss([saved] {
        if (!saved) {
            ToastManager::Show(LanguageManager::ShownText(kSaveFailedToast), -1);
            return;
        }
        ToastManager::Show(LanguageManager::ShownText(kSavedToast), -1);
        native::EventTracker::Instance().LogEvent("map_save", MapIdProperty(MapDataID::Default));
    });
}

void MapPanel::OnClickEnter() {
    if (closing_) return;
    PlayClick();
    MapManager* maps = MapManager::Instance();
    if (!maps) return;
    // The switch happens at once, behind the closing window; only the toast and the event wait for
    // the animation. OnMapSlotEnter instead defers the switch itself.
    maps->SwitchMap(MapDataID::Default);
    Dismiss([] {
        ToastManager::Show(LanguageManager::ShownText(kEnterMyWorldToast), -1);
        native::EventTracker::Instance().LogEvent("map_enter", MapIdProperty(MapDataID::Default));
    });
}

// Deletes nothing: it only shows the confirmation, and the work happens in OnResetConfirmed once
// that panel raises ResetAction.
void MapPanel::OnClickReset() {
    if (closing_) return;
    PlayClick();
    if (!MapManager::Instance()) return;
    if (MapResetPanel* confirm = mapResetPanel.Get()) confirm->gameObject()->SetActive(true);
}

void MapPanel::OnResetConfirmed() {
    if (closing_) return;
    MapManager* maps = MapManager::Instance();
    if (!maps) return;
    maps->DeleteSaveAndReload(MapDataID::Default);
    Dismiss([] { ToastManager::Show(LanguageManager::ShownText(kResetToast), -1); });
}

void MapPanel::OnMapSlotEnter(MapDataID mapId) {
    if (closing_ || !MapManager::Instance()) return;
    Dismiss([mapId] {
        // The manager is looked up again because it may have gone during the animation, after the
        // check above passed.
        if (MapManager* maps = MapManager::Instance()) maps->SwitchMap(mapId);
        native::EventTracker::Instance().LogEvent("map_enter", MapIdProperty(mapId));
    });
}

}  // namespace UI::Panels
