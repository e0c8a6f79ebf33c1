#pragma once
// The play field's input catcher: a full-screen, invisible UI element lying below the HUD. It
// follows one pointer at a time, ignores presses that land on any other UI element, and forwards
// press, drag and release to its listeners with the screen position (pixels) and the pointer id.
// Drag callbacks start once the pointer is dragThreshold pixels from where it went down.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Gameplay::Components {

// A list of (screen position, pointer id) listeners, each kept under the object that added it.
class PointerCallbackList {
public:
    using Callback = std::function<void(engine::Vector2 screenPosition, int pointerId)>;

    // One listener per owner: adding again replaces the owner's listener.
    void AddListener(engine::Object* owner, Callback callback);
    void RemoveListener(const engine::Object* owner);
    // Calls the listeners of live owners, in the order they were added.
    void Invoke(engine::Vector2 screenPosition, int pointerId) const;
    size_t Count() const { return listeners_.size(); }

private:
    struct Listener {
        engine::Ref<engine::Object> owner;
        uint32_t ownerId = 0;
        Callback callback;
    };
    std::vector<Listener> listeners_;
};

class InputOverlay : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler,
                     public engine::IInitializePotentialDragHandler {
    TY_TYPE(InputOverlay)
public:
    bool enableInput = true;
    float dragThreshold = 10;

    PointerCallbackList OnPointerDownEvent;
    PointerCallbackList OnPointerUpEvent;
    PointerCallbackList OnDragEvent;

    void SetInputEnabled(bool enabled) { enableInput = enabled; }
    bool IsDragging() const { return isDragging; }
    int CurrentPointerId() const { return currentPointerId; }

    // From the UI event system.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The overlay applies its own threshold, so it asks for every move from the start.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;

private:
    // True (after a debug line naming it) when another UI element is the first thing under the point.
    bool IsPointerOverOtherUI(engine::Vector2 screenPosition) const;

    bool isDragging = false;
    engine::Vector2 startPosition;
    int currentPointerId = -1;
};

}  // namespace Gameplay::Components
