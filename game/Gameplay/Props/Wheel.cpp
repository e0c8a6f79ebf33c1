/*
 * Drives the wheel by torque in FixedUpdate once the timer set in Start has switched _isMoving on.
 * Collisions of the wheel and, through WheelSeat, of the seat both end in TurnAtWall, which flips
 * the _direction that the next physics steps push in.
 */
#include "game/Gameplay/Props/Wheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace Gameplay::Props {

TY_REGISTER(Wheel) {
    type.Base<engine::Behaviour>();
    type.Field("seatCenterPoint", &Wheel::seatCenterPoint);
    type.Field("seatRb", &Wheel::seatRb);
    type.Field("wheelRb", &Wheel::wheelRb);
    type.Field("joint", &Wheel::joint);
    type.Field("pushTorque", &Wheel::pushTorque);
    type.Field("maxAngularVelocity", &Wheel::maxAngularVelocity);
    type.Field("_direction", &Wheel::_direction);
}

void Wheel::Start() {
    engine::Rigidbody2D* wheel = wheelRb.Get();
    engine::Rigidbody2D* seat = seatRb.Get();
    if (wheel) wheelCol = wheel->GetComponent<engine::Collider2D>();
    if (seat) seatCol = seat->GetComponent<engine::Collider2D>();
    // Wheel and seat belong together, so their colliders must not push against each other.
    if (wheelCol && seatCol) engine::Physics2D::IgnoreCollision(wheelCol.Get(), seatCol.Get());
    if (seat && seatCenterPoint) {
        engine::Vector3 local = seatCenterPoint->localPosition();
        // The point's local position is used as it stands, which places the centre of mass
        // correctly when the point is a direct child of the seat.
        seat->SetCenterOfMass({local.x, local.y});
    }
    // With the hinge motor off, the torque from FixedUpdate is what drives the wheel.
    if (engine::HingeJoint2D* hinge = joint.Get()) hinge->SetUseMotor(false);
    startTimer = engine::Invoke(this, kStartDelay, engine::TimeClock::Realtime, [this] { _isMoving = true; });
}

void Wheel::FixedUpdate() {
    engine::Rigidbody2D* wheel = wheelRb.Get();
    // The limit applies to spin either way; at or above it the wheel is not braked, just no longer
    // pushed.
    if (!_isMoving || !wheel || std::fabs(wheel->angularVelocity()) >= maxAngularVelocity) return;
    // The scale affects strength as well as sign: direction -1, torque 50 and x scale 2 give -100.
    wheel->AddTorque(_direction * pushTorque * transform()->lossyScale().x);
}

void Wheel::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* seat = seatRb.Get();
    if (seat && collision.gameObject == seat->gameObject()) return;
    TurnAtWall(collision);
}

void Wheel::OnSeatCollision(const engine::Collision2D& collision) {
    engine::Rigidbody2D* wheel = wheelRb.Get();
    if (wheel && collision.gameObject == wheel->gameObject()) return;
    TurnAtWall(collision);
}

void Wheel::TurnAtWall(const engine::Collision2D& collision) {
    for (const engine::ContactPoint2D& contact : collision.contacts) {
        // A 45 degree slope has a normal x of about 0.71 and so counts as a wall.
        if (std::fabs(contact.normal.x) <= kWallNormalX) continue;
        _direction = -_direction;
        if (engine::Rigidbody2D* wheel = wheelRb.Get())
            wheel->SetAngularVelocity(wheel->angularVelocity() * 0.5f);
        // One flip per collision: two contacts on the same wall would otherwise cancel each other
        // out.
        return;
    }
}

TY_REGISTER(WheelSeat) {
    type.Base<engine::Behaviour>();
    type.Field("wheel", &WheelSeat::wheel);
}

void WheelSeat::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (Wheel* w = wheel.Get()) w->OnSeatCollision(collision);
}

}  // namespace Gameplay::Props
