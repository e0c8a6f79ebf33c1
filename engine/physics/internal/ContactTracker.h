#pragma once
// Internal to engine/physics. Follows which pairs of colliders touch and turns that into
// Enter/Stay/Exit callbacks.
//
// Box2D reports touching per fixture pair, from inside its step and synchronously inside
// DestroyFixture, SetEnabled and SetType. The listener only counts, per pair of collider ids, the
// fixture contacts that touch and records the contact as it begins (points, normal, relative
// velocity); no engine object is touched from inside Box2D. After the step, Dispatch compares each
// pair with what was last reported: a pair that started touching gets Enter, one that still
// touches gets Stay, one that stopped gets Exit. A pair that stops and starts again between two
// dispatches (shapes rebuilt, body type changed) stays entered. A collider that is disabled,
// deactivated, destroyed or switched between trigger and solid sends its Exits at once.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PhysicsWorldImpl;
class Collider2D;
class Rigidbody2D;

struct ContactPair {
    uint32_t a = 0, b = 0;  // collider ids, a < b
    // The colliders of a and b as the pair was made: a collider leaving the world ends its pairs
    // first (ResolveCollider), so they hold while the pair is live. Null when one was not found.
    Collider2D* colliders[2] = {nullptr, nullptr};
    uint32_t serial = 0;    // tells a reused slot from the pair it held before
    int touching = 0;       // touching Box2D contacts between the two colliders' fixtures
    bool manual = false;    // touching by the kinematic contact test
    bool reported = false;  // Enter delivered, Exit not yet
    bool began = false;     // started touching since the last dispatch
    bool trigger = false;
    bool live = false;
    // The two bodies, as of the last Box2D contact that began; read only while touching > 0 (the
    // bodies then still have that contact, so they exist).
    const b2Body* bodies[2] = {nullptr, nullptr};
    // As the contact began, seen from a towards b.
    int pointCount = 0;
    Vector2 points[2];
    float separations[2] = {0, 0};
    Vector2 normal;       // from a towards b
    Vector2 relVelocity;  // b's velocity minus a's, at the first point
};

// The begin record of a touching found by the kinematic contact test.
struct ManualTouch {
    uint64_t key = 0;
    uint32_t a = 0, b = 0;
    bool trigger = false;
    b2Manifold manifold{};
    const b2Fixture* fa = nullptr;  // manifold is from fa towards fb
    const b2Fixture* fb = nullptr;
};

class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker(PhysicsWorldImpl& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // The pairs the kinematic contact test finds touching this step (sorted by key, unique).
    void SetManualTouches(const std::vector<ManualTouch>& touches);
    // Delivers Enter/Stay/Exit for every pair after a step.
    void Dispatch();
    // Ends every pair of a collider now (it is being disabled, destroyed or changing kind).
    // `body` is the body it was attached to, whose object also hears the Exits.
    void ResolveCollider(Collider2D* collider, Rigidbody2D* body);
    // Forgets everything without callbacks (world teardown).
    void Clear();

    const ContactPair* Find(uint32_t a, uint32_t b) const;
    template <class F>
    void ForEachManualPairOf(uint32_t id, F&& f) const {
        for (uint64_t key : manualKeys_) {
            const ContactPair* p = FindKey(key);
            if (p && p->manual && (p->a == id || p->b == id)) f(*p);
        }
    }

private:
    ContactPair& Acquire(uint32_t a, uint32_t b);
    void Release(uint32_t slot);
    const ContactPair* FindKey(uint64_t key) const;
    void CaptureBegin(ContactPair& p, const b2WorldManifold& wm, int pointCount, const b2Fixture* fa,
                      const b2Fixture* fb);

    PhysicsWorldImpl& world_;
    std::vector<ContactPair> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<uint64_t, uint32_t> index_;
    std::vector<uint64_t> manualKeys_;
    uint32_t nextSerial_ = 1;
    int dispatchDepth_ = 0;
};

}  // namespace engine
