#pragma once
// A rope: a light rigid link with a hinge at each end. After the first click it hangs from the
// first thing (end A); the second click ties end B to the second thing, and the rope becomes a rod
// of its own weight between the two. Made from the rope template by the rope manager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/fx/LineRenderer.h"
#include "game/Gameplay/Ropes/RopeStatus.h"

namespace Gameplay::Ropes {

class Rope : public engine::Behaviour {
    TY_TYPE(Rope)
public:
    static constexpr float kDanglingMass = 0.01f;
    static constexpr float kTiedMass = 5.0f;

    engine::Ref<engine::HingeJoint2D> jointA;
    engine::Ref<engine::HingeJoint2D> jointB;
    engine::Ref<engine::SpriteRenderer> dingziA;  // the pin drawn at end A
    engine::Ref<engine::SpriteRenderer> dingziB;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::BoxCollider2D> col;

    RopeStatus Status() const { return status; }
    engine::Rigidbody2D* SourceRigidbody() const { return sourceRb.Get(); }
    engine::Rigidbody2D* TargetRigidbody() const { return targetRb.Get(); }

    // First end: hangs the rope from `body` at the world point.
    void OnSpawn(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    // Second end: ties the hanging rope to `body` at the world point (the same body is allowed).
    void ConnectTo(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    // Unties both ends and destroys the rope.
    void Break();
    // True when `body` is at one of its ends.
    bool CheckBreak(const engine::Rigidbody2D* body) const;

    void Awake() override;
    // An end whose body went away without telling the manager breaks the rope.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    static void Tie(engine::HingeJoint2D* joint, engine::Rigidbody2D* body, engine::Vector2 anchor,
                    engine::Vector2 worldPosition);
    void UpdateCollider();
    void ShowPins(bool a, bool b);

    engine::Ref<engine::Rigidbody2D> sourceRb;
    engine::Ref<engine::Rigidbody2D> targetRb;
    RopeStatus status = RopeStatus::None;
};

}  // namespace Gameplay::Ropes
