#pragma once
// Lets a finger pull a thing by its own rigid body. When the thing is destroyed, the ropes tied to
// that body and the nails through it break. The three drag notifications do nothing here; kinds of
// item that react to being held override them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IDraggable.h"

namespace Gameplay::Components {

class DraggableItem : public engine::Behaviour, public Core::Interfaces::IDraggable {
    TY_TYPE(DraggableItem)
public:
    // The body on the same object, looked up again when missing.
    engine::Rigidbody2D* TargetRigidbody() const override;
    void OnStartDrag(engine::Vector2 grabPoint) override;
    void OnDrag(engine::Vector2 targetPos) override;
    void OnEndDrag() override;

    void Awake() override;
    void OnDestroy() override;

protected:
    mutable engine::Ref<engine::Rigidbody2D> rb;
};

}  // namespace Gameplay::Components
