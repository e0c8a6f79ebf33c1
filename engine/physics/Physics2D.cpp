/*
 * Answers overlap and ray queries against the Box2D world and changes its global collision
 * settings. The public queries build a shape or a ray and pass it to Overlap or Cast, which fetch
 * the world with moved transforms pushed in and let Box2D propose fixtures. Accept then maps a
 * fixture to its collider and applies the trigger and layer filter, and results are kept to one
 * entry per collider. Queries come back empty when no world exists, while the settings reach the
 * world through World().
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {

// Longer distances, including infinity, are cut to this because the ray needs a finite end point.
constexpr float kLongestRay = 1e5f;

PhysicsWorldImpl* World() {
    return &PhysicsWorld::Get().impl();
}

// The world for a query, with transforms changed by code pushed in first; null when none exists.
PhysicsWorldImpl* QueryWorld() {
    PhysicsWorld* pw = PhysicsWorld::TryGet();
    if (!pw) return nullptr;
    PhysicsWorldImpl* w = &pw->impl();
    // The sync is skipped during a step, so a query made from inside one sees the bodies where
    // Box2D has them at that moment.
    if (w->transformsDirty && !w->stepping) w->SyncTransforms(false, w->lastDt);
    return w;
}

ContactFilter2D MaskFilter(const PhysicsWorldImpl* w, int mask) {
    ContactFilter2D f;
    // Asking for all layers leaves the layer test off. The world's trigger setting applies only
    // here; a caller's own ContactFilter2D replaces it.
    f.useLayerMask = mask != kAllLayers;
    f.layerMask = mask;
    f.useTriggers = w->queriesHitTriggers;
    return f;
}

Collider2D* Accept(const PhysicsWorldImpl& w, const b2Fixture* f, const ContactFilter2D& filter) {
    // Null tells the caller to skip the fixture. The collider is looked up by ID, so a fixture
    // without an ID or whose collider is no longer found is dropped.
    uint32_t id = ColliderIdOf(f);
    if (!id || (!filter.useTriggers && f->IsSensor())) return nullptr;
    Collider2D* c = w.FindCollider(id);
    if (!c || !filter.PassesLayer(c->gameObject()->GetLayer())) return nullptr;
    return c;
}

// Overlap of the shapes themselves: Box2D's polygon skin is left out.
bool ExactOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(a, 0);
    input.proxyB.Set(b, 0);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance starts from the cached simplex, so a fresh call must begin with an empty one.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Without radii the distance runs between circle centres and bare outlines, so real circle
    // radii are taken off here. Two circles of radius 1 with centres 2.5 apart leave 0.5 and miss;
    // at 2 apart they leave 0, and touching counts as overlap.
    float ra = a->GetType() == b2Shape::e_circle ? a->m_radius : 0.0f;
    float rb = b->GetType() == b2Shape::e_circle ? b->m_radius : 0.0f;
    return output.distance - ra - rb < 1e-6f;
}

// Box2D calls ReportFixture for fixtures whose bounding boxes meet the search box, so each
// candidate still needs the exact test. Returning true continues the search and false ends it.
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const PhysicsWorldImpl& w, const b2Shape* shape, const b2Transform& xf,
                 const ContactFilter2D& filter, std::vector<Collider2D*>& out, bool firstOnly)
        : w_(w), shape_(shape), xf_(xf), filter_(filter), out_(out), firstOnly_(firstOnly) {}

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = Accept(w_, f, filter_);
        // A collider can have several fixtures but is listed once. Colliders the caller already
        // had in the list are skipped too, and so are not counted as found.
        if (!c || std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        if (shape_ ? !ExactOverlap(shape_, xf_, f->GetShape(), f->GetBody()->GetTransform())
                   : !f->TestPoint(xf_.p))
            return true;
        out_.push_back(c);
        return !firstOnly_;
    }

private:
    const PhysicsWorldImpl& w_;
    const b2Shape* shape_;  // null: a point query at xf_.p
    b2Transform xf_;
    const ContactFilter2D& filter_;
    std::vector<Collider2D*>& out_;
    bool firstOnly_;
};

int Overlap(const b2Shape* shape, b2Vec2 at, const ContactFilter2D* filter, int mask,
            std::vector<Collider2D*>& out, bool firstOnly) {
    PhysicsWorldImpl* w = QueryWorld();
    if (!w) return 0;
    ContactFilter2D f = filter ? *filter : MaskFilter(w, mask);
    // Results are appended, so only what this call adds is counted.
    size_t before = out.size();
    b2Transform xf;
    xf.SetIdentity();
    b2AABB box;
    if (shape) {
        // The shape already holds its world position and angle, hence the identity transform; `at`
        // matters only for a point query.
        shape->ComputeAABB(&box, xf, 0);
    } else {
        xf.p = at;
        // The tiny box only gathers candidates around the point; TestPoint then decides on the
        // exact position.
        box.lowerBound = at - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = at + b2Vec2(1e-4f, 1e-4f);
    }
    OverlapQuery query(*w, shape, xf, f, out, firstOnly);
    w->world.QueryAABB(&query, box);
    return static_cast<int>(out.size() - before);
}

b2CircleShape Circle(Vector2 center, float radius) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = std::max(radius, 0.0f);
    return c;
}

b2PolygonShape Box(Vector2 center, Vector2 size, float angle) {
    b2PolygonShape p;
    // SetAsBox takes half extents. Negative sizes are accepted, and the floor keeps the polygon
    // from collapsing: size (2, 0) becomes 1 by 0.0001.
    p.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
               ToB2(center), angle * kDeg2Rad);
    // ComputeAABB would otherwise widen the search box by the polygon skin.
    p.m_radius = 0;
    return p;
}

// Collects ray hits, either all of them or only the nearest. The value returned to Box2D steers
// the cast: -1 ignores the fixture, 1 goes on at full length, and the hit's own fraction shortens
// the ray so that farther fixtures are no longer reported.
class RayQuery : public b2RayCastCallback {
public:
    RayQuery(const PhysicsWorldImpl& w, const ContactFilter2D& filter, bool all)
        : w_(w), filter_(filter), all_(all) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = Accept(w_, f, filter_);
        if (!c) return -1.0f;
        for (RaycastHit2D& h : hits)
            if (h.collider == c) {
                // Fixtures arrive in no set order, so a later one of the same collider may be
                // nearer.
                if (fraction < h.fraction) h = Hit(c, point, normal, fraction);
                return all_ ? 1.0f : fraction;
            }
        // The ray was cut at the previous hit, so this one is no farther away and replaces it.
        if (!all_) hits.clear();
        hits.push_back(Hit(c, point, normal, fraction));
        return all_ ? 1.0f : fraction;
    }
    // The distance is not filled in here; Cast works it out from the fraction and the ray's
    // length.
    static RaycastHit2D Hit(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = c->transform();
        h.point = FromB2(point);
        h.normal = FromB2(normal);
        h.fraction = fraction;
        return h;
    }
    std::vector<RaycastHit2D> hits;

private:
    const PhysicsWorldImpl& w_;
    const ContactFilter2D& filter_;
    bool all_;
};

int Cast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D* filter, int mask,
         std::vector<RaycastHit2D>& out, bool all) {
    PhysicsWorldImpl* w = QueryWorld();
    float length = std::min(distance, kLongestRay);
    // Written as !(length > 0) so that a NaN distance, which std::min passes through, is refused
    // along with zero and negative ones.
    if (!w || direction.SqrMagnitude() < 1e-12f || !(length > 0)) return 0;
    ContactFilter2D f = filter ? *filter : MaskFilter(w, mask);
    // With a unit direction, the distance is in world units however long the caller's vector was.
    Vector2 dir = direction.Normalized();
    RayQuery query(*w, f, all);
    w->world.RayCast(&query, ToB2(origin), ToB2(origin + dir * length));
    std::vector<RaycastHit2D> hits = std::move(query.hits);
    // Box2D's ray cast passes over circles and polygons that contain its start, so those are found
    // with a point query at the origin.
    if (w->queriesStartInColliders) {
        std::vector<Collider2D*> inside;
        // The mask argument has no effect here because a filter is given; f already carries the
        // caller's layers.
        Overlap(nullptr, ToB2(origin), &f, kAllLayers, inside, false);
        for (Collider2D* c : inside) {
            // The collider's other hit, if there is one, gives way to a hit at fraction 0 whose
            // normal points back along the ray.
            hits.erase(std::remove_if(hits.begin(), hits.end(),
                                      [c](const RaycastHit2D& h) { return h.collider == c; }),
                       hits.end());
            hits.push_back(RayQuery::Hit(c, ToB2(origin), ToB2(-dir), 0.0f));
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // Even a nearest-only cast can hold several hits by now, one from the ray and others from
    // colliders around the origin; after sorting, the first is the nearest.
    if (!all && hits.size() > 1) hits.resize(1);
    // A hit at fraction 0.25 of a ray 10 long is at distance 2.5.
    for (RaycastHit2D& h : hits) h.distance = h.fraction * length;
    out.insert(out.end(), hits.begin(), hits.end());
    return static_cast<int>(hits.size());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings

Vector2 Physics2D::gravity() {
    return FromB2(World()->world.GetGravity());
}

void Physics2D::SetGravity(Vector2 g) {
    PhysicsWorldImpl* w = World();
    w->world.SetGravity(ToB2(g));
    // Sleeping bodies are not simulated and would ignore the new gravity; only dynamic bodies are
    // moved by it.
    for (b2Body* b = w->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool Physics2D::queriesHitTriggers() {
    return World()->queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    World()->queriesHitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return World()->queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool start) {
    World()->queriesStartInColliders = start;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    PhysicsWorldImpl* w = World();
    w->SetIgnored(a->GetInstanceID(), b->GetInstanceID(), ignore);
    a->Refilter();  // existing contacts are checked again, new ones may start
    b->Refilter();
}

size_t Physics2D::IgnoredPairCount() {
    return World()->ignoredPairs.size();
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    if (!a || !b) return false;
    // Group 0 means no group, so two ungrouped colliders must not count as sharing one.
    if (a->collisionGroup_ && a->collisionGroup_ == b->collisionGroup_) return true;
    return World()->Ignored(a->GetInstanceID(), b->GetInstanceID());
}

void Physics2D::IgnoreCollisionsWithin(const std::vector<Collider2D*>& colliders) {
    if (colliders.size() < 2) return;
    // A fresh number shared by the whole set stands in for separate pairs: 10 colliders would make
    // 45 pairs but take one group.
    uint32_t group = ++World()->lastCollisionGroup;
    for (Collider2D* c : colliders)
        if (c) c->SetCollisionGroup(group);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorldImpl* w = World();
    // The settings store which layers collide, the opposite of `ignore`.
    w->settings.SetLayersCollide(layerA, layerB, !ignore);
    for (b2Body* body = w->world.GetBodyList(); body; body = body->GetNext()) {
        bool touched = false;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Only fixtures on one of the two layers can be affected; their contacts are marked to
            // be checked against the new rule.
            if (LayerOf(f) != layerA && LayerOf(f) != layerB) continue;
            f->Refilter();
            touched = true;
        }
        // Bodies with a refiltered fixture are woken so they are simulated under the new rule;
        // static bodies never move and are left alone.
        if (touched && body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !World()->settings.LayersCollide(layerA, layerB);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return static_cast<int>(World()->settings.CollisionMask(layer));
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* pw = PhysicsWorld::TryGet()) pw->SyncTransforms();
}

// ---------------------------------------------------------------------------------------------
// Queries

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    Overlap(nullptr, ToB2(point), nullptr, layerMask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    Overlap(nullptr, ToB2(point), nullptr, layerMask, out, false);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    b2CircleShape c = Circle(center, radius);
    Overlap(&c, {}, nullptr, layerMask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    b2CircleShape c = Circle(center, radius);
    Overlap(&c, {}, nullptr, layerMask, out, false);
    return out;
}

// Appends to `out` without clearing it and returns how many colliders were added.
int Physics2D::OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& out) {
    b2CircleShape c = Circle(center, radius);
    return Overlap(&c, {}, &filter, kAllLayers, out, false);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    b2PolygonShape box = Box(center, size, angle);
    Overlap(&box, {}, nullptr, layerMask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    b2PolygonShape box = Box(center, size, angle);
    Overlap(&box, {}, nullptr, layerMask, out, false);
    return out;
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& out) {
    b2PolygonShape box = Box(center, size, angle);
    return Overlap(&box, {}, &filter, kAllLayers, out, false);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    Cast(origin, direction, distance, nullptr, layerMask, out, false);
    // A miss gives a default-constructed hit.
    return out.empty() ? RaycastHit2D{} : out.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> out;
    Cast(origin, direction, distance, nullptr, layerMask, out, true);
    return out;
}

// Appends every hit, nearest first among those added. Unlike the overlap queries, it does not
// compare them with entries already in `out`.
int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& out, float distance) {
    return Cast(origin, direction, distance, &filter, kAllLayers, out, true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The difference serves as both direction and length: from (0, 0) to (3, 4) the ray is 5 long.
    // Equal points give length 0 and so no hit.
    Vector2 d = end - start;
    return Raycast(start, d, d.Magnitude(), layerMask);
}

}  // namespace engine
