/*
 * Finds the Rigidbody2D that a drag should pull and keeps it in rb. When the object is destroyed,
 * that same body is handed to the rope and nail managers, each only if it exists, so that nothing
 * stays fastened to it.
 */
#include "game/Gameplay/Components/DraggableItem.h"

#include "engine/core/GameObject.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"

namespace Gameplay::Components {

TY_REGISTER(DraggableItem) {
    type.Base<engine::Behaviour>();
    type.Field("rb", &DraggableItem::rb);
}

void DraggableItem::Awake() {
    // A body already assigned in the template is kept; the lookup only fills a gap.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* DraggableItem::TargetRigidbody() const {
    // Callers may ask before Awake has run, so the lookup is repeated here; rb is mutable to let
    // this const method store the result.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    return rb.Get();
}

void DraggableItem::OnStartDrag(engine::Vector2 /*grabPoint*/) {}

void DraggableItem::OnDrag(engine::Vector2 /*targetPos*/) {}

void DraggableItem::OnEndDrag() {}

void DraggableItem::OnDestroy() {
    // The body is still readable here: a destroyed tree releases its handles after every OnDestroy.
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    if (Ropes::RopeManager* ropes = Ropes::RopeManager::Instance()) ropes->CheckBreak(body);
    if (Ropes::NailManager* nails = Ropes::NailManager::Instance()) nails->BreakRbNail(body);
}

}  // namespace Gameplay::Components
