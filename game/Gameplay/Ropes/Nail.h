#pragma once
// A nail: a small body held to the world by a fixed joint, with a hinge to the pinned thing, which
// can still turn about the nail. Nails come from the pool and go back to it when they break.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Ropes {

class Nail : public engine::Behaviour {
    TY_TYPE(Nail)
public:
    engine::Ref<engine::HingeJoint2D> joint;       // to the pinned body
    engine::Ref<engine::FixedJoint2D> fixedJoint;  // to the world
    engine::Ref<engine::Rigidbody2D> rb;

    engine::Rigidbody2D* SourceRigidbody() const { return sourceRb.Get(); }
    bool IsNailed() const { return nailed; }

    // Pins `body` at the world point.
    void NailTo(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    // Lets go of the body and gives the nail back to the pool (destroys it without one).
    void Break();
    bool CheckNail(const engine::Rigidbody2D* body) const { return body && sourceRb.Get() == body; }

    void Awake() override;
    // A pinned body that went away without telling the manager frees the nail.
    void FixedUpdate() override;
    // Handed back to the pool or destroyed: the nail is no longer live.
    void OnDisable() override;

private:
    void ReleaseJoints();

    engine::Ref<engine::Rigidbody2D> sourceRb;
    bool nailed = false;
};

}  // namespace Gameplay::Ropes
