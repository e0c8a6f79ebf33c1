#pragma once
// Internal to engine/physics: the Box2D world of a Runtime and the bookkeeping around it. This
// header brings in Box2D; it is included only by the module's own sources.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/ContactTracker.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
class Transform;
class Joint2D;
class AreaEffector2D;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}
// The collider id a fixture was made for (0 for none).
inline uint32_t ColliderIdOf(const b2Fixture* f) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// A fixture's user data: its collider's id, and (where a pointer has room) the collider's collision
// group above it, so the contact filter reads both without a lookup.
constexpr bool kGroupInUserData = sizeof(uintptr_t) >= 8;
inline uintptr_t FixtureUserData(uint32_t colliderId, uint32_t group) {
    uint64_t packed = colliderId | (static_cast<uint64_t>(group) << 32);
    return kGroupInUserData ? static_cast<uintptr_t>(packed) : colliderId;
}
// The layer a fixture's collider was on when its filter was last set.
inline int LayerOf(const b2Fixture* f) {
    return f->GetFilterData().categoryBits;
}

// True for the components of this module (and Transform): they never want physics callbacks.
bool IsPhysicsComponent(const class Component* c);

// Joints let the world know when their Box2D joint is destroyed with a body.
class JointGoodbye : public b2DestructionListener {
public:
    explicit JointGoodbye(struct PhysicsWorldImpl& w) : world_(w) {}
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorldImpl& world_;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    PhysicsSettings settings;  // this world's copy: the layer matrix can change at run time
    b2World world;
    ContactTracker contacts;
    JointGoodbye goodbye;
    b2Body* ground = nullptr;  // static body at the origin for joints connected to the world

    std::vector<Rigidbody2D*> bodies;  // every body with a Box2D body, in registration order
    // Beside `bodies`, index for index: the Box2D bodies and whether each was awake after the last
    // step (a new body counts as awake). The pass after a step walks these in order and opens a
    // Rigidbody2D only if its body is awake or just fell asleep, so a sleeping body costs a flag
    // read.
    std::vector<b2Body*> backends;
    std::vector<uint8_t> awakeBefore;
    std::vector<Transform*> transforms;        // the bodies' transforms, for the same walk
    bool anyFollowing = false;                 // some kinematic body follows a moving parent
    int kinematicBodies = 0;                   // how many of `bodies` are kinematic
    std::vector<Collider2D*> polledColliders;  // colliders whose transform is not their body's
    std::vector<Joint2D*> pendingJoints;       // enabled joints still waiting for their bodies
    std::vector<Joint2D*> joints;              // joints with a Box2D joint
    std::vector<Joint2D*> breakableJoints;     // those of them with a break force or torque
    std::vector<AreaEffector2D*> effectors;
    std::vector<Rigidbody2D*> movers;  // bodies with a MovePosition/MoveRotation this step
    // The bodies the last write-back pass wrote, with their transform's version after the write.
    struct WrittenPose {
        Rigidbody2D* body;
        Transform* transform;
        uint64_t version;
    };
    std::vector<WrittenPose> written;
    std::unordered_map<uint32_t, Collider2D*> colliders;  // enabled colliders by instance id
    std::unordered_set<uint64_t> ignoredPairs;
    std::unordered_map<uint32_t, std::vector<uint32_t>> ignoredPartners;  // both ways, for forgetting
    uint32_t lastCollisionGroup = 0;

    bool transformsDirty = true;
    bool writingPoses = false;  // the pass after a step is writing poses
    bool nestedMoved = false;   // meanwhile a body's transform moved with another body's
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool stepping = false;
    float lastDt = 0.02f;
    uint64_t steps = 0;
    double backendSeconds = 0;  // time spent inside Box2D's own step, for benchmarks

    b2Body* Ground();
    Collider2D* FindCollider(uint32_t id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : it->second;
    }
    bool ShouldCollide(const b2Fixture* a, const b2Fixture* b) const;
    // The collision group of a fixture's collider (0: none).
    uint32_t GroupOf(const b2Fixture* f) const;
    bool Ignored(uint32_t a, uint32_t b) const {
        return !ignoredPairs.empty() && ignoredPairs.count(PairKey(a, b)) != 0;
    }
    void SetIgnored(uint32_t a, uint32_t b, bool ignore) {
        uint64_t key = PairKey(a, b);
        if (ignore) {
            if (!ignoredPairs.insert(key).second) return;
            ignoredPartners[a].push_back(b);
            ignoredPartners[b].push_back(a);
            return;
        }
        if (!ignoredPairs.erase(key)) return;
        auto drop = [this](uint32_t from, uint32_t who) {
            auto it = ignoredPartners.find(from);
            if (it == ignoredPartners.end()) return;
            std::erase(it->second, who);
            if (it->second.empty()) ignoredPartners.erase(it);
        };
        drop(a, b);
        drop(b, a);
    }
    // A destroyed collider's pairs go with it (ids are never reused, so they would only pile up).
    void ForgetIgnored(uint32_t id) {
        auto it = ignoredPartners.find(id);
        if (it == ignoredPartners.end()) return;
        std::vector<uint32_t> partners = std::move(it->second);
        ignoredPartners.erase(it);
        for (uint32_t p : partners) {
            ignoredPairs.erase(PairKey(id, p));
            auto pit = ignoredPartners.find(p);
            if (pit == ignoredPartners.end()) continue;
            std::erase(pit->second, id);
            if (pit->second.empty()) ignoredPartners.erase(pit);
        }
    }

    void AddBody(Rigidbody2D* b, b2Body* backend);
    void RemoveBody(Rigidbody2D* b);
    void Step(float dt);
    // Pushes transforms changed by code into bodies. For a step, kinematic bodies following a moved
    // parent get a velocity; otherwise (queries) they are left for the step.
    void SyncTransforms(bool forStep, float dt);
    void RetryPendingJoints();

    template <class T>
    static void Erase(std::vector<T*>& v, T* item) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == item) {
                v.erase(v.begin() + static_cast<long>(i));
                return;
            }
    }

private:
    void PreStep(float dt);
    void PostStep(float dt);
    void WriteBackPoses();
    void UpdateKinematicContacts();
    void BreakJoints(float dt);
};

}  // namespace engine
