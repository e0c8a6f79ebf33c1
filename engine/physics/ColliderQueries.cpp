// Collider2D: what a collider can tell about itself and its contacts.
#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {
// Transforms moved by code reach the shapes before they are measured.
void SyncFirst(PhysicsWorldImpl* world) {
    // Skipped during a step, when shapes are measured where the solver has them, and when no
    // transform has changed.
    if (world && world->transformsDirty && !world->stepping) world->SyncTransforms(false, world->lastDt);
}
}  // namespace

Bounds Collider2D::bounds() const {
    SyncFirst(world_);
    if (fixtures_.empty()) {
        // Without fixtures the result is a box of zero size at the object's position.
        Vector2 p = ReadPose(*transform()).position;
        return {p, p};
    }
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        b2AABB a;
        const b2Shape* shape = f->GetShape();
        // Child 0 is the whole shape, since circles and polygons have a single child.
        shape->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        if (shape->GetType() == b2Shape::e_polygon) {  // leave out Box2D's skin
            b2Vec2 skin(shape->m_radius, shape->m_radius);
            a.lowerBound += skin;
            a.upperBound -= skin;
        }
        // A b2AABB starts uninitialised, so the first box is copied; combining with it would mix
        // in garbage.
        if (first)
            box = a;
        else
            box.Combine(a);
        first = false;
    }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

// True as soon as one piece contains the point. Without fixtures it is false.
bool Collider2D::OverlapPoint(Vector2 point) const {
    SyncFirst(world_);
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

// Measures the distance to each piece and keeps the nearest point. For an unrotated capsule of
// size (0.5, 1) at the origin and position (2, 0), the middle box gives 1.75 and the end circles
// about 1.77, so the result is (0.25, 0).
Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    SyncFirst(world_);
    // The position is also returned when there are no fixtures, so a result equal to the input
    // does not prove an overlap.
    if (fixtures_.empty() || OverlapPoint(position)) return position;
    b2CircleShape point;
    point.m_radius = 0;
    point.m_p = ToB2(position);
    Vector2 best = position;
    float bestDistance = FLT_MAX;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        b2DistanceInput input;
        input.proxyA.Set(shape, 0);
        input.proxyB.Set(&point, 0);
        input.transformA = f->GetBody()->GetTransform();
        // The query point is already in world space, so pointA comes out in world space too.
        input.transformB.SetIdentity();
        input.useRadii = shape->GetType() == b2Shape::e_circle;  // polygons: their exact outline
        b2SimplexCache cache;
        // b2Distance reads the cache as a starting guess; zero tells it there is none.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        if (output.distance < bestDistance) {
            bestDistance = output.distance;
            best = FromB2(output.pointA);
        }
    }
    return best;
}

// Collects from two sources: Box2D's contact list and the pairs the contact tracker keeps by hand.
// Either output may be null, and both are appended to, not cleared. Transforms are not synced
// first, so this reports the contacts as they stand.
void Collider2D::AppendContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>* points,
                                std::vector<Collider2D*>* colliders) const {
    b2Body* body = BackendBody();
    if (!body || !world_) return;
    uint32_t id = GetInstanceID();
    auto accept = [&](uint32_t otherId) -> Collider2D* {
        Collider2D* other = world_->FindCollider(otherId);
        if (!other || !filter.PassesLayer(other->gameObject()->GetLayer())) return nullptr;
        // One trigger on either side is enough to reject the pair when the filter leaves triggers
        // out.
        if (!filter.useTriggers && (other->isTrigger_ || isTrigger_)) return nullptr;
        return other;
    };
    auto addCollider = [&](Collider2D* other) {
        // Two colliders made of several pieces can share several contacts, yet each collider is
        // listed once. The search covers what the caller already had in the list, so such an entry
        // is neither added again nor counted.
        if (colliders && std::find(colliders->begin(), colliders->end(), other) == colliders->end())
            colliders->push_back(other);
    };
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        // Box2D also lists pairs whose boxes overlap but whose shapes do not touch.
        if (!c->IsTouching()) continue;
        uint32_t ia = ColliderIdOf(c->GetFixtureA()), ib = ColliderIdOf(c->GetFixtureB());
        // Other colliders on the same body have their contacts in this list too.
        if (ia != id && ib != id) continue;
        bool selfA = ia == id;
        Collider2D* other = accept(selfA ? ib : ia);
        if (!other) continue;
        addCollider(other);
        if (!points) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Body* selfBody = (selfA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        b2Body* otherBody = (selfA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        // Sensor contacts have no manifold points, so a trigger found here appears in the collider
        // list but adds no contact point.
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[i]);
            // Box2D's normal points from A to B; it is turned so that it points from the other
            // collider towards this one.
            cp.normal = selfA ? -FromB2(wm.normal) : FromB2(wm.normal);
            cp.separation = wm.separations[i];
            // The other body's velocity as seen from this one: with this body at rest and the
            // other falling at 3, it is (0, -3).
            cp.relativeVelocity = FromB2(otherBody->GetLinearVelocityFromWorldPoint(wm.points[i]) -
                                         selfBody->GetLinearVelocityFromWorldPoint(wm.points[i]));
            cp.collider = other;
            cp.otherCollider = const_cast<Collider2D*>(this);
            cp.rigidbody = other->attached_;
            cp.otherRigidbody = attached_;
            points->push_back(cp);
        }
    }
    world_->contacts.ForEachManualPairOf(id, [&](const ContactPair& p) {
        bool selfA = p.a == id;
        Collider2D* other = accept(selfA ? p.b : p.a);
        if (!other) return;
        addCollider(other);
        if (!points) return;
        for (int i = 0; i < p.pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = p.points[i];
            cp.normal = selfA ? -p.normal : p.normal;
            cp.separation = p.separations[i];
            // The stored normal and velocity are relative to side a, so both change sign when this
            // collider is b, keeping the meaning they have above.
            cp.relativeVelocity = selfA ? p.relVelocity : -p.relVelocity;
            cp.collider = other;
            cp.otherCollider = const_cast<Collider2D*>(this);
            cp.rigidbody = other->attached_;
            cp.otherRigidbody = attached_;
            points->push_back(cp);
        }
    });
}

int Collider2D::GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const {
    size_t before = out.size();
    AppendContacts(filter, &out, nullptr);
    // Counts only what this call added, not what was in the list before.
    return static_cast<int>(out.size() - before);
}

int Collider2D::GetContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
    size_t before = out.size();
    AppendContacts(filter, nullptr, &out);
    return static_cast<int>(out.size() - before);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    // Null never touches anything.
    if (!other) return false;
    std::vector<Collider2D*> list;
    AppendContacts(ContactFilter2D::NoFilter(), nullptr, &list);
    return std::find(list.begin(), list.end(), other) != list.end();
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    std::vector<Collider2D*> list;
    AppendContacts(ContactFilter2D::Layers(layerMask), nullptr, &list);
    return !list.empty();
}

}  // namespace engine
