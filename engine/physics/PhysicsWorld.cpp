/*
 * Forwards to PhysicsWorldImpl, which does the simulating, and finds the world through the current
 * Runtime. Get creates a missing world, while TryGet returns null and leaves things as they are.
 * FixedStep and Step run the same step and differ only in where the time comes from.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl to delete it, and the header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().GetOrCreateSubsystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::TryGet() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep() {
    impl_->Step(Time::fixedDeltaTime());
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms(false, impl_->lastDt);
}

uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
