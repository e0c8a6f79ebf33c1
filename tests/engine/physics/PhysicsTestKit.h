#pragma once
// Shared pieces of the physics tests: a Runtime with a manual clock, templates (prototypes) for
// common bodies, and a behaviour that records the physics callbacks it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// What a Recorder heard, one line per callback: "<event> <other object>".
class Recorder : public Behaviour {
    TY_TYPE(Recorder)
public:
    std::vector<std::string> events;
    // The last collision record, copied (its pointers are not kept).
    struct Hit {
        std::string other;
        std::string own;
        Vector2 relativeVelocity;
        std::vector<Vector2> points;
        std::vector<Vector2> normals;
    };
    std::vector<Hit> enters;

    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionStay2D(const Collision2D& c) override {
        events.push_back("CollisionStay " + c.gameObject->name);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        events.push_back("CollisionExit " + c.gameObject->name);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back("TriggerEnter " + other->GetName());
    }
    void OnTriggerStay2D(Collider2D* other) override { events.push_back("TriggerStay " + other->GetName()); }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("TriggerExit " + other->GetName()); }

    int Count(const std::string& e) const;
    std::string Last() const { return events.empty() ? "" : events.back(); }
};

// A fresh Runtime per test; steps of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Log::SetConsoleEnabled(false); }
    ~PhysicsTest() override { Log::SetConsoleEnabled(true); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(0.02);
    }
    Runtime rt;
};

struct BodyDef {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    bool trigger = false;
    bool hasBody = true;
    bool circle = false;
    Vector2 size{1, 1};  // box size, or (diameter, -) for a circle
    std::string layer;   // empty: Default
};

// A template of one object with a body and a box (or circle) collider.
GameObject* BodyTemplate(const std::string& name, const BodyDef& def);
// An instance of a template at a position.
GameObject* Spawn(GameObject* proto, Vector2 position, float angleDegrees = 0, Transform* parent = nullptr);
// Shortcuts: a template and an instance in one.
GameObject* MakeBody(const std::string& name, Vector2 position, const BodyDef& def);
GameObject* MakeGround(const std::string& name = "Ground", Vector2 position = {0, -0.5f},
                       Vector2 size = {40, 1});

// The world corners of the body's box collider as physics sees them.
std::vector<Vector2> PhysicsCorners(const GameObject* go);

// A six-part ragdoll template: a root without a body holding torso, head, two arms and two legs,
// each a box with its own mass, hinged to the torso with limits of its own (uneven on purpose,
// so that a mirroring mistake shows). `scale` is the root's scale.
struct RagdollPart {
    const char* name;
    Vector2 position;  // under the root
    Vector2 size;
    float mass;
    Vector2 anchor;  // on the part, hinged to the torso
    float lower, upper;
};
const std::vector<RagdollPart>& RagdollParts();
GameObject* RagdollTemplate(const std::string& name, Vector3 scale = {1, 1, 1});

}  // namespace physics_test
