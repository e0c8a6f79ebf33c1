#pragma once
// A self-driving wheel with a seat: kStartDelay seconds (real time) after its first frame it
// drives, pushing the wheel with pushTorque while it spins slower than maxAngularVelocity, and
// turns around (keeping half its spin) when it runs into a wall. A floor, whose contact normals
// are mostly vertical, never turns it; a wall the seat bumps into turns it as well. A mirrored wheel
// (negative x scale, its own or a parent's) drives the other way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Props {

class Wheel : public engine::Behaviour {
    TY_TYPE(Wheel)
public:
    static constexpr float kStartDelay = 3;
    static constexpr float kWallNormalX = 0.5f;  // |normal.x| above this is a wall

    engine::Ref<engine::Transform> seatCenterPoint;
    engine::Ref<engine::Rigidbody2D> seatRb;
    engine::Ref<engine::Rigidbody2D> wheelRb;
    engine::Ref<engine::HingeJoint2D> joint;
    float pushTorque = 50;
    float maxAngularVelocity = 1000;  // degrees per second
    float _direction = -1;
    bool _isMoving = false;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // A collision of the seat (which leans into walls ahead of the tyre while it speeds up).
    void OnSeatCollision(const engine::Collision2D& collision);

    bool IsMoving() const { return _isMoving; }
    float Direction() const { return _direction; }

private:
    void TurnAtWall(const engine::Collision2D& collision);

    engine::Ref<engine::Collider2D> wheelCol, seatCol;
    engine::TimerId startTimer;
};

// On the wheel's seat: passes the seat's collisions to the wheel, so a wall the seat runs into
// turns the wheel too.
class WheelSeat : public engine::Behaviour {
    TY_TYPE(WheelSeat)
public:
    engine::Ref<Wheel> wheel;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Gameplay::Props
