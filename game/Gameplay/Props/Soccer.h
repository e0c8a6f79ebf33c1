#pragma once
// A ball a character kicks by touching it: the ball flies away from the touching limb at
// ballKickSpeed, ballUpwardAngle degrees above the horizontal, and the kicker's body loses its
// horizontal speed and hops after it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Props {

class Soccer : public engine::Behaviour {
    TY_TYPE(Soccer)
public:
    float ballKickSpeed = 15;
    float ballUpwardAngle = 35;  // degrees
    float playerJumpForwardForce = 5;
    float playerJumpUpForce = 3;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Rigidbody2D> rb;
};

}  // namespace Gameplay::Props
