/*
 * Shows or hides the subscribe button by the stored key, read afresh at Awake and on each tap. A
 * tap opens the panel while the key is not 1 and hides the button once it is.
 */
#include "game/native/Subscrition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/native/SubscribePanel.h"

namespace native {

namespace {

bool Subscribed() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // No store counts as not subscribed.
    return store && store->GetInt(SubscribePanel::kSubscribeKey, 0) == 1;
}

}  // namespace

TY_REGISTER(Subscrition) {
    type.Base<engine::Behaviour>();
    type.Field("subscribePanel", &Subscrition::subscribePanel);
    type.Method("OnClick", &Subscrition::OnClick);
}

void Subscrition::Awake() {
    OwnButtonScript::Awake();
    if (Subscribed()) gameObject()->SetActive(false);
}

void Subscrition::OnClick() {
    if (!Subscribed()) {
        if (subscribePanel) subscribePanel->SetActive(true);
        return;
    }
    engine::Log::Info("Already subscribed");
    gameObject()->SetActive(false);
}

}  // namespace native
