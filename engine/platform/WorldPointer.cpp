/*
 * Turns the frame's pointer events into down, up and click calls on world objects. Update picks
 * the object under a press and remembers it by pointer id in pressed_; the release looks it up
 * there, so it reaches the object pressed even when the pointer has left it. Dispatch carries a
 * call from that object up through its ancestors.
 */
#include "engine/platform/WorldPointer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
WorldPointer::Picker& ThePicker() {
    // Built on first use, so SetPicker works even from another file's static initialization.
    static WorldPointer::Picker p;
    return p;
}
}  // namespace

void WorldPointer::SetPicker(Picker picker) {
    ThePicker() = std::move(picker);
}

WorldPointer& WorldPointer::Get() {
    return Runtime::Current().GetOrCreateSubsystem<WorldPointer>();
}

void WorldPointer::Dispatch(GameObject* go, const WorldPointerEvent& e,
                            void (IWorldPointerHandler::*fn)(const WorldPointerEvent&)) {
    // Collected first: a handler may destroy or move objects.
    std::vector<Ref<Component>> handlers;
    for (GameObject* o = go; o; o = o->ParentObject())
        for (IWorldPointerHandler* h : o->GetComponents<IWorldPointerHandler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) handlers.emplace_back(c);
    // Each Ref is resolved just before its call, so a component that an earlier handler destroyed
    // is passed over.
    for (auto& ref : handlers)
        if (Component* c = ref.Get()) (dynamic_cast<IWorldPointerHandler*>(c)->*fn)(e);
}

void WorldPointer::Update() {
    Camera* cam = Camera::main();
    const Picker& pick = ThePicker();
    for (const PointerEvent& p : Input::FrameEvents()) {
        if (p.phase == PointerPhase::Move) continue;
        // Only a press is dropped when the UI took it; a release goes on, so that its entry in
        // pressed_ is still cleared.
        if (p.phase == PointerPhase::Down && Input::IsPointerConsumed(p.id)) continue;
        WorldPointerEvent e;
        e.pointerId = p.id;
        e.screenPosition = p.position;
        if (cam) e.worldPosition = cam->ScreenToWorldPoint(p.position);
        GameObject* hit = (cam && pick) ? pick(e.worldPosition) : nullptr;
        if (p.phase == PointerPhase::Down) {
            if (!hit) continue;
            pressed_[p.id] = hit;
            e.target = hit;
            Dispatch(hit, e, &IWorldPointerHandler::OnWorldPointerDown);
            continue;
        }
        auto it = pressed_.find(p.id);
        if (it == pressed_.end()) continue;
        GameObject* down = it->second.Get();
        // Erased before handlers run, so the press is over even if its object is gone.
        pressed_.erase(it);
        if (!down) continue;  // destroyed while held
        e.target = down;
        Dispatch(down, e, &IWorldPointerHandler::OnWorldPointerUp);
        // A cancel ends the press with an up but gives no click.
        if (p.phase == PointerPhase::Up && hit == down)
            Dispatch(down, e, &IWorldPointerHandler::OnWorldPointerClick);
    }
}

}  // namespace engine
