#include "game/Gameplay/Props/JinDouYun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Props {

TY_REGISTER(JinDouYun) {
    type.Base<engine::Behaviour>();
    type.Field("horizontalDamping", &JinDouYun::horizontalDamping);
}

engine::Rigidbody2D* JinDouYun::Body() const {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    return rb.Get();
}

void JinDouYun::Awake() {
    if (engine::Rigidbody2D* body = Body()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetGravityScale(0);
    }
    initialY = transform()->position().y;
    Utils::GameLogger::Debug("[JinDouYun] 筋斗云初始化，使用速度控制模式");
}

bool JinDouYun::IsDragged() const {
    if (!targetJoint) targetJoint = GetComponent<engine::TargetJoint2D>();
    const engine::TargetJoint2D* joint = targetJoint.Get();
    return joint && joint->enabled;
}

void JinDouYun::FixedUpdate() {
    engine::Rigidbody2D* body = Body();
    if (!body || IsDragged()) return;
    const float vy = transform()->position().y < initialY - kHeightTolerance ? kClimbSpeed : 0.0f;
    body->SetVelocity({body->velocity().x * horizontalDamping, vy});
}

// Whatever pushed the cloud down this frame, it does not keep sinking.
void JinDouYun::LateUpdate() {
    engine::Rigidbody2D* body = Body();
    if (!body || IsDragged()) return;
    engine::Vector2 v = body->velocity();
    if (v.y < 0) body->SetVelocity({v.x, 0});
}

engine::Rigidbody2D* JinDouYun::TargetRigidbody() const {
    return Body();
}

void JinDouYun::OnStartDrag(engine::Vector2 /*grabPoint*/) {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);
    // The grab joint was put on while the cloud was kinematic, massless to the spring: give it its
    // stiffness again now that the cloud has a mass.
    targetJoint = GetComponent<engine::TargetJoint2D>();
    if (engine::TargetJoint2D* joint = targetJoint.Get()) joint->SetFrequency(joint->frequency());
}

void JinDouYun::OnDrag(engine::Vector2 /*targetPos*/) {}

void JinDouYun::OnEndDrag() {
    if (engine::Rigidbody2D* body = Body()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void JinDouYun::OnDestroy() {
    targetJoint.Reset();
}

}  // namespace Gameplay::Props
