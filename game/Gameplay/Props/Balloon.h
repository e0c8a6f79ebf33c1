#pragma once
// A balloon. Free, it floats up with a lift that settles on its own weight and sways sideways.
// When a character's limb touches it (and it is not nailed), it ties itself to the character's
// body, climbs riseDistance above where it was touched (not past kMaxAttachHeight) at riseSpeed and
// hovers there, bobbing, carrying the character by its hinge joint. Bullets, blasts and melee
// weapons pop it, also while it carries someone. The character lets it go when it dies or leaves.
//
// The character is held by a weak reference: once that character is destroyed the balloon stops
// counting its mass.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/IRoleCarried.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Props {

class Balloon : public engine::Behaviour, public Roles::ITiedBalloon {
    TY_TYPE(Balloon)
public:
    static constexpr float kMaxAttachHeight = 6;  // touched above this world height, it does not climb
    static constexpr float kGravity = 9.81f;
    static constexpr float kTieSpread = 0.15f;  // how far off the middle of the body a string may tie

    float baseLift = 1.1f;
    float liftSmoothTime = 5;
    float maxLiftCapacity = 800;
    float verticalDrag = 5;
    float riseDistance = 5;
    float riseSpeed = 2;
    float waveAmplitude = 0.6f;
    float waveSpeed = 0.8f;
    float hoverStrength = 15;
    float swayStrength = 0.3f;
    float swaySpeed = 0.5f;
    engine::TemplateRef balloonEffect;
    engine::Ref<engine::Transform> balloonCenter;
    engine::Ref<engine::HingeJoint2D> joint;
    engine::Ref<engine::Rigidbody2D> balloonRb;
    // Where the string ties on the character's body, in the body's frame.
    engine::Vector2 tieAnchor{0, 0.35f};

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Detatch() override;

    bool IsAttached() const { return isAttached; }
    Roles::Role* AttachedRole() const;
    engine::Rigidbody2D* TargetRb() const { return targetRb.Get(); }
    float CurrentLift() const { return currentLift; }
    float TargetLift() const { return targetLift; }
    float FinalTargetHeight() const { return finalTargetHeight; }
    float CurrentTargetHeight() const { return currentTargetHeight; }
    // The upward force of the last hover step (0 before the first).
    float LastHoverForce() const { return lastHoverForce; }

private:
    static bool IsPopLayer(int layer);
    void Pop();
    void AttachTo(engine::Rigidbody2D* body, Roles::Role* character);
    void Hover(float dt);
    void Sway();
    float Height() const;

    engine::Ref<engine::Rigidbody2D> targetRb;
    engine::Ref<Roles::Role> role;
    float currentLift = 0;
    float targetLift = 0;
    float noiseOffset = 0;
    float systemTotalMass = 0;
    float currentTargetHeight = 0;
    float finalTargetHeight = 0;
    float lastHoverForce = 0;
    bool isAttached = false;
};

}  // namespace Gameplay::Props
