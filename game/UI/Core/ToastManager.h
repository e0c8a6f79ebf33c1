#pragma once
// Short message bubbles ("toasts"), stacked upwards from the container's anchor, newest at the
// bottom, at most `maxToasts` at once: a new toast beyond that evicts the oldest at once. Toast items
// are pooled; ReturnToPool is the one way back into the pool: it kills the item's wait and tweens
// (so no late hide can hand the same item back a second time) and never queues an item twice.
// One instance; on a root object it survives scene loads.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/UI/Core/ToastItem.h"

namespace UI::Core {

class ToastManager : public engine::Behaviour {
    TY_TYPE(ToastManager)
public:
    static ToastManager* Instance() { return instance.Get(); }

    engine::TemplateRef toastPrefab;
    engine::Ref<engine::Transform> toastContainer;
    int maxToasts = 5;
    float defaultDuration = 2;
    float spacing = 10;

    std::deque<engine::Ref<ToastItem>> toastPool;
    std::vector<engine::Ref<ToastItem>> activeToasts;  // oldest first

    // Shows a toast through the single instance; a negative duration means the default.
    static void Show(const std::string& message, float duration);
    void ShowToast(const std::string& message, float duration);
    // Places the toasts newest to oldest upwards; drops entries that are gone or inactive.
    void UpdateToastPositions();

    void Awake() override;
    void OnDestroy() override;

private:
    ToastItem* GetToastItem();
    void ReturnToPool(ToastItem* item);
    void OnToastHidden(ToastItem* item);
    void RemoveActive(const ToastItem* item);

    static inline engine::Ref<ToastManager> instance;
};

}  // namespace UI::Core
