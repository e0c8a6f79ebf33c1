#pragma once
// The shipped character's ragdoll in raw Box2D, for the benchmarks that set the game beside it:
// the rig as read from the template (bodies, shapes, masses, hinges), and one character built from
// it with the same self-collision filtering and the limb kick a spawned character gets.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"

namespace bench {

struct RawPart {
    engine::Vector2 position;  // from the role's root
    float mass = 1, linearDrag = 0, angularDrag = 0, friction = 0.4f;
    bool circle = false;
    float radius = 0;              // circle
    engine::Vector2 size, offset;  // vertical capsule
    bool hinged = false;
    engine::Vector2 anchor;
    float lower = 0, upper = 0;
    int balance = -1;  // 0 body, 1 left leg, 2 right leg
    float kick = 0;    // the sideways impulse a spawned character's limb gets (the mean of its range)
};

// Body, head, hands and legs of the template's role, in that order (the body first: the others hinge on it).
inline std::vector<RawPart> ReadRig(const engine::GameObject* proto) {
    using namespace engine;
    const auto* role = proto->GetComponent<Gameplay::Roles::Role>();
    const Ref<Gameplay::Roles::RoleBodyPart>* parts[] = {&role->bodyPart,     &role->headPart,
                                                         &role->leftHandPart, &role->rightHandPart,
                                                         &role->leftLegPart,  &role->rightLegPart};
    const float kicks[] = {0, 0, 2, -2, -4.5f, 4.5f};
    std::vector<RawPart> rig;
    for (int i = 0; i < 6; ++i) {
        const GameObject* go = (*parts[i])->gameObject();
        RawPart p;
        Vector3 at = go->transform()->localPosition();
        p.position = {at.x, at.y};
        const auto* rb = go->GetComponent<Rigidbody2D>();
        p.mass = rb->mass();
        p.linearDrag = rb->linearDrag();
        p.angularDrag = rb->angularDrag();
        if (const auto* c = go->GetComponent<CircleCollider2D>()) {
            p.circle = true;
            p.radius = c->radius();
            p.friction = c->friction();
        } else if (const auto* k = go->GetComponent<CapsuleCollider2D>()) {
            p.size = k->size();
            p.offset = k->offset();
            p.friction = k->friction();
        }
        if (const auto* h = go->GetComponent<HingeJoint2D>()) {
            p.hinged = true;
            p.anchor = h->anchor();
            p.lower = h->limits().min;
            p.upper = h->limits().max;
        }
        p.balance = i == 0 ? 0 : i == 4 ? 1 : i == 5 ? 2 : -1;
        p.kick = kicks[i];
        rig.push_back(p);
    }
    return rig;
}

inline void AddShapes(b2Body* body, const RawPart& p, int16_t group) {
    b2FixtureDef fd;
    fd.friction = p.friction;
    fd.density = 1;
    fd.filter.groupIndex = group;  // parts of one character never touch each other
    if (p.circle) {
        b2CircleShape c;
        c.m_radius = p.radius;
        fd.shape = &c;
        body->CreateFixture(&fd);
    } else {
        float r = p.size.x * 0.5f, half = p.size.y * 0.5f - r;
        for (float s : {1.0f, -1.0f}) {
            b2CircleShape c;
            c.m_radius = r;
            c.m_p.Set(p.offset.x, p.offset.y + s * half);
            fd.shape = &c;
            body->CreateFixture(&fd);
        }
        b2PolygonShape box;
        box.SetAsBox(r, half, b2Vec2(p.offset.x, p.offset.y), 0);
        fd.shape = &box;
        body->CreateFixture(&fd);
    }
    // The given mass, spread as the shapes say.
    b2MassData md;
    body->GetMassData(&md);
    float k = p.mass / md.mass;
    md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + p.mass * b2Dot(md.center, md.center);
    md.mass = p.mass;
    body->SetMassData(&md);
}

// One character at `at` in collision group `group` (negative: its parts never touch each other);
// its limbs get the spawn kick. `balanced` (if given) receives the body and the two legs.
inline void BuildRawCharacter(b2World& world, const std::vector<RawPart>& rig, engine::Vector2 at,
                              int16_t group, b2Body* (*balanced)[3] = nullptr) {
    b2Body* torso = nullptr;
    for (const RawPart& p : rig) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x + p.position.x, at.y + p.position.y);
        def.linearDamping = p.linearDrag;
        def.angularDamping = p.angularDrag;
        b2Body* body = world.CreateBody(&def);
        AddShapes(body, p, group);
        if (balanced && p.balance >= 0) (*balanced)[p.balance] = body;
        body->ApplyLinearImpulseToCenter(b2Vec2(p.kick, 0), true);
        if (!torso) {
            torso = body;
            continue;
        }
        b2RevoluteJointDef jd;
        jd.bodyA = torso;
        jd.bodyB = body;
        b2Vec2 anchor = body->GetWorldPoint(b2Vec2(p.anchor.x, p.anchor.y));
        jd.localAnchorA = torso->GetLocalPoint(anchor);
        jd.localAnchorB.Set(p.anchor.x, p.anchor.y);
        jd.enableLimit = true;
        jd.lowerAngle = p.lower * b2_pi / 180;
        jd.upperAngle = p.upper * b2_pi / 180;
        world.CreateJoint(&jd);
    }
}

}  // namespace bench
