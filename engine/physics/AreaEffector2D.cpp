/*
 * Pushes dynamic bodies that touch this object's trigger colliders in one direction, with optional
 * linear and angular drag. While enabled, the component is listed in the physics world's
 * effectors. Apply hands forces, not impulses, to Box2D, which brings in the time step itself, so
 * the parameter goes unused.
 */
#include "engine/physics/AreaEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(AreaEffector2D) {
    type.Base<Behaviour>();
    type.Field("forceAngle", &AreaEffector2D::forceAngle_);
    type.Field("useGlobalAngle", &AreaEffector2D::useGlobalAngle_);
    type.Field("forceMagnitude", &AreaEffector2D::forceMagnitude_);
    type.Field("forceVariation", &AreaEffector2D::forceVariation_);
    type.Field("drag", &AreaEffector2D::drag_);
    type.Field("angularDrag", &AreaEffector2D::angularDrag_);
    type.Field("useColliderMask", &AreaEffector2D::useColliderMask_);
    type.Field("colliderMask", &AreaEffector2D::colliderMask_);
}

void AreaEffector2D::OnEnable() {
    world_ = &PhysicsWorld::Get().impl();
    world_->effectors.push_back(this);
}

void AreaEffector2D::OnDisable() {
    if (world_) PhysicsWorldImpl::Erase(world_->effectors, this);
}

void AreaEffector2D::Apply(float /*dt*/) {
    Vector2 dir{std::cos(forceAngle_ * kDeg2Rad), std::sin(forceAngle_ * kDeg2Rad)};
    if (!useGlobalAngle_) {  // turns and mirrors with the object
        Vector2 turned = transform()->TransformVector(Vector3{dir.x, dir.y, 0});
        // Normalizing keeps the object's scale from changing the strength; a vector squashed to
        // almost nothing falls back to the unturned direction.
        dir = turned.SqrMagnitude() > 1e-12f ? turned.Normalized() : dir;
    }
    float magnitude = forceMagnitude_;
    // Drawn once per call, so all bodies get the same push: 10 with a variation of 2 gives 8 to
    // 12.
    if (forceVariation_ != 0) magnitude += Random::Range(-forceVariation_, forceVariation_);
    b2Vec2 force = ToB2(dir * magnitude);
    std::vector<b2Body*> done;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) {
        if (!c->isTrigger() || c->fixtures_.empty() || !c->IsActiveAndEnabled()) continue;
        uint32_t id = c->GetInstanceID();
        for (b2ContactEdge* ce = c->BackendBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* k = ce->contact;
            // Box2D creates a contact as soon as bounding boxes overlap; this waits for the shapes
            // themselves to touch.
            if (!k->IsTouching()) continue;
            b2Fixture* other = nullptr;
            // The list covers the whole body, which can carry other colliders, so only contacts
            // with a fixture of this one count.
            if (ColliderIdOf(k->GetFixtureA()) == id) other = k->GetFixtureB();
            if (ColliderIdOf(k->GetFixtureB()) == id) other = k->GetFixtureA();
            if (!other || other->IsSensor()) continue;
            b2Body* body = other->GetBody();
            if (body->GetType() != b2_dynamicBody) continue;
            if (useColliderMask_ && !((static_cast<uint32_t>(colliderMask_) >> LayerOf(other)) & 1u))
                continue;
            // A body can touch through several fixtures or several triggers, yet must be pushed
            // only once per call.
            if (std::find(done.begin(), done.end(), body) != done.end()) continue;
            done.push_back(body);
            body->ApplyForceToCenter(force, true);
            // Scaling by mass makes the slowdown independent of it: drag 2 at speed 5 decelerates
            // by 10 for light and heavy bodies alike. The main force is not scaled, so heavy
            // bodies gain less speed from it.
            if (drag_ > 0)
                body->ApplyForceToCenter(-drag_ * body->GetMass() * body->GetLinearVelocity(), true);
            if (angularDrag_ > 0)
                body->ApplyTorque(-angularDrag_ * body->GetInertia() * body->GetAngularVelocity(), true);
        }
    }
}

}  // namespace engine
