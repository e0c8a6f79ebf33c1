#pragma once
// A piston: a slider joint with limits from 0 to maxTravel. A tap switches it on (the motor pushes
// it out to maxTravel at motorSpeed) or off (the motor lets go and the limit pulls it back to 0).
#include "engine/core/Ref.h"
#include "engine/physics/SliderJoint2D.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class Piston : public Tool {
    TY_TYPE(Piston)
public:
    engine::Ref<engine::SliderJoint2D> pistonJoint;  // its own (added when missing) when unset
    float maxTravel = 25;
    float motorSpeed = 3;
    float maxMotorForce = 5;

    void Awake() override;
    void Start() override;
    void Trigger() override;

    bool IsTriggered() const { return isTriggered; }

private:
    void ApplyState();

    bool isTriggered = false;
};

}  // namespace Gameplay::Tools
