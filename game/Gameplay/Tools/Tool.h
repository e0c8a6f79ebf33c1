#pragma once
// The base of the tapped gadgets. A tool has a rigid body (added when its object has none) and a
// collider; a tap triggers it unless it cannot be triggered or an owner holds it. Every physics
// step drives OnGameUpdate, where the bomb burns its fuse and the saw spins and cuts. It offers a
// few physics helpers: gravity, drag and body type switches, a radial impulse and a force.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IDraggable.h"
#include "game/Core/Interfaces/ITappable.h"

namespace Gameplay::Tools {

class Tool : public engine::Behaviour,
             public Core::Interfaces::IDraggable,
             public Core::Interfaces::ITappable {
    TY_TYPE(Tool)
public:
    bool canTrigger = true;
    float damage = 10;
    std::string cfgId;

    void Awake() override;
    void FixedUpdate() override;

    virtual void Trigger();
    virtual void OnGameUpdate(float deltaTime);

    // A tap: triggers the tool when it can be triggered and is not held.
    bool OnTapped() override;

    void Hold(const std::string& owner);
    void UnHold();
    bool IsHold() const { return isHold; }
    const std::string& OwnerId() const { return ownerId; }

    void SetGravityEnable(bool enable);
    void SetLinearDamping(float drag);
    // Dynamic when true, kinematic when false.
    void SetPhysicsEnable(bool enable);
    // Pushes the tool away from `center`: impulse × (1 - distance / radius) along the direction
    // from the centre, at the tool's centre of mass; nothing at or beyond `radius`.
    void ApplyImpulse(engine::Vector2 center, float impulse, float radius);
    // A force at `position`, or at the centre of mass for (0, 0).
    void ApplyForce(engine::Vector2 force, engine::Vector2 position = {});
    engine::Vector2 GetWorldCenter() const;

    engine::Rigidbody2D* Rigidbody() const { return rb.Get(); }
    engine::Rigidbody2D* TargetRigidbody() const override { return rb.Get(); }
    engine::Collider2D* Collider() const { return col.Get(); }
    const std::string& CfgId() const { return cfgId; }

    void OnStartDrag(engine::Vector2 grabPoint) override;
    void OnDrag(engine::Vector2 targetPos) override;
    void OnEndDrag() override;

protected:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> col;
    bool isHold = false;
    std::string ownerId;
};

}  // namespace Gameplay::Tools
