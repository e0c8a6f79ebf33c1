/*
 * Turns raw pointer input into UI events. On each new input frame Update refreshes the canvases,
 * then sends every event through ProcessPointerEvent, which raycasts and passes on to press, drag,
 * release and hover handling. All of these share one PointerEventData per pointer id, holding what
 * is pressed, dragged and hovered between frames. Handlers run in the middle of these steps and
 * may destroy objects, so targets are held as references and read again after calls. Just one
 * instance, the current one in UISystem, does any work.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

TY_REGISTER(EventSystem) {
    type.Base<Behaviour>();
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    type.Field("sendHoverEvents", &EventSystem::sendHoverEvents);
    // Before every other behaviour: the world must see which pointers the UI took.
    type.Order(-10000);
}

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::TryGet();
    return ui ? ui->currentEventSystem.Get() : nullptr;
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* es = current()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    SceneManager::DontDestroyOnLoad(go);
    // The object is kept across scene loads, so later calls can find it again through current().
    return go->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    UISystem::Get().currentEventSystem = this;
}

void EventSystem::OnDisable() {
    UISystem* ui = UISystem::TryGet();
    // Enabling a second event system replaces the first as current; disabling the first afterwards
    // must leave the second in place.
    if (ui && ui->currentEventSystem.Get() == this) ui->currentEventSystem = nullptr;
}

// Returns the hits topmost first, so front() is what the pointer touches. An empty result means no
// UI is there.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    UISystem* ui = UISystem::TryGet();
    if (!ui) return out;
    auto canvases = ui->RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<RaycastResult> hits;
        int depth = 0;
        ForEachGraphic(*canvas, [&](const GraphicVisit& v) {
            // Counted before the filters, so depth is the graphic's place in the canvas's draw
            // order even when earlier graphics are not hit.
            int d = depth++;
            if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
            if (v.clipped && !ClipContains(v.clip, screenPosition)) return;
            if (!v.graphic->Raycast(screenPosition)) return;
            RaycastResult r;
            r.gameObject = v.graphic->gameObject();
            r.graphic = v.graphic;
            r.canvas = canvas;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = d;
            r.screenPosition = screenPosition;
            hits.push_back(std::move(r));
        });
        // The walk goes back to front, so each canvas's hits are reversed: depths 0, 1, 4 are
        // returned as 4, 1, 0. The canvases themselves are also taken from last to first.
        out.insert(out.end(), std::make_move_iterator(hits.rbegin()), std::make_move_iterator(hits.rend()));
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerCurrentRaycast.isValid();
}

// The result points into pointers_. A finger's entry is erased when it lifts, so do not keep the
// pointer from one update to the next.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Data(int pointerId) {
    auto [it, inserted] = pointers_.try_emplace(pointerId);
    if (inserted) it->second.pointerId = pointerId;
    return it->second;
}

void EventSystem::Update() {
    // Two enabled event systems would otherwise deliver each event twice.
    if (current() != this) return;
    // A frame ticked without a new input frame still shows the previous frame's events; handling
    // them twice would press twice.
    const bool newInputFrame = Input::frameIndex() != handledInputFrame_;
    handledInputFrame_ = Input::frameIndex();
    const std::vector<PointerEvent>& events = Input::FrameEvents();
    if (newInputFrame && !events.empty()) {
        // Hit what is on screen now, including elements created or moved since the last layout.
        UISystem::Get().UpdateCanvases();
        for (const PointerEvent& e : events) ProcessPointerEvent(e);
    }
    Vector2 scroll = Input::mouseScrollDelta();
    if (newInputFrame && (scroll.x != 0 || scroll.y != 0)) ProcessScroll(Input::mousePosition(), scroll);
    // Covers a mouse that moved without a pointer event having recorded its new position. After a
    // touch it stays off until an event with id 0 arrives, so the mouse position cannot hover
    // anything while fingers are in use.
    if (sendHoverEvents && !lastPointerWasTouch_ && !Input::GetMouseButton(0)) {
        Vector2 mouse = Input::mousePosition();
        if (mouse != lastMousePosition_) ProcessHover(mouse);
    }
}

void EventSystem::Raycast(PointerEventData& data) {
    auto hits = RaycastAll(data.position);
    // With no hit, the empty result replaces the old one, so the pointer no longer counts as being
    // over the UI.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerCurrentRaycast.screenPosition = data.position;
}

// Handles one event: updates the pointer's data, raycasts once, then acts on the phase.
// ProcessPress marks the pointers it takes as consumed too, so isPressed is what lets the moves
// and release of the UI's own press through the first check.
void EventSystem::ProcessPointerEvent(const PointerEvent& e) {
    // A pointer taken before the UI looked (a panel the platform draws over the game) is not the
    // UI's: its press, moves and release go nowhere.
    if (Input::IsPointerConsumed(e.id) && !Data(e.id).isPressed) return;
    PointerEventData& data = Data(e.id);
    // A new press starts with no movement; the jump from where the pointer was last seen is not a
    // drag.
    data.delta = e.phase == PointerPhase::Down ? Vector2{} : e.position - data.position;
    data.position = e.position;
    data.used = false;
    Raycast(data);
    switch (e.phase) {
        case PointerPhase::Down:
            if (data.isPressed) ProcessRelease(data, true);  // a lost up: finish the old press first
            ProcessPress(data);
            break;
        case PointerPhase::Move:
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
            if (data.isPressed) ProcessDrag(data);
            break;
        case PointerPhase::Up:
            if (data.isPressed) {
                // The last movement may arrive together with the release. Running the drag step
                // first lets it begin or advance the drag before the release ends it.
                ProcessDrag(data);
                ProcessRelease(data, false);
            }
            break;
        case PointerPhase::Cancel:
            if (data.isPressed) ProcessRelease(data, true);
            break;
    }
    lastPointerWasTouch_ = e.id != 0;
    if (e.id == 0) lastMousePosition_ = e.position;
    // A finger that lifted leaves nothing to hover.
    if (e.id != 0 && (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel)) {
        // Exits go out before the erase, because data refers into the erased entry and must not be
        // used after it.
        HandleEnterExit(data, nullptr);
        pointers_.erase(e.id);
    }
}

void EventSystem::ProcessHover(Vector2 mousePosition) {
    PointerEventData& data = Data(0);
    lastMousePosition_ = mousePosition;
    // While the button is held, hover changes come from the move events alone.
    if (data.isPressed) return;
    data.delta = mousePosition - data.position;
    data.position = mousePosition;
    Raycast(data);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 delta) {
    PointerEventData& data = Data(0);
    data.position = position;
    data.scrollDelta = delta;
    Raycast(data);
    GameObject* scrolled = ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        data.pointerCurrentRaycast.gameObject, [&](IScrollHandler& h) { h.OnScroll(data); });
    if (scrolled) Input::ConsumeScroll();  // a list scrolled: the world does not zoom as well
    // Cleared so that later events of the same pointer do not carry an old scroll amount.
    data.scrollDelta = {};
}

namespace {
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const GameObject* g = go; g; g = g->ParentObject())
        if (g == ancestor) return true;
    return false;
}
}  // namespace

// Moves the hover state to newEnter, or to nothing when it is null. The hovered list runs from
// outermost to innermost. Going from child A to child B of one panel sends exit to A and enter to
// B, while the panel stays hovered and gets neither.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    // A destroyed element reads as null while its ancestors may still be listed as hovered. Null
    // to null therefore returns early only when the list is empty; otherwise the ancestors still
    // need their exits.
    if (old == newEnter && (old || data.hovered.empty())) return;
    // Leave every hovered object that is not an ancestor of the new element, innermost first.
    std::vector<Ref<GameObject>> kept;
    for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it) {
        GameObject* h = it->Get();
        if (!h) continue;
        if (newEnter && IsAncestorOrSelf(h, newEnter)) {
            // The list is read backwards, so inserting at the front keeps the outermost-first
            // order.
            kept.insert(kept.begin(), *it);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(h,
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    data.hovered = std::move(kept);
    data.pointerEnter = newEnter;
    if (!newEnter) return;
    // Enter the new element and its ancestors that were not hovered yet, outermost first.
    std::vector<GameObject*> chain;
    for (GameObject* g = newEnter; g; g = g->ParentObject()) {
        bool already = std::any_of(data.hovered.begin(), data.hovered.end(),
                                   [&](const Ref<GameObject>& r) { return r.Get() == g; });
        // The ancestors of a hovered object are already in the list, so the climb can stop here.
        if (already) break;
        chain.push_back(g);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        data.hovered.emplace_back(*it);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            *it, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

// Starts a press and picks its targets: the object that gets down and up, and the one that gets a
// drag. They may differ, as with a button inside a scrolling list.
void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject;
    data.isPressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // Reset for each press, before the potential-drag handler runs, so a handler that turns the
    // threshold off affects this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    if (hit) Input::ConsumePointer(data.pointerId);
    HandleEnterExit(data, hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An element that handles clicks but not presses still has to be remembered, or the release
    // could not match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        float moved = Vector2::Distance(data.position, data.pressPosition);
        // With a threshold of 10, a move of 9 pixels is still a press and one of 10 starts the
        // drag. Once dragging, the distance is not tested again.
        if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // The drag belongs to another object: the press is over for the pressed one.
    GameObject* pressed = data.pointerPress.Get();
    if (pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Clearing the press keeps the release from sending a second up or a click. When one
        // object handles both press and drag, this block is skipped and it can still be clicked.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again, since the handlers above may have destroyed the object or cleared the drag.
    if ((drag = data.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a press in a fixed order: up, click, end of drag, and then the reset, so handlers still see
// the press state. A cancelled press gets its up and end of drag but no click.
void EventSystem::ProcessRelease(PointerEventData& data, bool cancelled) {
    GameObject* hit = cancelled ? nullptr : data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* pressed = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // The press is read again because OnPointerUp may have destroyed the object. Releasing
        // over a different child of the same click handler still counts, as the handler is looked
        // up from the object under the pointer.
        if (!cancelled && data.eligibleForClick && (pressed = data.pointerPress.Get()) &&
            pressed == clickHandler) {
            float now = Time::unscaledTime();
            // A click at 1.2 s after one at 1.0 s counts as 2; the next at 1.6 s is 0.4 s later
            // and starts again at 1.
            data.clickCount = now - data.clickTime < 0.3f ? data.clickCount + 1 : 1;
            data.clickTime = now;
            ExecuteEvents::Execute<IPointerClickHandler>(
                pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // A press that never passed the threshold had no begin, so it gets no end either.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.isPressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    if (cancelled) HandleEnterExit(data, nullptr);
}

}  // namespace engine
