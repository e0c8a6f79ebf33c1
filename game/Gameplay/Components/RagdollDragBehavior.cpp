/*
 * The drag callbacks do no pulling themselves: they only hand out the body to pull and switch the
 * character's balancing off at the start and on again at the end.
 */
#include "game/Gameplay/Components/RagdollDragBehavior.h"

#include "engine/core/GameObject.h"

namespace Gameplay::Components {

TY_REGISTER(RagdollDragBehavior) {
    type.Base<engine::Behaviour>();
    type.Field("rb", &RagdollDragBehavior::rb);
}

void RagdollDragBehavior::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void RagdollDragBehavior::Start() {
    role = GetComponentInParent<IRagdollBalance>();
}

engine::Rigidbody2D* RagdollDragBehavior::TargetRigidbody() const {
    // Looks again if Awake has not run yet or found nothing; rb is mutable so this const getter
    // can cache the result.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    return rb.Get();
}

void RagdollDragBehavior::OnStartDrag(engine::Vector2 /*grabPoint*/) {
    if (!role) role = GetComponentInParent<IRagdollBalance>();  // held on the frame it appeared
    if (IRagdollBalance* r = role.Get()) r->SetBalanceEnabled(false);
}

void RagdollDragBehavior::OnDrag(engine::Vector2 /*targetPos*/) {}

void RagdollDragBehavior::OnEndDrag() {
    if (IRagdollBalance* r = role.Get()) r->SetBalanceEnabled(true);
}

}  // namespace Gameplay::Components
