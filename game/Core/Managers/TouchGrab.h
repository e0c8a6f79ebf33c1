#pragma once
// A second grabber with the same operations as TouchGrabNew that pulls through a kinematic anchor
// body moved to the finger, tied to the grabbed body by a spring (or welded). The player input does
// not use it; it stays for things that want a stiffer pull.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Interfaces/IDraggable.h"
#include "game/Core/Managers/GrabMode.h"

namespace Core::Managers {

class TouchGrab : public engine::Behaviour {
    TY_TYPE(TouchGrab)
public:
    static constexpr float kHeldAngularDrag = 5;
    static constexpr float kReleaseVelocityFactor = 0.8f;

    GrabMode grabMode = GrabMode::Spring;
    float springFrequency = 5;
    float springDamping = 1;
    bool showGrabPoint = false;
    engine::Color grabPointColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    engine::Ref<engine::Camera> mainCamera;

    void StartGrab(engine::Vector2 worldPos, Core::Interfaces::IDraggable* draggable);
    void UpdateGrab(engine::Vector2 screenPos);
    void ReleaseGrab();
    bool IsGrabbing() const { return static_cast<bool>(grabbedRb); }
    engine::Rigidbody2D* GetGrabbedRigidbody() const { return grabbedRb.Get(); }
    engine::Rigidbody2D* AnchorBody() const { return anchorRb.Get(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Camera* ResolveCamera() const;
    void TieAnchor(engine::Rigidbody2D* body);

    engine::Ref<engine::Joint2D> currentJoint;
    engine::Ref<engine::Rigidbody2D> grabbedRb;
    engine::Ref<engine::Rigidbody2D> anchorRb;
    engine::Vector2 connectedAnchor;
    float originalAngularDrag = 0;
    engine::Vector2 targetWorldPos;
    engine::Ref<engine::GameObject> grabViz;
    engine::Ref<Core::Interfaces::IDraggable> currentDraggable;
};

}  // namespace Core::Managers
