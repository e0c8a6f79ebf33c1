/*
 * Builds the scenes the physics tests run on and records what happens in them. BodyTemplate turns
 * a BodyDef into a prototype, Spawn instantiates it at a pose, and MakeBody and MakeGround join
 * the two steps for the common cases. Recorder stores contact callbacks as text that tests count
 * and compare, with the details of each collision kept beside it. PhysicsCorners reads shapes back
 * through the debug drawing, and the ragdoll functions build a jointed figure from a table of
 * parts.
 */
#include "PhysicsTestKit.h"

#include <algorithm>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace physics_test {

TY_REGISTER(Recorder) {
    type.Base<Behaviour>();
}

void Recorder::OnCollisionEnter2D(const Collision2D& c) {
    events.push_back("CollisionEnter " + c.gameObject->name);
    Hit h;
    h.other = c.collider->GetName();
    // In the callback's data, collider belongs to the other object and otherCollider to the one
    // that receives the event, hence the crossed names.
    h.own = c.otherCollider->GetName();
    h.relativeVelocity = c.relativeVelocity;
    for (const ContactPoint2D& p : c.contacts) {
        h.points.push_back(p.point);
        h.normals.push_back(p.normal);
    }
    enters.push_back(h);
}

// Whole strings are compared, so the event and the object name must both match exactly; an event
// that never happened gives 0.
int Recorder::Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// Without a body the type, mass and gravity scale in the definition are ignored. An empty layer
// name leaves the prototype on the layer it was created with.
GameObject* BodyTemplate(const std::string& name, const BodyDef& def) {
    GameObject* proto = GameObject::CreatePrototype(name);
    if (!def.layer.empty()) proto->SetLayer(LayerMask::NameToLayer(def.layer));
    if (def.hasBody) {
        auto* rb = proto->AddComponent<Rigidbody2D>();
        rb->SetBodyType(def.type);
        rb->SetMass(def.mass);
        rb->SetGravityScale(def.gravityScale);
    }
    Collider2D* col;
    if (def.circle) {
        auto* c = proto->AddComponent<CircleCollider2D>();
        // A circle takes size.x as its diameter and ignores size.y, so a size of 0.1 gives a
        // radius of 0.05.
        c->SetRadius(def.size.x * 0.5f);
        col = c;
    } else {
        auto* b = proto->AddComponent<BoxCollider2D>();
        b->SetSize(def.size);
        col = b;
    }
    col->SetIsTrigger(def.trigger);
    return proto;
}

GameObject* Spawn(GameObject* proto, Vector2 position, float angleDegrees, Transform* parent) {
    return Instantiate(proto, Vector3{position.x, position.y, 0}, Quaternion::Euler(0, 0, angleDegrees),
                       parent);
}

GameObject* MakeBody(const std::string& name, Vector2 position, const BodyDef& def) {
    return Spawn(BodyTemplate(name, def), position);
}

GameObject* MakeGround(const std::string& name, Vector2 position, Vector2 size) {
    BodyDef def;
    def.hasBody = false;
    def.size = size;
    return MakeBody(name, position, def);
}

// Debug drawing is switched on just for the collection and then put back as it was, so a test's
// own setting survives. Shapes are matched by position alone, so the object needs a box collider
// whose centre no other polygon shares. The result is empty if there is no polygon at all.
std::vector<Vector2> PhysicsCorners(const GameObject* go) {
    bool was = PhysicsDebugDraw::enabled();
    PhysicsDebugDraw::SetEnabled(true);
    std::vector<PhysicsDebugShape> shapes;
    PhysicsDebugDraw::Collect(shapes);
    PhysicsDebugDraw::SetEnabled(was);
    // The polygon whose centre is nearest the object's collider centre.
    Vector2 centre = go->GetComponent<Collider2D>()->bounds().center();
    const PhysicsDebugShape* best = nullptr;
    float bestD = 1e30f;
    for (const auto& s : shapes) {
        if (s.kind != PhysicsDebugShape::Kind::Polygon) continue;
        Vector2 c{};
        for (Vector2 p : s.points) c += p;
        c = c / static_cast<float>(s.points.size());
        float d = (c - centre).SqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = &s;
        }
    }
    return best ? best->points : std::vector<Vector2>{};
}

// The torso has to stay first, because RagdollTemplate hinges every later part to the first one.
// Anchors are in the part's own space: the head at y = 0.75 with its anchor at -0.25 turns about y
// = 0.5, the top edge of the torso.
const std::vector<RagdollPart>& RagdollParts() {
    static const std::vector<RagdollPart> parts = {
        {"Torso", {0, 0}, {0.6f, 1.0f}, 3.0f, {0, 0}, 0, 0},
        {"Head", {0, 0.75f}, {0.5f, 0.5f}, 1.0f, {0, -0.25f}, -30, 20},
        {"ArmL", {-0.4f, 0.1f}, {0.2f, 0.8f}, 0.5f, {0, 0.3f}, -100, 40},
        {"ArmR", {0.4f, 0.1f}, {0.2f, 0.8f}, 0.6f, {0, 0.3f}, -45, 90},
        {"LegL", {-0.16f, -0.9f}, {0.25f, 0.8f}, 1.2f, {0, 0.35f}, -70, 15},
        {"LegR", {0.16f, -0.9f}, {0.25f, 0.8f}, 1.1f, {0, 0.35f}, -10, 60},
    };
    return parts;
}

GameObject* RagdollTemplate(const std::string& name, Vector3 scale) {
    GameObject* root = GameObject::CreatePrototype(name);
    root->transform()->SetLocalScale(scale);
    Rigidbody2D* torso = nullptr;
    for (const RagdollPart& p : RagdollParts()) {
        GameObject* part = GameObject::CreatePrototype(p.name);
        // Passing false keeps the part's local values when it is attached, so the root's scale
        // applies to the whole figure.
        part->transform()->SetParent(root->transform(), false);
        part->transform()->SetLocalPosition({p.position.x, p.position.y, 0});
        auto* rb = part->AddComponent<Rigidbody2D>();
        rb->SetMass(p.mass);
        rb->SetAngularDrag(1.0f);  // limbs settle instead of swinging for ever
        part->AddComponent<BoxCollider2D>()->SetSize(p.size);
        // The first part only becomes the body the others connect to and gets no hinge itself.
        if (!torso) {
            torso = rb;
            continue;
        }
        auto* hinge = part->AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(torso);
        hinge->SetAnchor(p.anchor);
        hinge->SetLimits({p.lower, p.upper});
        hinge->SetUseLimits(true);
    }
    return root;
}

}  // namespace physics_test
