#pragma once
// EventSystem: turns the frame's pointer events (engine::Input) into UI events. It runs first in
// the frame's Update (execution order -10000), so that by the time the game's behaviours read input
// the pointers that went down over a UI element are marked consumed (Input::IsPointerConsumed) and
// the world's input catcher leaves them alone.
//
// For each pointer event it raycasts every canvas (RaycastAll, front to back); the topmost element
// is the target, and events bubble from it to the nearest ancestor with a handler:
//   down   IPointerDownHandler (the press goes to it, or to the nearest click handler);
//   move   enter/exit as the element under the pointer changes; once the pointer has moved
//          pixelDragThreshold pixels, IBeginDragHandler then IDragHandler on the nearest drag
//          handler at press; if that is not the pressed object, the press is cancelled (the pressed
//          object gets its up, and no click), so dragging a scroll list never clicks its buttons;
//   up     IPointerUpHandler on the pressed object; IPointerClickHandler when the pointer is still
//          over it; IEndDragHandler when dragging.
// The mouse also hovers (enter/exit) while no button is held (not after a touch: the primary
// finger's last place is not a hover). Each input frame is handled once: a tick without a new one
// (tests, tools) sees the previous frame's events and wheel steps again and leaves them alone.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Behaviour {
    TY_TYPE(EventSystem)
public:
    int pixelDragThreshold = 10;
    bool sendHoverEvents = true;

    // The event system of the current runtime (the last one enabled), or null.
    static EventSystem* current();
    // The current one, creating a persistent "EventSystem" object when there is none.
    static EventSystem* EnsureExists();

    // Every raycast target under a screen point across all canvases, front to back: higher canvas
    // sortingOrder first, then later in draw order first. Elements clipped away by a mask, under a
    // canvas group that does not block raycasts, or with raycastTarget off are not hit.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    // Whether the pointer's last position was over a UI element.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The state of a pointer the system has seen (null otherwise).
    const PointerEventData* GetPointerData(int pointerId) const;

    // Handles one pointer event now (Update does this for the frame's events).
    void ProcessPointerEvent(const PointerEvent& e);
    // Updates the mouse hover for a pointer position with no button held.
    void ProcessHover(Vector2 mousePosition);
    // Sends wheel steps to the nearest scroll handler under the point.
    void ProcessScroll(Vector2 position, Vector2 delta);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Data(int pointerId);
    void Raycast(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessPress(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool cancelled);

    std::map<int, PointerEventData> pointers_;
    uint64_t handledInputFrame_ = 0;  // Input::frameIndex() of the frame last handled
    Vector2 lastMousePosition_;
    bool lastPointerWasTouch_ = false;  // then the mouse position is a finger's: no hover
};

}  // namespace engine
