#pragma once
// What the event system knows about one pointer, handed to every handler it calls.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;

// One UI element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw index within the canvas (higher is in front)
    Vector2 screenPosition;
    bool isValid() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the pointer's previous event
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel steps (scroll events)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // the element the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;  // the element that was hit at press
    Ref<GameObject> pointerDrag;      // the object that gets drag events
    std::vector<Ref<GameObject>> hovered;

    bool isPressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last click

    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
