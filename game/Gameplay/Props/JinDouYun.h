#pragma once
// The flying cloud: a kinematic platform without gravity that floats at the height it was made
// at. Pushed or dragged below that height it climbs back at kClimbSpeed; above it, it stays. Its
// sideways speed dies away by horizontalDamping every physics step. While a finger drags it, it is
// a dynamic body (still weightless) so that the grab can pull it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "game/Core/Interfaces/IDraggable.h"

namespace Gameplay::Props {

class JinDouYun : public engine::Behaviour, public Core::Interfaces::IDraggable {
    TY_TYPE(JinDouYun)
public:
    static constexpr float kClimbSpeed = 2;
    static constexpr float kHeightTolerance = 0.05f;

    float horizontalDamping = 0.95f;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    engine::Rigidbody2D* TargetRigidbody() const override;
    void OnStartDrag(engine::Vector2 grabPoint) override;
    void OnDrag(engine::Vector2 targetPos) override;
    void OnEndDrag() override;

    float InitialY() const { return initialY; }
    // A grab joint on the cloud that is switched on.
    bool IsDragged() const;

private:
    engine::Rigidbody2D* Body() const;

    mutable engine::Ref<engine::Rigidbody2D> rb;
    mutable engine::Ref<engine::TargetJoint2D> targetJoint;
    float initialY = 0;
};

}  // namespace Gameplay::Props
