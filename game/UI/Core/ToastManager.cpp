/*
 * Hands messages to toast items and recycles the items. ShowToast makes room, takes an item from
 * the pool or creates one, adds it to the active list, shows it and restacks the bubbles. When an
 * item has popped out it calls OnToastHidden, which returns it to the pool and closes the gap. An
 * item is meant to be in either the active list or the pool, and ReturnToPool is what moves it
 * from one to the other.
 */
#include "game/UI/Core/ToastManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/RectTransform.h"
#include "game/Utils/GameLogger.h"
#include "game/Utils/PlayerNotice.h"

namespace UI::Core {

using Utils::GameLogger;

TY_REGISTER(ToastManager) {
    type.Base<engine::Behaviour>();
    type.Field("toastPrefab", &ToastManager::toastPrefab);
    type.Field("toastContainer", &ToastManager::toastContainer);
    type.Field("maxToasts", &ToastManager::maxToasts);
    type.Field("defaultDuration", &ToastManager::defaultDuration);
    type.Field("spacing", &ToastManager::spacing);
}

namespace {

// Messages for the player from any part of the game come up as toasts of the default duration.
[[maybe_unused]] const bool kShowsPlayerNotices =
    (Utils::PlayerNotice::SetShower([](const std::string& message) { ToastManager::Show(message, -1); }),
     true);

}  // namespace

void ToastManager::Awake() {
    // A second manager removes itself and leaves the first in place, along with its toasts.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->ParentObject()) engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ToastManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager in use.
    if (instance.Get() == this) instance.Reset();
}

void ToastManager::Show(const std::string& message, float duration) {
    ToastManager* manager = Instance();
    if (!manager) {
        GameLogger::Warning("[ToastManager] ToastManager instance not found");
        return;
    }
    manager->ShowToast(message, duration);
}

void ToastManager::ShowToast(const std::string& message, float duration) {
    if (message.empty()) {
        GameLogger::Warning("[ToastManager] Toast message is empty");
        return;
    }
    // The notice hook passes -1 and so gets `defaultDuration`, 2 unless the scene sets another.
    // Zero is kept as given.
    if (duration < 0) duration = defaultDuration;
    // The oldest toasts make room first, so the new one reuses what they leave in the pool and a
    // burst never holds more than maxToasts items.
    while (!activeToasts.empty() && static_cast<int>(activeToasts.size()) >= std::max(maxToasts, 1)) {
        ToastItem* oldest = activeToasts.front().Get();
        // The entry is dropped even when its item has been destroyed; otherwise the loop would
        // never end. A `maxToasts` below 1 counts as 1, so there is always room for the new toast.
        activeToasts.erase(activeToasts.begin());
        if (oldest) ReturnToPool(oldest);
    }
    ToastItem* item = GetToastItem();
    if (!item) {
        GameLogger::Error("[ToastManager] Failed to get toast item");
        return;
    }
    activeToasts.push_back(item);
    item->Show(message, duration, engine::WeakCall(this, &ToastManager::OnToastHidden));
    // This must follow Show, which activates the item: the placement treats inactive entries as
    // finished and would send a pooled item straight back.
    UpdateToastPositions();
}

ToastItem* ToastManager::GetToastItem() {
    // Pooled items may have been destroyed in the meantime, so dead references are discarded until
    // a live one turns up. Only an empty pool leads to a new instance.
    while (!toastPool.empty()) {
        ToastItem* pooled = toastPool.front().Get();
        toastPool.pop_front();
        if (pooled) return pooled;
    }
    engine::GameObject* prefab = toastPrefab.Get();
    engine::Transform* container = toastContainer.Get();
    if (!prefab || !container) {
        GameLogger::Error("[ToastManager] Toast prefab or container is not set");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab, container);
    auto* item = go->GetComponent<ToastItem>();
    if (!item) {
        GameLogger::Error("[ToastManager] Toast prefab does not have ToastItem component");
        // The new object would otherwise stay in the container with nothing tracking it.
        engine::Object::Destroy(go);
        return nullptr;
    }
    return item;
}

void ToastManager::ReturnToPool(ToastItem* item) {
    // Stopped first, so that no pending wait or pop-out can act on the item once it is in the pool
    // or showing another message.
    item->KillTweens();
    item->gameObject()->SetActive(false);
    RemoveActive(item);
    // If an item were queued twice, two messages could be given the same bubble.
    const bool pooled = std::any_of(toastPool.begin(), toastPool.end(),
                                    [item](const engine::Ref<ToastItem>& r) { return r.Get() == item; });
    if (!pooled) toastPool.push_back(item);
}

void ToastManager::RemoveActive(const ToastItem* item) {
    std::erase_if(activeToasts, [item](const engine::Ref<ToastItem>& r) { return r.Get() == item; });
}

void ToastManager::OnToastHidden(ToastItem* item) {
    ReturnToPool(item);
    // The item has left the active list by now, so the toasts above it move down into the space.
    UpdateToastPositions();
}

void ToastManager::UpdateToastPositions() {
    float height = 0;
    // Walks from the newest at the back to the oldest. Going backwards also makes erasing at `i`
    // harmless to the entries still to be visited, and testing before the decrement ends the loop
    // properly for an unsigned index.
    for (size_t i = activeToasts.size(); i-- > 0;) {
        ToastItem* item = activeToasts[i].Get();
        if (!item || !item->gameObject()->activeSelf()) {
            activeToasts.erase(activeToasts.begin() + static_cast<std::ptrdiff_t>(i));
            // The entry is already erased here, so the removal inside ReturnToPool does not shift
            // the positions still to be visited.
            if (item) ReturnToPool(item);
            continue;
        }
        auto* rt = item->gameObject()->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        rt->SetAnchoredPosition({0, height});
        // With spacing 10 and heights of 60, 100 and 60 from the newest up, the toasts sit at 0,
        // 70 and 180.
        height += rt->rect().height + spacing;
    }
}

}  // namespace UI::Core
