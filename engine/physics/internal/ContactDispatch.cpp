// ContactTracker: turning the pair records into Enter/Stay/Exit callbacks.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {

enum class Phase { Enter, Stay, Exit };

// One side of a pair: the collider that hears the callback and the other one.
struct Side {
    Collider2D* self;
    Rigidbody2D* body;
    Collider2D* other;
    Rigidbody2D* otherBody;
    // True when self is the record's a, the collider with the lower id. It decides the signs of
    // the normal and the velocity.
    bool selfIsA;
};

// Asked right before each callback, because an earlier callback may have disabled or destroyed the
// component or its object.
bool Receives(const Component* c) {
    return c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->gameObject()->IsDestroyRequested();
}

// Gathers Refs up front, so callbacks that add or remove components do not disturb the loop that
// calls them.
void Collect(GameObject* go, std::vector<Ref<Component>>& out) {
    for (const auto& c : go->Components())
        if (!IsPhysicsComponent(c.get())) out.emplace_back(c.get());
}

b2Body* BodyOf(const std::vector<b2Fixture*>& fixtures) {
    return fixtures.empty() ? nullptr : fixtures.front()->GetBody();
}

}  // namespace

// Collider2D keeps its fixtures private; the tracker reads them through these.
struct ColliderView {
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D* c) { return c->fixtures_; }
    static Rigidbody2D* Attached(const Collider2D* c) { return c->attached_; }
    static bool Listens(Collider2D* c) { return c->HasListeners(); }
    static bool ListensStay(Collider2D* c) { return c->HasStayListeners(); }
};

namespace {

void FillContacts(Collision2D& col, const Side& s, const ContactPair& data) {
    float normalSign = s.selfIsA ? -1.0f : 1.0f;  // the record points from a to b; we want other -> self
    // The record holds b's velocity minus a's, and each side wants other minus self. With a moving
    // at (3, 0) and b at rest the record is (-3, 0): a hears (-3, 0) and b hears (3, 0).
    float velocitySign = s.selfIsA ? 1.0f : -1.0f;
    col.relativeVelocity = data.relVelocity * velocitySign;
    for (int i = 0; i < data.pointCount; ++i) {
        ContactPoint2D cp;
        cp.point = data.points[i];
        cp.normal = data.normal * normalSign;
        cp.separation = data.separations[i];
        cp.relativeVelocity = col.relativeVelocity;
        cp.collider = s.other;
        cp.otherCollider = s.self;
        cp.rigidbody = s.otherBody;
        cp.otherRigidbody = s.body;
        col.contacts.push_back(cp);
    }
}

// The contacts of the pair as they are now (Stay).
bool FillLiveContacts(Collision2D& col, const Side& s) {
    const auto& mine = ColliderView::Fixtures(s.self);
    b2Body* body = BodyOf(mine);
    if (!body) return false;
    uint32_t selfId = s.self->GetInstanceID(), otherId = s.other->GetInstanceID();
    bool found = false;
    // Colliders can have several fixtures, so one pair may own several Box2D contacts. The points
    // of all that touch are gathered, whichever way round Box2D holds the fixtures.
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        uint32_t ia = ColliderIdOf(c->GetFixtureA()), ib = ColliderIdOf(c->GetFixtureB());
        bool selfA = ia == selfId && ib == otherId;
        if (!selfA && !(ib == selfId && ia == otherId)) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Body* selfBody = (selfA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        b2Body* otherBody = (selfA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        Vector2 normal = selfA ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[i]);
            cp.normal = normal;
            cp.separation = wm.separations[i];
            cp.relativeVelocity = FromB2(otherBody->GetLinearVelocityFromWorldPoint(wm.points[i]) -
                                         selfBody->GetLinearVelocityFromWorldPoint(wm.points[i]));
            cp.collider = s.other;
            cp.otherCollider = s.self;
            cp.rigidbody = s.otherBody;
            cp.otherRigidbody = s.body;
            // The collision as a whole takes the velocity at the first point found.
            if (!found) col.relativeVelocity = cp.relativeVelocity;
            col.contacts.push_back(cp);
            found = true;
        }
    }
    return found;
}

Collision2D MakeCollision(Phase phase, const Side& s, const ContactPair& data) {
    Collision2D col;
    col.collider = s.other;
    col.otherCollider = s.self;
    col.rigidbody = s.otherBody;
    col.otherRigidbody = s.body;
    col.gameObject = s.other->gameObject();
    col.transform = s.other->transform();
    if (phase == Phase::Enter) {
        FillContacts(col, s, data);
    } else if (phase == Phase::Stay) {
        // A pair that touches only by a manual touch has no Box2D contact to read, so the points
        // captured when it began are used again.
        if (!FillLiveContacts(col, s)) FillContacts(col, s, data);
    } else {
        // The contact is over, so the list of points stays empty and the velocity comes from the
        // bodies as they move now. A side without a body counts as at rest.
        Vector2 vs = s.body ? s.body->velocity() : Vector2{};
        Vector2 vo = s.otherBody ? s.otherBody->velocity() : Vector2{};
        col.relativeVelocity = vo - vs;
    }
    return col;
}

// Calls one side of a pair: the components on the collider's own object first, then those on its
// body's object if that is a different one. The Collision2D is built for the first component that
// receives it and shared by the rest; triggers never need one.
void Deliver(Phase phase, bool trigger, const Side& s, const ContactPair& data, bool checkListeners) {
    // Dispatch queues an event when either side listens, so the side at hand is checked here.
    // ResolveCollider passes false and skips this test.
    if (checkListeners && !ColliderView::Listens(s.self)) return;
    if (phase == Phase::Stay && !ColliderView::ListensStay(s.self)) return;
    std::vector<Ref<Component>> targets;
    GameObject* own = s.self->gameObject();
    Collect(own, targets);
    if (s.body && s.body->gameObject() != own) Collect(s.body->gameObject(), targets);
    std::optional<Collision2D> col;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || !Receives(c)) continue;
        if (trigger) {
            if (phase == Phase::Enter) c->OnTriggerEnter2D(s.other);
            if (phase == Phase::Stay) c->OnTriggerStay2D(s.other);
            if (phase == Phase::Exit) c->OnTriggerExit2D(s.other);
            continue;
        }
        if (!col) col = MakeCollision(phase, s, data);
        if (phase == Phase::Enter) c->OnCollisionEnter2D(*col);
        if (phase == Phase::Stay) c->OnCollisionStay2D(*col);
        if (phase == Phase::Exit) c->OnCollisionExit2D(*col);
    }
}

// A collider without fixtures counts as asleep.
bool EitherAwake(const Collider2D* a, const Collider2D* b) {
    const auto& fa = ColliderView::Fixtures(a);
    const auto& fb = ColliderView::Fixtures(b);
    return (!fa.empty() && fa.front()->GetBody()->IsAwake()) ||
           (!fb.empty() && fb.front()->GetBody()->IsAwake());
}

// Carries a copy of the record, because the slot may be released or reused before the event is
// delivered.
struct Event {
    Phase phase;
    uint32_t slot;
    uint32_t serial;
    bool fromSlot;  // still a live pair: checked before each side
    ContactPair data;
};

}  // namespace

// Works in two passes: the first compares each record with what was already reported and queues
// events, the second runs the callbacks. Callbacks may create or end pairs, which would upset the
// walk over slots_ if they ran inside it.
void ContactTracker::Dispatch() {
    std::vector<Event> events;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        ContactPair& p = slots_[i];
        if (!p.live) continue;
        // A reported pair resting between two sleeping bodies has nothing to tell (no Stay while
        // both sleep): it costs two flag reads, without a look at its colliders.
        if (p.touching > 0 && p.reported && !p.began && !p.manual && !p.bodies[0]->IsAwake() &&
            !p.bodies[1]->IsAwake())
            continue;
        Collider2D* ca = p.colliders[0] ? p.colliders[0] : world_.FindCollider(p.a);
        Collider2D* cb = p.colliders[1] ? p.colliders[1] : world_.FindCollider(p.b);
        if (!ca || !cb) {
            Release(i);
            continue;
        }
        bool listening = ColliderView::Listens(ca) || ColliderView::Listens(cb);
        bool began = p.began;
        p.began = false;
        if (p.touching > 0 || p.manual) {
            if (!p.reported) {
                // reported is set at delivery for a queued Enter, but at once when nobody listens.
                // A listener added later therefore gets no late Enter, only Stay and Exit.
                if (listening)
                    events.push_back({Phase::Enter, i, p.serial, true, p});
                else
                    p.reported = true;
            } else if (listening && (ColliderView::ListensStay(ca) || ColliderView::ListensStay(cb)) &&
                       EitherAwake(ca, cb)) {
                events.push_back({Phase::Stay, i, p.serial, true, p});
            }
            continue;
        }
        if (listening && p.reported) events.push_back({Phase::Exit, i, p.serial, false, p});
        if (listening && !p.reported && began) {  // touched and let go within one step
            // The slot is released just below, so both events work from their copy and skip the
            // live check.
            events.push_back({Phase::Enter, i, p.serial, false, p});
            events.push_back({Phase::Exit, i, p.serial, false, p});
        }
        // Only marks the slot as free and leaves slots_ at its size, so the loop can go on.
        Release(i);
    }
    for (const Event& e : events) {
        auto pairLive = [&] {
            const ContactPair& p = slots_[e.slot];
            // The live flag alone is not enough: a callback may free the slot and a new pair may
            // take it. The new pair has another serial, so the old event is dropped.
            return p.live && p.serial == e.serial;
        };
        if (e.fromSlot) {
            if (!pairLive()) continue;
            ContactPair& p = slots_[e.slot];
            if (e.phase == Phase::Enter) {
                if (p.reported) continue;
                // Set before the callbacks run. If one of them takes a collider away,
                // ResolveCollider sees a reported pair and sends the matching Exit.
                p.reported = true;
            }
        }
        for (int side = 0; side < 2; ++side) {
            if (e.fromSlot && !pairLive()) break;  // a callback ended the pair meanwhile
            // Looked up by id again for each side, since the first side's callbacks may have
            // removed a collider.
            Collider2D* ca = world_.FindCollider(e.data.a);
            Collider2D* cb = world_.FindCollider(e.data.b);
            if (!ca || !cb) break;
            Rigidbody2D* ra = ColliderView::Attached(ca);
            Rigidbody2D* rb = ColliderView::Attached(cb);
            Side s = side == 0 ? Side{ca, ra, cb, rb, true} : Side{cb, rb, ca, ra, false};
            Deliver(e.phase, e.data.trigger, s, e.data, true);
        }
    }
}

// Ends all pairs of one collider at once and sends Exit for those that had been reported. The
// caller passes the body, which is used for this collider's side in place of its attached one.
void ContactTracker::ResolveCollider(Collider2D* collider, Rigidbody2D* body) {
    uint32_t id = collider->GetInstanceID();
    std::vector<ContactPair> ended;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        ContactPair& p = slots_[i];
        if (!p.live || (p.a != id && p.b != id)) continue;
        if (p.reported) ended.push_back(p);
        // All records go before the first callback, so callbacks already find the pairs gone and
        // Dispatch cannot send a second Exit for them.
        Release(i);
    }
    for (const ContactPair& p : ended) {
        Collider2D* other = world_.FindCollider(p.a == id ? p.b : p.a);
        if (!other) continue;
        bool selfIsA = p.a == id;
        Rigidbody2D* otherBody = ColliderView::Attached(other);
        // The other collider hears first, then this one.
        Deliver(Phase::Exit, p.trigger, Side{other, otherBody, collider, body, !selfIsA}, p, false);
        Deliver(Phase::Exit, p.trigger, Side{collider, body, other, otherBody, selfIsA}, p, false);
    }
}

}  // namespace engine
