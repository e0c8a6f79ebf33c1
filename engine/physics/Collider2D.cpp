/*
 * Keeps a component's shape in Box2D as fixtures, either on the nearest usable Rigidbody2D or on a
 * static body the collider makes and owns. OnEnable registers the collider and calls Attach, which
 * picks the body, computes toBody_ and creates the fixtures; Detach undoes this. Later changes
 * take narrower routes: Refilter for the layer, PollTransform for movement, and Rebuild for form,
 * which edits the fixtures in place when it can. Once attached, exactly one of attached_ and
 * ownBody_ is set. Contact endings are resolved after the fixtures are gone.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(Collider2D) {
    type.Base<Behaviour>();
    type.Field("isTrigger", &Collider2D::isTrigger_);
    type.Field("offset", &Collider2D::offset_);
    type.Field("density", &Collider2D::density_);
    type.Field("friction", &Collider2D::friction_);
    type.Field("bounciness", &Collider2D::bounciness_);
}

Collider2D::~Collider2D() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Collider2D::OnEnable() {
    // Must be set before Attach, which creates bodies and registers for polling through world_.
    world_ = &PhysicsWorld::Get().impl();
    world_->colliders[GetInstanceID()] = this;
    inWorldList_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    if (!world_) return;
    // Kept because Detach clears attached_, and the contacts still have to be resolved against the
    // body the collider had.
    Rigidbody2D* body = attached_;
    Detach(false);
    world_->colliders.erase(GetInstanceID());
    inWorldList_ = false;
    // Last, because the Exit callbacks may do anything (even enable this collider again).
    world_->contacts.ResolveCollider(this, body);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->impl().ForgetIgnored(GetInstanceID());
}

void Collider2D::OnTransformChanged() {
    if (!inWorldList_) return;
    // The move is not applied here: the flag lets the next SyncTransforms pick it up, however many
    // changes came before it.
    world_->transformsDirty = true;
    int layer = gameObject()->GetLayer();
    if (layer != layer_) {
        layer_ = layer;
        Refilter();
    }
}

// Walks from the own object up to the root. A Rigidbody2D without a backend body, or one being
// released, is passed over, so the collider goes to a higher body or becomes static.
Rigidbody2D* Collider2D::FindBody() const {
    for (GameObject* go = gameObject(); go; go = go->ParentObject())
        if (auto* rb = go->GetComponent<Rigidbody2D>(); rb && rb->body_ && !rb->releasing_) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (attached_) return attached_;
    if (inWorldList_) return nullptr;  // in the world and static
    // Outside the world nothing is attached, so this reports the nearest Rigidbody2D in the
    // hierarchy, whether or not it has a backend body yet.
    for (GameObject* go = gameObject(); go; go = go->ParentObject())
        if (auto* rb = go->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

b2Body* Collider2D::BackendBody() const {
    return attached_ ? attached_->body_ : ownBody_;
}

// A Box2D body has only a position and an angle, so scale and mirroring must go into the shape
// through this map. attached_ has to be up to date first, because it decides which object's pose
// is the frame.
Affine2 Collider2D::ComputeToBody() const {
    const Transform& frameOf = attached_ ? *attached_->transform() : *transform();
    return RelativeAffine(*transform(), ReadPose(frameOf));
}

void Collider2D::Attach() {
    // Already attached: a second pass would add the fixtures twice.
    if (attached_ || ownBody_) return;
    Rigidbody2D* rb = FindBody();
    b2Body* target = nullptr;
    if (rb) {
        attached_ = rb;
        rb->colliders_.push_back(this);
        target = rb->body_;
    } else {
        Pose2 pose = ReadPose(*transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        ownBody_ = world_->world.CreateBody(&def);
        target = ownBody_;
    }
    // CreateFixtures reads both layer_ and toBody_, so they are set before it.
    layer_ = gameObject()->GetLayer();
    toBody_ = ComputeToBody();
    CreateFixtures(target);
    if (rb) rb->ApplyMass();
    syncedVersion_ = transform()->worldVersion();
    // A collider on the body's own object moves with it. A static one, or one on a child object,
    // can move on its own and has to be compared with its transform before steps.
    bool needsPoll = !rb || rb->transform() != transform();
    if (needsPoll && !polled_) {
        world_->polledColliders.push_back(this);
        polled_ = true;
    }
    // The body counts its polled colliders; Detach takes this one off again while polled_ is still
    // set.
    if (rb && polled_) ++rb->polledColliders_;
    listenerVersion_ = 0;  // the listeners are looked up again for the new body
}

void Collider2D::Detach(bool endContactsNow) {
    if (!world_) return;
    listenerVersion_ = 0;
    Rigidbody2D* body = attached_;
    // Goes before DestroyBody, which would free the fixtures itself and leave dangling pointers in
    // fixtures_.
    DestroyFixtures();
    if (attached_) {
        if (polled_) --attached_->polledColliders_;
        PhysicsWorldImpl::Erase(attached_->colliders_, this);
        // The mass is worked out again without this collider, but not for a body that is itself
        // being released.
        if (!attached_->releasing_) attached_->ApplyMass();
        attached_ = nullptr;
    }
    if (ownBody_) {
        world_->world.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (polled_) {
        PhysicsWorldImpl::Erase(world_->polledColliders, this);
        polled_ = false;
    }
    if (endContactsNow) world_->contacts.ResolveCollider(this, body);
}

// ---------------------------------------------------------------------------------------------
// Fixtures

void Collider2D::CreateFixtures(b2Body* body) {
    std::vector<ShapePiece> pieces;
    pieces.reserve(3);  // a capsule's two ends and middle without growing
    BuildPieces(toBody_, pieces);
    for (const ShapePiece& piece : pieces) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        def.shape = MakeShape(piece, circle, polygon);
        // Registered fields can be filled without going through the setters, so negative values
        // are cut to 0 here too.
        def.density = std::max(density_, 0.0f);
        def.friction = std::max(friction_, 0.0f);
        def.restitution = std::max(bounciness_, 0.0f);
        def.isSensor = isTrigger_;
        // The layer value is stored as it is, not as 1 << layer, and the mask is left full.
        def.filter.categoryBits = static_cast<uint16>(layer_);
        def.filter.maskBits = 0xFFFF;
        def.filter.groupIndex = 0;
        def.userData.pointer = FixtureUserData(GetInstanceID(), collisionGroup_);
        fixtures_.push_back(body->CreateFixture(&def));
    }
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);  // ends its contacts
    fixtures_.clear();
}

// Returns false, with the fixtures untouched, when the pieces differ in number or kind. A capsule
// of size (0.5, 1) at scale 1 has two circles and a box; at (1, 1) its straight part is 0 and one
// circle is left, so 3 against 1 fails and Rebuild creates new fixtures.
bool Collider2D::UpdateFixturesInPlace(const std::vector<ShapePiece>& pieces) {
    if (pieces.size() != fixtures_.size() || fixtures_.empty()) return false;
    // The new shapes are all made and checked before the first is written, so a mismatch found
    // late cannot leave a half-changed collider.
    std::vector<b2CircleShape> circles(pieces.size());
    std::vector<b2PolygonShape> polygons(pieces.size());
    std::vector<const b2Shape*> shapes(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        shapes[i] = MakeShape(pieces[i], circles[i], polygons[i]);
        if (shapes[i]->GetType() != fixtures_[i]->GetType()) return false;
    }
    // Same kinds of pieces: change them where they are, so the contacts go on.
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2Shape* s = fixtures_[i]->GetShape();
        if (s->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(s) = circles[i];
        else
            *static_cast<b2PolygonShape*>(s) = polygons[i];
    }
    b2Body* body = fixtures_.front()->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
    // A sleeping body would otherwise not react to its new outline.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    return true;
}

void Collider2D::Rebuild() {
    if (!attached_ && !ownBody_) return;
    toBody_ = ComputeToBody();
    std::vector<ShapePiece> pieces;
    BuildPieces(toBody_, pieces);
    if (!UpdateFixturesInPlace(pieces)) {
        DestroyFixtures();
        CreateFixtures(BackendBody());
    }
    // The area may have changed even when the fixtures were edited in place.
    if (attached_) attached_->ApplyMass();
    syncedVersion_ = transform()->worldVersion();
}

void Collider2D::ShapeChanged() {
    // Does nothing outside the world: the new values are read when Attach builds the shape.
    if (world_ && inWorldList_) Rebuild();
}

void Collider2D::PollTransform() {
    syncedVersion_ = transform()->worldVersion();
    if (ownBody_) {
        Pose2 pose = ReadPose(*transform());
        float a = ownBody_->GetAngle();
        ownBody_->SetTransform(ToB2(pose.position), a + DeltaRadians(a, pose.angle));
        // Moving a static body does not wake what rests on it, so sleeping neighbours would hang
        // in the air or stay overlapped.
        for (b2ContactEdge* ce = ownBody_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        // Position and angle went straight to the body above; the shape is rebuilt only when the
        // frame differs from the one it was built with, as after a scale change.
        if (!pose.frame.NearlyEquals(toBody_, 1e-4f)) Rebuild();
        return;
    }
    // Here the body's movement cancels out, so only a move of the collider relative to its body
    // leads to a rebuild.
    if (attached_ && !ComputeToBody().NearlyEquals(toBody_, 1e-4f)) Rebuild();
}

void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = static_cast<uint16>(layer_);
        // Setting the data also makes Box2D filter the existing contacts again.
        f->SetFilterData(filter);
    }
    if (b2Body* body = BackendBody(); body && body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Collider2D::SetCollisionGroup(uint32_t group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    // The group travels in the fixture's user data beside the collider's id, so it must be written
    // before Refilter has the pairs checked again.
    for (b2Fixture* f : fixtures_) f->GetUserData().pointer = FixtureUserData(GetInstanceID(), group);
    if (!fixtures_.empty()) Refilter();  // contacts inside the group end, others are checked again
}

// ---------------------------------------------------------------------------------------------
// Settings

void Collider2D::SetIsTrigger(bool trigger) {
    // Without this, setting the same value again would end and restart the contacts.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (!world_ || !inWorldList_) return;
    // Box2D keeps a contact through a sensor switch: end this collider's contacts and start over.
    Rigidbody2D* body = attached_;
    DestroyFixtures();
    CreateFixtures(BackendBody());
    if (body) body->ApplyMass();
    // Comes last, once the new fixtures and mass are in place, because Exit callbacks may change
    // this collider.
    world_->contacts.ResolveCollider(this, body);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(density, 0.0f);
    // Box2D does not update a body's mass when a fixture's density changes; ApplyMass below does
    // that.
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    if (attached_) attached_->ApplyMass();
}

namespace {
// A body's contact list covers the fixtures of each collider on it, so contacts are picked by this
// collider's id on either side.
template <class F>
void ForEachOwnContact(b2Body* body, uint32_t id, F&& f) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
        if (ColliderIdOf(ce->contact->GetFixtureA()) == id || ColliderIdOf(ce->contact->GetFixtureB()) == id)
            f(ce->contact);
}
}  // namespace

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
    // Box2D stores the mixed friction in a contact when it is created; without the reset, current
    // contacts would keep the old value.
    ForEachOwnContact(BackendBody(), GetInstanceID(), [](b2Contact* c) { c->ResetFriction(); });
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(bounciness, 0.0f);
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
    // The mixed restitution is stored in the contact in the same way.
    ForEachOwnContact(BackendBody(), GetInstanceID(), [](b2Contact* c) { c->ResetRestitution(); });
}

// ---------------------------------------------------------------------------------------------
// Callback recipients

bool IsPhysicsComponent(const Component* c) {
    // By the reflected type: a few pointer compares, where a dynamic_cast across libraries
    // compares type names (this runs for every component of both sides of every contact).
    if (const TypeInfo* t = c->GetType()) {
        // Static, so the registry lookups happen on the first call only.
        static const TypeInfo* const kinds[] = {
            &TypeRegistry::Get<Transform>(), &TypeRegistry::Get<Rigidbody2D>(),
            &TypeRegistry::Get<Collider2D>(), &TypeRegistry::Get<Joint2D>(),
            &TypeRegistry::Get<AreaEffector2D>()};
        for (const TypeInfo* k : kinds)
            if (t->IsA(*k)) return true;
        return false;
    }
    // Reached only by components without a reflected type.
    return dynamic_cast<const Transform*>(c) || dynamic_cast<const Rigidbody2D*>(c) ||
           dynamic_cast<const Collider2D*>(c) || dynamic_cast<const Joint2D*>(c) ||
           dynamic_cast<const AreaEffector2D*>(c);
}

namespace {
// Whether any component that may want callbacks is on the object, and whether one wants Stay.
void FindListeners(const GameObject* go, bool& any, bool& stay) {
    for (const auto& c : go->Components()) {
        if (IsPhysicsComponent(c.get())) continue;
        any = true;
        const TypeInfo* t = c->GetType();
        // Without a reflected type the hooks are unknown, so the component is assumed to want
        // Stay.
        if (!t || (t->hooks & (kHookCollisionStay | kHookTriggerStay))) stay = true;
    }
}
}  // namespace

bool Collider2D::HasListeners() {
    // Looked up again only after some object's components changed or the body did: contact
    // dispatch asks for every awake touching pair after every step.
    uint64_t version = GameObject::ComponentSetVersion();
    if (version != listenerVersion_ || attached_ != listenerBody_) {
        listenerVersion_ = version;
        listenerBody_ = attached_;
        GameObject* own = gameObject();
        GameObject* bodyObject = attached_ ? attached_->gameObject() : nullptr;
        // With the body on the same object, one scan covers both.
        if (bodyObject == own) bodyObject = nullptr;
        // FindListeners only ever sets the flags, so they must be cleared first.
        hasListeners_ = hasStayListeners_ = false;
        FindListeners(own, hasListeners_, hasStayListeners_);
        if (bodyObject) FindListeners(bodyObject, hasListeners_, hasStayListeners_);
    }
    return hasListeners_;
}

bool Collider2D::HasStayListeners() {
    HasListeners();  // refreshes both
    return hasStayListeners_;
}

}  // namespace engine
