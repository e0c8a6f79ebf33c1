/*
 * Filters raw pointer events down to one tracked pointer and passes them on through three listener
 * lists. An accepted press records the pointer's id and start position; drags and releases with
 * another id are dropped, and the release clears the id. Each list holds one callback per owner
 * and skips owners that have since died.
 */
#include "game/Gameplay/Components/InputOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Components {

using engine::Vector2;
using Utils::GameLogger;

TY_REGISTER(InputOverlay) {
    type.Base<engine::Behaviour>();
    type.Field("enableInput", &InputOverlay::enableInput);
    type.Field("dragThreshold", &InputOverlay::dragThreshold);
}

void PointerCallbackList::AddListener(engine::Object* owner, Callback callback) {
    if (!owner || !callback) return;
    // Replacing a callback also moves its owner to the end of the calling order.
    RemoveListener(owner);
    listeners_.push_back({owner, owner->GetInstanceID(), std::move(callback)});
}

void PointerCallbackList::RemoveListener(const engine::Object* owner) {
    if (!owner) return;
    uint32_t id = owner->GetInstanceID();
    std::erase_if(listeners_, [id](const Listener& l) { return l.ownerId == id; });
}

// Because of the copy, a listener removed during this call is still called if its owner is alive,
// and one added during it waits for the next event.
void PointerCallbackList::Invoke(Vector2 screenPosition, int pointerId) const {
    // A listener may add or remove listeners: walk a copy.
    std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
        if (l.owner) l.callback(screenPosition, pointerId);
}

bool InputOverlay::IsPointerOverOtherUI(Vector2 screenPosition) const {
    if (!engine::EventSystem::current()) return false;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPosition)) {
        engine::GameObject* go = hit.gameObject.Get();
        // The overlay itself is hit by presses on the open field, so it must not count as other
        // UI.
        if (!go || go == gameObject()) continue;
        GameLogger::Debug("IsPointerOverUI: " + go->name);
        return true;
    }
    return false;
}

void InputOverlay::OnPointerDown(engine::PointerEventData& eventData) {
    if (!enableInput) return;
    if (IsPointerOverOtherUI(eventData.position)) return;
    isDragging = false;
    startPosition = eventData.position;
    // Set before the listeners run, so they can already read the new CurrentPointerId.
    currentPointerId = eventData.pointerId;
    OnPointerDownEvent.Invoke(eventData.position, eventData.pointerId);
}

void InputOverlay::OnDrag(engine::PointerEventData& eventData) {
    if (!enableInput || eventData.pointerId != currentPointerId) return;
    if (!isDragging) {
        // With a threshold of 10, a move of (6, 8) pixels is exactly 10 and starts the drag. From
        // then on the test is skipped, so moving back near the start still sends drag callbacks.
        if (Vector2::Distance(eventData.position, startPosition) < dragThreshold) return;
        isDragging = true;
    }
    OnDragEvent.Invoke(eventData.position, eventData.pointerId);
}

void InputOverlay::OnPointerUp(engine::PointerEventData& eventData) {
    if (!enableInput || eventData.pointerId != currentPointerId) return;
    // Listeners run before the state is reset, so IsDragging still tells them whether this release
    // ends a drag or a plain tap.
    OnPointerUpEvent.Invoke(eventData.position, eventData.pointerId);
    isDragging = false;
    currentPointerId = -1;
}

void InputOverlay::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace Gameplay::Components
