#pragma once
// An area that pushes what is inside it (wind, fans). It acts through the trigger colliders on its
// own object: every step, each dynamic body touching one of them with a solid collider gets the
// force once, plus linear and angular drag.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsWorldImpl;

class AreaEffector2D : public Behaviour {
    TY_TYPE(AreaEffector2D)
public:
    float forceAngle() const { return forceAngle_; }  // degrees
    void SetForceAngle(float degrees) { forceAngle_ = degrees; }
    // World angle, or relative to the object's rotation.
    bool useGlobalAngle() const { return useGlobalAngle_; }
    void SetUseGlobalAngle(bool global) { useGlobalAngle_ = global; }
    float forceMagnitude() const { return forceMagnitude_; }  // newtons
    void SetForceMagnitude(float magnitude) { forceMagnitude_ = magnitude; }
    // A random part in [-variation, variation] added to the magnitude each step.
    float forceVariation() const { return forceVariation_; }
    void SetForceVariation(float variation) { forceVariation_ = variation; }
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }
    // When set, only colliders on these layers are pushed.
    bool useColliderMask() const { return useColliderMask_; }
    int colliderMask() const { return colliderMask_; }
    void SetColliderMask(int mask) {
        colliderMask_ = mask;
        useColliderMask_ = true;
    }
    void SetUseColliderMask(bool use) { useColliderMask_ = use; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;
    void Apply(float dt);

    float forceAngle_ = 0;
    bool useGlobalAngle_ = false;
    float forceMagnitude_ = 0;
    float forceVariation_ = 0;
    float drag_ = 0;
    float angularDrag_ = 0;
    bool useColliderMask_ = false;
    int colliderMask_ = kAllLayers;

    PhysicsWorldImpl* world_ = nullptr;
};

}  // namespace engine
