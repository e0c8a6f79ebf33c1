#pragma once
// On each body part of a character: a finger pulls the part's own body, and while it is held the
// character stops balancing (so it hangs limp) until the finger lets go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IDraggable.h"
#include "game/Gameplay/Components/IRagdollBalance.h"

namespace Gameplay::Components {

class RagdollDragBehavior : public engine::Behaviour, public Core::Interfaces::IDraggable {
    TY_TYPE(RagdollDragBehavior)
public:
    engine::Rigidbody2D* TargetRigidbody() const override;
    void OnStartDrag(engine::Vector2 grabPoint) override;
    void OnDrag(engine::Vector2 targetPos) override;
    void OnEndDrag() override;

    void Awake() override;
    void Start() override;

    IRagdollBalance* Role() const { return role.Get(); }

private:
    mutable engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<IRagdollBalance> role;  // the character, found on the part or its ancestors
};

}  // namespace Gameplay::Components
