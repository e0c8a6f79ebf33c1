#pragma once
// PhysicsWorld: the 2D physics world of a Runtime, as one of its subsystems. It is created on first
// use (the first body, collider or query) and steps once per fixed step, after FixedUpdate:
//   1. transforms changed by code (or through an ancestor) are pushed into their bodies;
//      kinematic bodies under a moving parent get the velocity that follows it;
//      MovePosition/MoveRotation drives and area effectors are applied
//   2. Box2D steps Time::fixedDeltaTime() with the configured iterations
//   3. moved bodies write their pose to their transforms; kinematic contacts are tested;
//      overloaded joints break
//   4. Enter/Stay/Exit callbacks are delivered
// There is one world per Runtime rather than one per scene, so that objects kept across scene
// loads keep their bodies, joints and contacts.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

struct PhysicsWorldImpl;

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current Runtime, made on first use.
    static PhysicsWorld& Get();
    // Null when the current Runtime has no world yet (or there is no Runtime).
    static PhysicsWorld* TryGet();

    int Order() const override { return -100; }
    void FixedStep() override;

    // One step of `dt` seconds (FixedStep calls it with the fixed delta time).
    void Step(float dt);
    // Pushes transforms changed by code into the bodies now.
    void SyncTransforms();
    uint64_t stepCount() const;

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
