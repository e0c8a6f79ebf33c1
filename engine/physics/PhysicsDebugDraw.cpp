/*
 * Turns the live Box2D world into a flat list of coloured shapes that can be drawn without
 * touching Box2D. Collect walks the bodies with their fixtures first and the joints after them,
 * appending to the caller's list without clearing it. A file-wide switch, off at start, is checked
 * before the world is looked up, and the lookup does not create a world.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {

bool g_enabled = false;

// The order of the tests matters: a trigger on a static body shows as a trigger, and only dynamic
// bodies get as far as the awake test.
Color ColorOf(const b2Fixture* f) {
    const b2Body* b = f->GetBody();
    if (f->IsSensor()) return PhysicsDebugDraw::kTrigger;
    if (b->GetType() == b2_staticBody) return PhysicsDebugDraw::kStatic;
    if (b->GetType() == b2_kinematicBody) return PhysicsDebugDraw::kKinematic;
    return b->IsAwake() ? PhysicsDebugDraw::kAwake : PhysicsDebugDraw::kAsleep;
}

void AddFixture(const b2Fixture* f, std::vector<PhysicsDebugShape>& out) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    PhysicsDebugShape s;
    s.color = ColorOf(f);
    if (f->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        s.kind = PhysicsDebugShape::Kind::Circle;
        s.center = FromB2(b2Mul(xf, c->m_p));
        s.radius = c->m_radius;
        s.angle = f->GetBody()->GetAngle();
    } else if (f->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        s.kind = PhysicsDebugShape::Kind::Polygon;
        // Corners are stored in body space, so each is moved to world space here. A collider built
        // from several convex pieces gives one outline per piece.
        for (int i = 0; i < p->m_count; ++i) s.points.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
    } else {
        return;
    }
    out.push_back(std::move(s));
}

}  // namespace

bool PhysicsDebugDraw::enabled() {
    return g_enabled;
}

void PhysicsDebugDraw::SetEnabled(bool on) {
    g_enabled = on;
}

void PhysicsDebugDraw::Collect(std::vector<PhysicsDebugShape>& out) {
    PhysicsWorld* pw = g_enabled ? PhysicsWorld::TryGet() : nullptr;
    if (!pw) return;
    b2World& world = pw->impl().world;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        // Bodies with simulation switched off stay in Box2D's list but take no part in collisions,
        // so they are not drawn.
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) AddFixture(f, out);
    }
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        PhysicsDebugShape s;
        s.kind = PhysicsDebugShape::Kind::Segment;
        s.color = kJoint;
        // Four points in drawing order: body A, its anchor, the other anchor, body B. The middle
        // stretch shows how far apart the anchors are.
        s.points = {FromB2(j->GetBodyA()->GetPosition()), FromB2(j->GetAnchorA()), FromB2(j->GetAnchorB()),
                    FromB2(j->GetBodyB()->GetPosition())};
        out.push_back(std::move(s));
    }
}

}  // namespace engine
