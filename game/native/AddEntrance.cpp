/*
 * Hides the entrance button once the saved entrance flag is 1; until then a click opens the panel.
 */
#include "game/native/AddEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "game/native/EntrancePanel.h"

namespace native {

namespace {

bool EntranceAdded() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store the entrance counts as not added.
    return store && store->GetInt(EntrancePanel::kEntranceKey, 0) == 1;
}

}  // namespace

TY_REGISTER(AddEntrance) {
    type.Base<engine::Behaviour>();
    type.Field("entrancePanel", &AddEntrance::entrancePanel);
    type.Method("OnClick", &AddEntrance::OnClick);
}

void AddEntrance::Awake() {
    OwnButtonScript::Awake();
    if (EntranceAdded()) gameObject()->SetActive(false);
}

void AddEntrance::OnClick() {
    // Read again because the flag can be set after Awake; the click then hides the button instead.
    if (EntranceAdded()) {
        gameObject()->SetActive(false);
        return;
    }
    if (entrancePanel) entrancePanel->SetActive(true);
}

}  // namespace native
