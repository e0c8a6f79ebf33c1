#pragma once
// Keeps one rigid body turned towards a fixed world angle, by the ragdolls' turning rule, every
// physics step until its balance is broken. A general piece for templates (a standing sign, a
// self-righting toy); no code drives it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Roles {

class Balance : public engine::Behaviour {
    TY_TYPE(Balance)
public:
    float targetRotation = 0;  // degrees
    engine::Ref<engine::Rigidbody2D> rb;
    float force = 0;

    bool BalanceBroken() const { return balanceBroken; }
    void SetBalanceBroken(bool broken) { balanceBroken = broken; }

    void FixedUpdate() override;

private:
    bool balanceBroken = false;
};

}  // namespace Gameplay::Roles
