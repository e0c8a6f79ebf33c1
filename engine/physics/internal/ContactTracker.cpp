/*
 * Keeps one record per pair of touching colliders, however many fixtures are involved. Box2D's
 * begin and end callbacks count contacts up and down, and SetManualTouches adds touches found by
 * other means. No component is called from here: the records only change state, and Dispatch later
 * turns that into events. Records live in reusable slots, found through an index keyed by both
 * collider ids.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return world_.ShouldCollide(a, b);
}

// Finds or creates the pair's record. The reference holds only until the next call, as a new slot
// may move the whole vector.
ContactPair& ContactTracker::Acquire(uint32_t a, uint32_t b) {
    uint64_t key = PairKey(a, b);
    auto it = index_.find(key);
    if (it != index_.end()) return slots_[it->second];
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ContactPair& p = slots_[slot];
    p = ContactPair{};
    // Stored lower id first, so ids 7 and 3 give a = 3 and b = 7 in either order of arguments.
    p.a = std::min(a, b);
    p.b = std::max(a, b);
    p.serial = nextSerial_++;
    p.live = true;
    p.colliders[0] = world_.FindCollider(p.a);
    p.colliders[1] = world_.FindCollider(p.b);
    index_.emplace(key, slot);
    return p;
}

void ContactTracker::Release(uint32_t slot) {
    ContactPair& p = slots_[slot];
    if (!p.live) return;
    index_.erase(PairKey(p.a, p.b));
    p.live = false;
    free_.push_back(slot);
}

const ContactPair* ContactTracker::FindKey(uint64_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second];
}

const ContactPair* ContactTracker::Find(uint32_t a, uint32_t b) const {
    return FindKey(PairKey(a, b));
}

void ContactTracker::CaptureBegin(ContactPair& p, const b2WorldManifold& wm, int pointCount,
                                  const b2Fixture* fa, const b2Fixture* fb) {
    // Box2D's normal points from fixture A to fixture B; the record is kept from p.a to p.b.
    bool flipped = ColliderIdOf(fa) != p.a;
    p.pointCount = std::clamp(pointCount, 0, 2);
    p.normal = flipped ? -FromB2(wm.normal) : FromB2(wm.normal);
    for (int i = 0; i < p.pointCount; ++i) {
        p.points[i] = FromB2(wm.points[i]);
        p.separations[i] = wm.separations[i];
    }
    // Sensors aside, a contact without points still needs a place to measure the velocity, so
    // fixture B's centre of mass is used.
    b2Vec2 at = p.pointCount > 0 ? wm.points[0] : fb->GetBody()->GetWorldCenter();
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    Vector2 rel = FromB2(vb - va);
    p.relVelocity = flipped ? -rel : rel;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    uint32_t ida = ColliderIdOf(fa), idb = ColliderIdOf(fb);
    if (!ida || !idb || ida == idb) return;
    ContactPair& p = Acquire(ida, idb);
    bool first = p.touching == 0 && !p.manual;
    // Counts fixture contacts: with two fixtures touching, one EndContact leaves 1 and the pair
    // goes on.
    ++p.touching;
    p.bodies[0] = fa->GetBody();
    p.bodies[1] = fb->GetBody();
    // A reported pair that parts and touches again before the next Dispatch continues as the same
    // touch, without Exit or a second Enter.
    if (!first || p.reported) return;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    p.began = true;
    if (p.trigger) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    CaptureBegin(p, wm, contact->GetManifold()->pointCount, fa, fb);
}

void ContactTracker::EndContact(b2Contact* contact) {
    uint32_t ida = ColliderIdOf(contact->GetFixtureA()), idb = ColliderIdOf(contact->GetFixtureB());
    if (!ida || !idb) return;
    auto it = index_.find(PairKey(ida, idb));
    if (it == index_.end()) return;
    ContactPair& p = slots_[it->second];
    // The record stays at 0 too, so that Dispatch can still send Exit and release it.
    if (p.touching > 0) --p.touching;
}

// Takes the full set of manual touches each time; pairs absent from it lose their manual flag. The
// touches must be sorted by key, because the binary search relies on it.
void ContactTracker::SetManualTouches(const std::vector<ManualTouch>& touches) {
    std::vector<uint64_t> now;
    now.reserve(touches.size());
    for (const ManualTouch& t : touches) now.push_back(t.key);
    for (uint64_t key : manualKeys_) {
        if (std::binary_search(now.begin(), now.end(), key)) continue;
        auto it = index_.find(key);
        if (it != index_.end()) slots_[it->second].manual = false;
    }
    manualKeys_.clear();
    for (const ManualTouch& t : touches) {
        manualKeys_.push_back(t.key);
        ContactPair& p = Acquire(t.a, t.b);
        if (p.manual) continue;
        bool first = p.touching == 0;
        p.manual = true;
        if (!first || p.reported) continue;
        p.trigger = t.trigger;
        p.began = true;
        if (p.trigger) continue;
        b2WorldManifold wm;
        const b2Fixture* fa = t.fa;
        const b2Fixture* fb = t.fb;
        wm.Initialize(&t.manifold, fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                      fb->GetBody()->GetTransform(), fb->GetShape()->m_radius);
        CaptureBegin(p, wm, t.manifold.pointCount, fa, fb);
    }
}

// The serial counter keeps running, so new pairs do not repeat earlier serials.
void ContactTracker::Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    manualKeys_.clear();
}

}  // namespace engine
