#pragma once
// Collider2D: the base of every 2D collider. A collider belongs to the Rigidbody2D on its object
// or its nearest ancestor (attachedRigidbody); without one it is static. Its shape is built in its
// body's frame from the object's world scale, mirroring included, and rebuilt when the scale, size
// or offset changes. Its layer is its object's layer (a change takes effect at once).
//
// Callbacks (OnCollisionEnter2D/Stay/Exit, OnTriggerEnter2D/Stay/Exit) go, after each physics
// step, to the active and enabled components of the collider's object and of its body's object.
// Disabling, deactivating or destroying a collider, or switching isTrigger, sends its Exits at once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct PhysicsWorldImpl;

class Collider2D : public Behaviour {
    TY_TYPE(Collider2D)
public:
    ~Collider2D() override;

    // The body this collider moves with (its object's or the nearest ancestor's); null when static.
    Rigidbody2D* attachedRigidbody() const;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Used for the body's mass only when the body has useAutoMass.
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // World-space box around the shapes (empty at the object's position when not in the world).
    Bounds bounds() const;
    // The point of this collider nearest to `position` (the position itself when inside).
    Vector2 ClosestPoint(Vector2 position) const;
    bool OverlapPoint(Vector2 point) const;

    // Touching contacts now (shapes actually touching, not just their boxes).
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = kAllLayers) const;
    // Current contacts with other colliders that pass the filter; returns how many were added.
    int GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const;
    int GetContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;
    int GetContacts(int layerMask, std::vector<Collider2D*>& out) const {
        return GetContacts(ContactFilter2D::Layers(layerMask), out);
    }

    // True while the collider is in the physics world.
    bool IsInWorld() const { return !fixtures_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

protected:
    Collider2D() = default;
    // The convex pieces of the shape in body space, given the map from the object's own space.
    virtual void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const = 0;
    // Subclasses call this after changing their size or form.
    void ShapeChanged();

private:
    friend class Rigidbody2D;
    friend class ContactTracker;
    friend struct PhysicsWorldImpl;
    friend class AreaEffector2D;
    friend class Physics2D;
    friend class PhysicsDebugDraw;
    friend struct ColliderView;

    void Attach();
    void Detach(bool endContactsNow);
    Rigidbody2D* FindBody() const;
    b2Body* BackendBody() const;
    Affine2 ComputeToBody() const;
    void CreateFixtures(b2Body* body);
    void DestroyFixtures();
    bool UpdateFixturesInPlace(const std::vector<ShapePiece>& pieces);
    void Rebuild();
    // Pre-step check of a collider whose transform is not its body's.
    void PollTransform();
    void Refilter();
    void SetCollisionGroup(uint32_t group);
    bool HasListeners();
    // Whether a component there overrides a Stay callback (Stay goes to those alone).
    bool HasStayListeners();
    void AppendContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>* points,
                        std::vector<Collider2D*>* colliders) const;

    // Serialized.
    bool isTrigger_ = false;
    Vector2 offset_{};
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Backend.
    PhysicsWorldImpl* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // a static body of its own when no Rigidbody2D carries it
    Rigidbody2D* attached_ = nullptr;
    Affine2 toBody_;
    uint64_t syncedVersion_ = 0;
    int layer_ = 0;
    bool inWorldList_ = false;  // registered with the world (enabled)
    bool polled_ = false;
    // Whether any component that may want callbacks sits on the object or the body's object.
    bool hasListeners_ = false;
    bool hasStayListeners_ = false;
    uint64_t listenerVersion_ = 0;               // GameObject::ComponentSetVersion() when last looked
    const Rigidbody2D* listenerBody_ = nullptr;  // the body then
    uint32_t collisionGroup_ = 0;  // colliders of one non-zero group never touch (not copied by clones)
};

}  // namespace engine
